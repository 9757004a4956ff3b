#pragma once
// An ad on every control of the scene it starts in: every button click and
// toggle change asks for the tap-anywhere ad.
#include <functional>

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

    /// Makes every button click and toggle change in the engine's objects ask that engine for
    /// `ad`, except on the objects `skip` picks (none when it is empty).
    static void hookControls(Engine& engine, void (*ad)(Engine&),
                             const std::function<bool(const GameObject*)>& skip = {});
};

}  // namespace cf
