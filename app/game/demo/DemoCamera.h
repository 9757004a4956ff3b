#pragma once
// Steers the demo's camera with the virtual axes: Horizontal and Vertical
// slide it over the field (along its view, kept level), Hor and Ver turn it
// left and right and tilt it. It stays over the field and looks down.
#include "engine/scene/Component.h"

namespace cf {

class DemoCamera : public Component {
    CF_COMPONENT(DemoCamera)
public:
    /// Sliding speed at full deflection, metres per real second.
    float moveSpeed = 10.f;
    /// Turning speed at full deflection, degrees per real second.
    float turnSpeed = 70.f;
    /// Half the side of the square the camera stays above, metres.
    float bounds = 30.f;
    /// Tilt below the horizon, degrees. [Limit: minPitch..maxPitch]
    float minPitch = 15.f;
    float maxPitch = 80.f;

    void describe(Fields& f) override;
    void start() override;
    void lateUpdate() override;

private:
    float m_yaw = 0.f, m_pitch = 45.f;
};

}  // namespace cf
