#pragma once
// On the mission panel: a mark on a mission the player has already won (one
// before the newest reached), so paging through the campaign shows what is done.
// Every mission stays choosable; the mark only tells.
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace cf {

class MissionWonMark : public Component {
    CF_COMPONENT(MissionWonMark)
public:
    void update() override;

    /// True when mission `index` was won with `reached` the newest mission reached (0-based).
    static bool won(int index, int reached) { return index >= 0 && index < reached; }

private:
    Ref<Text> m_text;
};

}  // namespace cf
