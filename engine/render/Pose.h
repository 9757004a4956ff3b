#pragma once
// Where a posed mesh's parts are at a moment of a motion: turn angles
// (radians) and shifts (metres) that the renderer's vertex stage applies to
// each part about its pivot. Worked out once an instance on the CPU, so a
// vertex only applies them.
#include "engine/core/Vec3.h"
#include "engine/render/Motion.h"

namespace cf {

struct Pose {
    Vec3 lift;          ///< whole mesh
    float fall = 0.f;   ///< whole mesh, about x through the origin
    float roll = 0.f;   ///< whole mesh, about z through the origin (toppling sideways)
    float bob = 0.f;    ///< upper body rise
    float lean = 0.f;   ///< torso about x at the body pivot
    float twist = 0.f;  ///< torso about y
    float armL = 0.f, armR = 0.f, legL = 0.f, legR = 0.f, weapon = 0.f, head = 0.f;
    float reachR = 0.f; ///< right arm shift forward (+z): thrusts and bow draws
};

/// The pose of `motion` at normalised time `t` (0..1, clamped). `variant` (0..1) picks
/// which way a death or a topple falls. Still (and any unknown value) is the rest pose.
Pose poseAt(Motion motion, float t, float variant);

/// A number in [0, 1) from a ground position, the same for the same spot: which way a
/// unit falls, from where it stands, so a heap of dead is mixed, not a drill.
float poseVariant(float x, float z);

}  // namespace cf
