#pragma once
// A demo troop that goes through its animation states in turn: it stands,
// walks to the other end of its beat (and back the next time), strikes,
// shoots, falls and gets up again. The Animator on the same object plays
// the states; looping ones are held for holdSeconds, the others play once.
#include <string>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace cf {

class Animator;

class DemoUnit : public Component {
    CF_COMPONENT(DemoUnit)
public:
    /// States in the order they are played; names of the Animator's states.
    std::vector<std::string> states{"idle", "walk", "atk1", "atk2", "atkm1", "atkm2", "death1"};
    /// Index in `states` of the state playing now; content sets where each unit begins.
    int phase = 0;
    /// Seconds a looping state is held before the next one.
    float holdSeconds = 2.5f;
    /// Walking speed in metres per second.
    float walkSpeed = 1.4f;
    /// The far end of the beat, relative to where the unit starts (metres, world axes).
    Vec3 beat{0.f, 0.f, 4.f};

    void describe(Fields& f) override;
    void start() override;
    void update() override;

private:
    void enter(int phase);
    float lengthOf(const std::string& state) const;

    Animator* m_animator = nullptr;
    Vec3 m_home;
    Quat m_facing;  // the way it faces when it is not walking
    bool m_outward = true;  // which way the next walk goes
    float m_left = 0.f;     // seconds until the next state
};

}  // namespace cf
