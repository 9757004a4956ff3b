#pragma once
// An ad on every control of the scene it starts in: every button click and
// toggle change asks for the tap-anywhere ad.
#include "engine/scene/GameObject.h"

namespace cf {

class ShowADOnAnyWhere : public Component {
    CF_COMPONENT(ShowADOnAnyWhere)
public:
    /// Hooks once, for the scene it starts in; later scene loads are not followed.
    void start() override;
    /// Set-up when put on an object: resets the transform and names the object "ShowADOnAnyWhere".
    void Reset();

    static void registerType();
};

}  // namespace cf
