/*
 * Cycles a unit through a list of animation states. start() remembers the home position and facing
 * and enters the first state; enter() triggers the animation and sets the countdown; update()
 * moves a walking unit, counts down and enters the next state, wrapping at the end.
 */
#include "app/game/demo/DemoUnit.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {

void DemoUnit::describe(Fields& f) {
    f("states", states);
    f("phase", phase);
    f("holdSeconds", holdSeconds);
    f("walkSpeed", walkSpeed);
    f("beat", beat);
}

void DemoUnit::start() {
    m_animator = gameObject().getComponent<Animator>();
    if (!m_animator) Log::info("DemoUnit on '" + gameObject().name() + "': no Animator to play its states");
    m_home = transform().position();
    m_facing = transform().rotation();
    if (states.empty()) return;
    // Wraps any phase into the list, negative ones too: with 7 states, 9 becomes 2 and -1 becomes
    // 6.
    enter(((phase % int(states.size())) + int(states.size())) % int(states.size()));
}

// A looping or unknown state takes holdSeconds; a one-shot state takes its own length, or 1 second
// if none is listed.
float DemoUnit::lengthOf(const std::string& state) const {
    if (!m_animator) return holdSeconds;
    for (size_t i = 0; i < m_animator->stateNames.size(); ++i) {
        if (m_animator->stateNames[i] != state) continue;
        const bool loops = i < m_animator->stateLoops.size() && m_animator->stateLoops[i];
        const float length = i < m_animator->stateLengths.size() ? m_animator->stateLengths[i] : 1.f;
        return loops ? holdSeconds : length;
    }
    return holdSeconds;
}

void DemoUnit::enter(int p) {
    phase = p;
    const std::string& state = states[size_t(p)];
    if (m_animator) m_animator->setTrigger(state);
    m_left = lengthOf(state);
    if (state == "walk") {
        // Walk for as long as the beat takes, and face the way it goes.
        const Vec3 from = transform().position(), to = m_outward ? m_home + beat : m_home;
        const float dist = (to - from).magnitude();
        if (dist > 0.01f && walkSpeed > 0.f) {
            // The default 4 m beat at 1.4 m/s takes about 2.86 s.
            m_left = dist / walkSpeed;
            transform().setRotation(Quat::lookRotation((to - from).normalized()));
        }
    } else if (m_left <= 0.f) {
        // A state of no length would otherwise pass in a single frame.
        m_left = 0.1f;
    }
}

void DemoUnit::update() {
    if (states.empty()) return;
    const float dt = float(engine().time().deltaTime());
    if (states[size_t(phase)] == "walk" && walkSpeed > 0.f) {
        const Vec3 to = m_outward ? m_home + beat : m_home;
        const Vec3 d = to - transform().position();
        const float step = walkSpeed * dt, dist = d.magnitude();
        // Lands on the target rather than overshooting, and avoids dividing by a zero distance.
        transform().setPosition(dist <= step ? to : transform().position() + d * (step / dist));
    }
    m_left -= dt;
    if (m_left > 0.f) return;
    if (states[size_t(phase)] == "walk") {
        // Flipped before the next enter(), so a following walk heads the other way.
        m_outward = !m_outward;
        transform().setRotation(m_facing);  // back to facing the enemy line
    }
    enter((phase + 1) % int(states.size()));
}

}  // namespace cf
