/*
 * Listens to the Animator's state changes from awake() to onDestroy() and plays the clip paired
 * with the entered state. The lists are read at each change, so edits to them need no new
 * subscription.
 */
#include "game/units/StateSounds.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace cf {

void StateSounds::describe(Fields& f) {
    f("states", states);
    f("clips", clips);
}

void StateSounds::awake() {
    m_animator = gameObject().getComponent<Animator>();
    if (!m_animator) {
        Log::once("StateSounds.noAnimator:" + gameObject().name(),
                  "StateSounds on '" + gameObject().name() + "': no Animator on the object; silent");
        return;
    }
    m_subscription = m_animator->onStateEntered.subscribe([this](const std::string& s) { entered(s); });
}

void StateSounds::onDestroy() {
    // The Animator may be gone first, and an id of 0 means nothing was subscribed.
    if (Animator* a = m_animator.get(); a && m_subscription) a->onStateEntered.unsubscribe(m_subscription);
    m_subscription = 0;
}

void StateSounds::entered(const std::string& state) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        // The first match decides: if its clip is missing or empty, a later entry of the same name
        // is not tried.
        if (states[i] != state) continue;
        if (i >= clips.size() || clips[i].empty()) return;
        if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(clips[i]);
        return;
    }
}

}  // namespace cf
