#pragma once
// The mission's English title as a second line under the mission panel's
// title (which shows the Chinese or Russian table): an English player reads
// what the mission is called. Hidden while Russian is chosen, since the
// title above is then Russian already.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace cf {

class MissionSubtitle : public Component {
    CF_COMPONENT(MissionSubtitle)
public:
    void update() override;

    /// English titles by mission index, "Mission 1: Warm-up" and so on.
    static const std::vector<std::string>& englishTitles();

private:
    Ref<Text> m_text;  // the object's text widget, looked up until found
};

}  // namespace cf
