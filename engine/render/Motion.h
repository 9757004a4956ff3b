#pragma once
// The procedural motions a renderer poses a mesh's parts with, and their names
// as content gives them (an Animator's stateMotions, or a state's own name).
#include <string_view>

namespace cf {

enum class Motion : int {
    Still = -1,  ///< the rest pose, unmoved
    Idle = 0, Walk, Strike, Thrust, Shoot, Cast, Death, Fling, Roll, Ride, Lunge, Recoil, Topple
};

/// The motion called `name`: "idle", "walk" (or "run"), "strike", "thrust", "shoot",
/// "cast", "death" (any name starting so), "fling", "roll", "ride", "lunge", "recoil",
/// "topple", "still"; the unit state names "atk1", "atk2", "atkm1", "atkm2" stand for
/// strike, thrust, shoot and cast. Any other name is Idle, with `known` set false.
Motion motionNamed(std::string_view name, bool* known = nullptr);

}  // namespace cf
