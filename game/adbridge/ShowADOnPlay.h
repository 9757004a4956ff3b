#pragma once
// An ad on every control of the scene it starts in, except a white list: every
// button click and toggle change asks for the game-operation ad.
#include <vector>

#include "engine/scene/GameObject.h"

namespace cf {

class ShowADOnPlay : public Component {
    CF_COMPONENT(ShowADOnPlay)
public:
    /// Fill the white list from the roots' controls before hooking.
    bool _useWhiteList = true;
    /// Roots whose controls (on active objects) get no ad.
    std::vector<Ref<GameObject>> _whiteListRoot;
    /// Controls that get no ad; the author may list some too.
    std::vector<Ref<GameObject>> _whiteList;

    void describe(Fields& f) override;
    /// Hooks once, for the scene it starts in; later scene loads are not followed.
    void start() override;
    /// Set-up when put on an object: resets the transform and names the object "ShowADOnPlay".
    void Reset();

    static void registerType();
};

}  // namespace cf
