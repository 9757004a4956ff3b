#pragma once
// Blurs what the camera on the same object shows, for panels laid over the
// field. The component's enabled switch turns the effect on and off.
#include "engine/scene/Component.h"

namespace cf {

class BlurEffect : public Component {
    CF_COMPONENT(BlurEffect)
public:
    /// Strength as the blur's spread in pixels of a 720-pixel-high picture; it
    /// scales with the picture's height so a screenshot looks like the screen.
    /// [Limit: 0..64, clamped; 0 leaves the picture sharp]
    float radius = 6.f;

    void describe(Fields& f) override;
};

}  // namespace cf
