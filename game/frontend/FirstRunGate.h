#pragma once
// Sends the player to the first-run agreement scene "Splash" before the first
// frame of its scene while the agreement has not been passed ("isFirst" is
// not 1). The ad bridge's AdMander does the same when it is in the scene; two
// requests for the same scene load it once.
#include "engine/scene/Component.h"

namespace cf {

class FirstRunGate : public Component {
    CF_COMPONENT(FirstRunGate)
public:
    /// The scene loaded while the agreement has not been passed.
    static constexpr const char* kAgreementScene = "Splash";

    void start() override;
};

}  // namespace cf
