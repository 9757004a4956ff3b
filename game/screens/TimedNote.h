#pragma once
// A short note that says something for a few seconds and goes: a refused
// purchase, a page no browser could open. `panel` shows while the note is up;
// `text` carries its words.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace cf {

class TimedNote : public Component {
    CF_COMPONENT(TimedNote)
public:
    Ref<GameObject> panel;
    Ref<Text> text;
    /// Real seconds the note stays up.
    float seconds = 2.5f;

    void describe(Fields& f) override;
    void start() override;
    void update() override;
    /// Shows `words` for `seconds`, from now (a second note replaces the first).
    void say(const std::string& words);

    /// The note named `objectName` in `engine`'s scenes, or null.
    static TimedNote* find(Engine& engine, std::string_view objectName);

private:
    double m_left = 0.0;
};

}  // namespace cf
