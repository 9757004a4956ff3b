#pragma once
// A line in the player's language under one of the shell's Chinese texts. The
// Chinese stays as it is in its own widget (scripts and logs read it there);
// this widget shows what it says, in English or in Russian as the player chose,
// and follows the source text whenever it changes. Texts it has no words for
// (a countdown's digits) leave it empty.
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace cf {

class TextGloss : public Component {
    CF_COMPONENT(TextGloss)
public:
    /// The widget whose Chinese text is explained.
    Ref<Text> source;

    void describe(Fields& f) override { f("source", source); }
    void update() override;

    /// What `chinese` says, in Russian when `russian`, else in English; empty when unknown.
    static std::string gloss(std::string_view chinese, bool russian);

private:
    std::string m_seen;
    int m_shown = -1;  // the "Rus" value last applied
};

}  // namespace cf
