#pragma once
// Poses its object's local transform per state of the Animator on the same
// object. On entering a listed state it remembers the local rotation (and
// position) it has then, and eases from there to the state's pose: over the
// state's length for a state that plays once, at once for a looping state,
// which then holds the pose. States not listed leave the transform alone.
//
// Poses come from content as parallel arrays: states names them, rotations
// and positions hold one x, y, z triple per entry of states (rotations in
// degrees, as a scene file's "rotation"). The field lists have no Vec3
// arrays, hence the flat triples. Only the rotation is driven unless
// animatePosition is set, so another component may own the position.
//
// The AnimationSystem applies the poses each frame right after advancing the
// animators, so updates after the animate phase see this frame's pose.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace cf {

class AnimationSystem;

class TransformAnimation : public Component {
    CF_COMPONENT(TransformAnimation)
public:
    /// Animator states that have a pose.
    std::vector<std::string> states;
    /// Local position per entry of states, as x, y, z triples.
    std::vector<float> positions;
    /// Local Euler angles in degrees per entry of states, as x, y, z triples.
    std::vector<float> rotations;
    /// Whether the position is driven too; otherwise only the rotation is.
    bool animatePosition = false;

    ~TransformAnimation() override;
    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// Poses the transform for the animator's current state and time. The
    /// AnimationSystem calls it once a frame, after the animators advanced.
    void apply();

private:
    friend class AnimationSystem;
    int poseOf(const std::string& state) const;

    int m_pose = -1;                 // entry of states being eased to; -1 leaves the transform alone
    bool m_seen = false;             // m_entries holds the animator's count
    std::uint64_t m_entries = 0;     // the animator's stateEntries when last applied
    Quat m_fromRotation;
    Vec3 m_fromPosition;
    AnimationSystem* m_system = nullptr;  // the system this component is registered with
    size_t m_systemSlot = 0;              // its place in that system's list
};

}  // namespace cf
