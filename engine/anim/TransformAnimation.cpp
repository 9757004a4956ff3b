/*
 * Eases an object's local rotation, and its position if asked, towards the pose listed for the
 * Animator's current state. Enabling the component registers it with the engine's AnimationSystem,
 * and disabling or destroying it takes it off again. apply() does the work: a change in the
 * animator's entry count makes it look up the pose and store the starting transform, and later
 * calls blend between those two by the state's progress.
 */
#include "engine/anim/TransformAnimation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cf {

namespace {

bool hasTriple(const std::vector<float>& v, int index) {
    // Entry 1 needs floats 3 to 5, so at least 6 of them: 1 * 3 + 3 = 6.
    return static_cast<size_t>(index) * 3 + 3 <= v.size();
}

Vec3 triple(const std::vector<float>& v, int index) {
    const size_t i = static_cast<size_t>(index) * 3;
    return {v[i], v[i + 1], v[i + 2]};
}

float smoothstep(float t) {
    t = t > 0.f ? (t < 1.f ? t : 1.f) : 0.f;  // NaN too
    // Flat at both ends, so the motion starts and stops gently; 0.25 gives 0.0625 * 2.5 = 0.15625.
    return t * t * (3.f - 2.f * t);
}

}  // namespace

TransformAnimation::~TransformAnimation() {
    if (m_system) m_system->remove(*this);
}

void TransformAnimation::describe(Fields& f) {
    f("states", states);
    f("positions", positions);
    f("rotations", rotations);
    f("animatePosition", animatePosition);
}

void TransformAnimation::onEnable() {
    if (m_system) return;
    if (auto* sys = engine().system<AnimationSystem>()) {
        sys->add(*this);
    } else {
        Log::once("TransformAnimation.noSystem",
                  "TransformAnimation: this engine has no AnimationSystem, so transform animations stand still "
                  "(AnimationSystem::install adds it)");
    }
}

void TransformAnimation::onDisable() {
    if (m_system) m_system->remove(*this);
}

int TransformAnimation::poseOf(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i) {
        // The first entry of that name decides; a later duplicate is not tried even when the first
        // lacks its triple.
        if (states[i] != state) continue;
        const int index = static_cast<int>(i);
        if (hasTriple(rotations, index) && (!animatePosition || hasTriple(positions, index))) return index;
        const std::string& obj = gameObject().name();
        Log::once("TransformAnimation.pose:" + obj + ":" + state,
                  "TransformAnimation on '" + obj + "': state '" + state + "' has no " +
                      (hasTriple(rotations, index) ? "position" : "rotation") + "; leaving the transform alone");
        return -1;
    }
    return -1;
}

void TransformAnimation::apply() {
    Animator* animator = gameObject().getComponent<Animator>();
    if (!animator) {
        const std::string& obj = gameObject().name();
        Log::once("TransformAnimation.noAnimator:" + obj,
                  "TransformAnimation on '" + obj + "': no Animator on the object; standing still");
        return;
    }
    Transform& t = transform();
    // A new entry, even of the state already playing, eases from the pose it finds.
    if (!m_seen || animator->stateEntries() != m_entries) {
        m_seen = true;
        m_entries = animator->stateEntries();
        // Looked up once per entry, -1 included, so a state without a pose costs no search on
        // later frames.
        m_pose = poseOf(animator->currentState());
        m_fromRotation = t.localRotation();
        m_fromPosition = t.localPosition();
    }
    if (m_pose < 0) return;
    const float k = smoothstep(animator->currentStateLoops() ? 1.f : animator->normalizedTime());
    // Blends from the stored start, not from the current rotation, so the result depends on the
    // state's time and not on how many frames have passed.
    t.setLocalRotation(slerp(m_fromRotation, Quat::euler(triple(rotations, m_pose)), k));
    if (animatePosition) t.setLocalPosition(lerp(m_fromPosition, triple(positions, m_pose), k));
}

}  // namespace cf
