#pragma once
// Switches the fixed texts of a scene between English and Russian by exact
// whole-text replacement from two built-in tables. The English table covers
// only the menu's words, so most Russian texts stay Russian after a switch
// back until their scene is loaded again.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace cf {

/// The engine's most recently created switch (engine.single<LanguageChanger>()) is the one the
/// menu calls.
class LanguageChanger : public Component {
    CF_COMPONENT(LanguageChanger)
public:
    /// One table row: a source text and the text that replaces it.
    using Row = std::pair<std::string_view, std::string_view>;

    /// The widgets whose texts are translated, laid out in the scene.
    std::vector<Ref<Text>> alltexts;

    void describe(Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Translates every widget of alltexts to Russian. Does not store the choice.
    void ChangeToRussian();
    /// Translates the widgets back to English as far as the English table reaches.
    void ChangeToEnglish();

    /// English to Russian, 22 rows, applied top to bottom.
    static const std::vector<Row>& russianTable();
    /// Russian to English, 8 rows, applied top to bottom.
    static const std::vector<Row>& englishTable();
    /// Applies `table` to `text`: each row whose source equals the text (as changed
    /// by the rows above it) replaces it with the row's target.
    static void translate(std::string& text, const std::vector<Row>& table);

private:
    void apply(const std::vector<Row>& table);
};

}  // namespace cf
