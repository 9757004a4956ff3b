#pragma once
// The sun: a directional light shining along its object's forward axis, and
// the sky around it (ambient light and the background gradient). The
// renderer uses the first enabled Light on an active object; a scene without
// one gets a default sun from above and behind the camera's usual view.
#include "engine/scene/Component.h"

namespace cf {

class Light final : public Component {
    CF_COMPONENT(Light)
public:
    /// Colour of the sunlight.
    Color color{1.f, 0.96f, 0.88f, 1.f};
    /// Multiplies `color`. [Limit: >= 0]
    float intensity = 1.f;
    /// Light from the sky on surfaces facing up; surfaces facing down get a darker share.
    Color ambientColor{0.44f, 0.50f, 0.60f, 1.f};
    /// Whether opaque meshes cast shadows from this light.
    bool shadows = true;
    /// How far from the camera shadows reach, in metres; further ground is unshadowed. [Limit: > 0]
    float shadowDistance = 80.f;
    /// Background: the colour straight up and at the horizon (distant objects fade into it).
    Color skyColor{0.30f, 0.55f, 0.90f, 1.f};
    Color horizonColor{0.78f, 0.87f, 0.96f, 1.f};

    void describe(Fields& f) override;
};

}  // namespace cf
