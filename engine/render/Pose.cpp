#include "engine/render/Pose.h"

#include <algorithm>
#include <cmath>

namespace cf {

namespace {

constexpr float kPi = 3.14159265f;

float smoothstep(float a, float b, float t) {
    const float x = std::clamp((t - a) / (b - a), 0.f, 1.f);
    return x * x * (3.f - 2.f * x);
}
float ease(float t, float a, float b) { return smoothstep(a, b, t); }
float mix(float a, float b, float k) { return a + (b - a) * k; }
// Keyframes: from 0 to `wind` over the wind-up, on to `hit` over the strike, back to 0 over the recovery.
float key3(float w, float k, float r, float wind, float hit) { return mix(mix(wind * w, hit, k), 0.f, r); }
// The free arm and the legs brace through a blow: they follow the wind-up (`s` = w - r) and settle back.
void brace(Pose& p, float s, float armL, float legL, float legR) {
    p.armL = armL * s;
    p.legL = legL * s;
    p.legR = legR * s;
}

}  // namespace

Pose poseAt(Motion motion, float t, float variant) {
    Pose p;
    t = std::clamp(t, 0.f, 1.f);
    if (!(t >= 0.f)) t = 0.f;  // NaN
    switch (motion) {
    case Motion::Idle: {  // breathing
        const float s = std::sin(2.f * kPi * t);
        p.bob = 0.015f * s;
        p.armL = 0.05f * s;
        p.armR = -0.05f * s;
        break;
    }
    case Motion::Walk: {  // two steps a cycle, arms against legs
        const float s = std::sin(2.f * kPi * t);
        p.lift.y = 0.07f * std::fabs(std::cos(2.f * kPi * t));
        p.legL = 0.55f * s;
        p.legR = -0.55f * s;
        p.armL = -0.5f * s;
        p.armR = 0.5f * s;
        p.lean = 0.08f;
        break;
    }
    case Motion::Strike: {  // overhead: raise, chop, recover
        const float w = ease(t, 0.f, 0.45f), k = ease(t, 0.45f, 0.58f), r = ease(t, 0.65f, 1.f);
        p.armR = key3(w, k, r, -2.7f, -0.6f);
        p.weapon = key3(w, k, r, -0.5f, 0.6f);
        p.lean = key3(w, k, r, -0.15f, 0.28f);
        p.twist = key3(w, k, r, 0.3f, -0.2f);
        brace(p, w - r, -0.6f, -0.35f, 0.25f);
        break;
    }
    case Motion::Thrust: {  // draw back, lunge, recover
        const float w = ease(t, 0.f, 0.4f), k = ease(t, 0.4f, 0.52f), r = ease(t, 0.6f, 1.f);
        p.armR = key3(w, k, r, -1.1f, -1.55f);
        p.reachR = key3(w, k, r, -0.2f, 0.35f);
        p.lean = key3(w, k, r, -0.12f, 0.3f);
        p.twist = key3(w, k, r, 0.4f, -0.3f);
        brace(p, w - r, -0.5f, -0.4f, 0.3f);
        break;
    }
    case Motion::Shoot: {  // raise both arms, draw, release with a recoil
        const float a = ease(t, 0.f, 0.3f), d = ease(t, 0.3f, 0.7f), rel = t >= 0.72f ? 1.f : 0.f,
                    r = ease(t, 0.8f, 1.f);
        p.armL = -1.5f * (a - r);
        p.armR = -1.5f * (a - r);
        p.reachR = -0.25f * d * (1.f - rel);
        p.lean = -0.1f * rel * (1.f - r);
        p.twist = 0.15f * (a - r);
        break;
    }
    case Motion::Cast: {  // arms up, then flung forward; the staff stays nearly upright
        const float u = ease(t, 0.f, 0.45f), c = ease(t, 0.45f, 0.6f), r = ease(t, 0.7f, 1.f);
        const float arms = key3(u, c, r, -2.8f, -1.4f);
        p.armL = arms;
        p.armR = arms;
        p.weapon = -0.8f * arms;
        p.lean = key3(u, c, r, -0.18f, 0.22f);
        p.bob = 0.06f * u * (1.f - c);
        break;
    }
    case Motion::Death: {  // arms fly up, topple, sink into the ground
        const float f = ease(t, 0.f, 0.45f);
        p.fall = (variant > 0.5f ? -1.5f : 1.45f) * f * f;
        p.armL = -2.f * ease(t, 0.f, 0.3f);
        p.armR = -1.7f * ease(t, 0.05f, 0.35f);
        p.legL = -0.3f * f;
        p.lift.y = -0.9f * ease(t, 0.6f, 1.f);
        break;
    }
    case Motion::Fling: {  // a siege arm (the right arm) cocks, whips up and over, settles back
        const float w = ease(t, 0.f, 0.3f), k = ease(t, 0.3f, 0.4f), r = ease(t, 0.55f, 1.f);
        p.armR = key3(w, k, r, -0.2f, 2.1f);
        p.lift.y = 0.05f * (k - r);
        break;
    }
    case Motion::Roll:  // a machine jolting over the ground
        p.lift.y = 0.035f * std::fabs(std::sin(4.f * kPi * t));
        break;
    case Motion::Ride: {  // the mount trots (legs crosswise), the rider sits it out
        const float s = std::sin(2.f * kPi * t);
        p.lift.y = 0.12f * std::fabs(std::cos(2.f * kPi * t));
        p.legL = 0.6f * s;
        p.legR = -0.6f * s;
        p.armL = -0.12f * s;
        p.armR = 0.12f * s;
        p.bob = -0.03f * std::fabs(std::cos(2.f * kPi * t));
        break;
    }
    case Motion::Lunge: {  // a pole levelled, drawn back and driven forward
        const float w = ease(t, 0.f, 0.4f), k = ease(t, 0.4f, 0.52f), r = ease(t, 0.6f, 1.f);
        p.armR = key3(w, k, r, -0.9f, -1.4f);
        p.weapon = key3(w, k, r, 2.2f, 2.7f);
        p.reachR = key3(w, k, r, -0.3f, 0.45f);
        p.lean = key3(w, k, r, -0.1f, 0.25f);
        brace(p, w - r, -0.7f, -0.35f, 0.3f);
        break;
    }
    case Motion::Recoil: {  // the whole machine kicks back as it shoots
        const float k = ease(t, 0.f, 0.08f), r = ease(t, 0.12f, 0.8f);
        p.lift.z = -0.2f * (k - r);
        break;
    }
    case Motion::Topple: {  // a beast or a machine keels over sideways and sinks
        const float f = ease(t, 0.f, 0.5f);
        p.roll = (variant > 0.5f ? -1.4f : 1.4f) * f * f;
        p.legL = 0.5f * f;
        p.legR = -0.4f * f;
        p.armL = -1.2f * ease(t, 0.f, 0.3f);
        p.lift.y = -1.2f * ease(t, 0.6f, 1.f);
        break;
    }
    default:
        break;
    }
    return p;
}

float poseVariant(float x, float z) {
    const double v = std::sin(static_cast<double>(x) * 12.9898 + static_cast<double>(z) * 78.233) * 43758.5453;
    return static_cast<float>(v - std::floor(v));
}

}  // namespace cf
