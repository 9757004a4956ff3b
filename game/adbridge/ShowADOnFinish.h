#pragma once
// Asks for the end-of-game ad whenever its object is shown (a result panel, say).
#include "engine/scene/GameObject.h"

namespace cf {

class ShowADOnFinish : public Component {
    CF_COMPONENT(ShowADOnFinish)
public:
    /// PirlADManager::ShowADOnFinish, every time the component is enabled.
    void onEnable() override;
};

}  // namespace cf
