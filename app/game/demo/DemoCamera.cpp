/*
 * Moves and turns the camera once per frame from four input axes. The angles are read from the
 * transform at start and then kept in m_yaw and m_pitch, which overwrite the transform's rotation
 * whenever there is input.
 */
#include "app/game/demo/DemoCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"

namespace cf {

void DemoCamera::describe(Fields& f) {
    f("moveSpeed", moveSpeed);
    f("turnSpeed", turnSpeed);
    f("bounds", bounds);
    f("minPitch", minPitch);
    f("maxPitch", maxPitch);
}

void DemoCamera::start() {
    const Vec3 e = transform().eulerAngles();
    // Brings the angle into -180..180 so that clamping works: 350 becomes -10.
    m_pitch = e.x > 180.f ? e.x - 360.f : e.x;
    m_yaw = e.y;
}

void DemoCamera::lateUpdate() {
    const InputSystem* sys = InputSystem::find(engine());
    if (!sys) return;
    const Input& in = sys->input();
    // Real time: the panel's speed slider slows the battle, not the player's view.
    const float dt = float(engine().time().unscaledDeltaTime());
    const float h = in.axis("Horizontal"), v = in.axis("Vertical");
    const float turn = in.axis("Hor"), tilt = in.axis("Ver");
    // Without input nothing is written, so a starting pose outside the limits stays until the
    // first input.
    if (h == 0.f && v == 0.f && turn == 0.f && tilt == 0.f) return;

    m_yaw = std::fmod(m_yaw + turn * turnSpeed * dt, 360.f);
    // Pushing up raises the view.
    m_pitch = std::clamp(m_pitch - tilt * turnSpeed * dt, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
    transform().setEulerAngles({m_pitch, m_yaw, 0.f});

    const float yawRad = m_yaw * kDegToRad;
    const Vec3 forward{std::sin(yawRad), 0.f, std::cos(yawRad)};
    // Forward turned a quarter to the right: yaw 0 gives forward (0, 0, 1) and right (1, 0, 0).
    const Vec3 right{forward.z, 0.f, -forward.x};
    Vec3 p = transform().position() + (right * h + forward * v) * (moveSpeed * dt);
    const float b = std::fabs(bounds);
    p.x = std::clamp(p.x, -b, b);
    p.z = std::clamp(p.z, -b, b);
    transform().setPosition(p);
}

}  // namespace cf
