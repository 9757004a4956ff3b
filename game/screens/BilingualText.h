#pragma once
// Our own texts in the player's language. The language switch of the menu
// translates only the texts of its fixed table; every other fixed text of a
// scene carries its Russian here, and code that composes texts picks its
// words with chooseText(). Both follow the stored choice "Rus" (1 = Russian),
// so a switch in the menu shows at once and the next scene starts right.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace cf {

class Engine;

/// True when the player chose Russian ("Rus" holds 1).
bool russianChosen(Engine& engine);
/// `russian` when the player chose Russian, else `english`.
std::string_view chooseText(Engine& engine, std::string_view english, std::string_view russian);

/// On a text widget: shows `russian` while Russian is chosen and the laid-out
/// English text otherwise.
class BilingualText : public Component {
    CF_COMPONENT(BilingualText)
public:
    std::string russian;

    void describe(Fields& f) override { f("russian", russian); }
    void awake() override;
    void update() override;

private:
    std::string m_english;
    int m_shown = -1;  // the "Rus" value last applied
};

}  // namespace cf
