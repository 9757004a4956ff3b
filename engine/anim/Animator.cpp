/*
 * Runs a small state machine described by parallel arrays, where index i in each array belongs to
 * state i. The first awake, enable, play or trigger enters the default state; after that advance
 * moves the clock, and a finished state that does not loop hands over to its successor. Every
 * change of state goes through enter, which resets the clock and tells the listeners. Short arrays
 * and bad values are replaced when they are read, and the arrays themselves are left as they were.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <cstdint>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {

namespace {
const std::string kNoState;
constexpr float kMissingLength = 1.f;
}  // namespace

Animator::~Animator() {
    // The system lists animators by raw pointer, so one that is destroyed has to leave the list
    // first.
    if (m_system) m_system->remove(*this);
}

void Animator::describe(Fields& f) {
    f("stateNames", stateNames);
    f("stateLengths", stateLengths);
    f("stateLoops", stateLoops);
    f("stateNext", stateNext);
    f("stateMotions", stateMotions);
    f("defaultState", defaultState);
    f("speed", speed);
}

void Animator::awake() { ensureStarted(); }

void Animator::onEnable() {
    ensureStarted();
    if (m_system) return;
    if (auto* sys = engine().system<AnimationSystem>()) {
        sys->add(*this);
    } else {
        Log::once("Animator.noSystem",
                  "Animator: this engine has no AnimationSystem, so animators stand still "
                  "(AnimationSystem::install adds it)");
    }
}

void Animator::onDisable() {
    // State and time stay as they are, so an animator enabled again carries on where it stopped
    // instead of returning to its default state.
    if (m_system) m_system->remove(*this);
}

int Animator::stringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // FNV-1a over the bytes. Reading them as unsigned char gives names with bytes above 127 the
    // same hash whether or not plain char is signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::ensureStarted() {
    if (m_started) return;
    // Set before enter runs, because a listener on onStateEntered may call play or setTrigger,
    // which come back here.
    m_started = true;
    const std::string& obj = gameObject().name();
    const size_t n = stateNames.size();
    if (stateLengths.size() < n || stateLoops.size() < n) {
        Log::once("Animator.arrays:" + obj,
                  "Animator on '" + obj + "': " + std::to_string(n) + " states but " +
                      std::to_string(stateLengths.size()) + " lengths and " + std::to_string(stateLoops.size()) +
                      " loop flags; a missing length is 1 s, a missing flag plays once");
    }
    for (size_t i = 0; i < n && i < stateLengths.size(); ++i) {
        // Written as a negated comparison so that NaN is reported along with negative lengths.
        // This loop only reports; lengthOf supplies the 0 at each read.
        if (!(stateLengths[i] >= 0.f)) {
            Log::once("Animator.length:" + obj + ":" + stateNames[i],
                      "Animator on '" + obj + "': state '" + stateNames[i] + "' has a bad length; using 0 s");
        }
    }
    enter(defaultIndex());
}

int Animator::indexOf(std::string_view name) const {
    for (size_t i = 0; i < stateNames.size(); ++i)
        if (stateNames[i] == name) return static_cast<int>(i);
    return -1;
}

// Gives -1 only when there are no states at all; enter then records "no state" without raising the
// event, and advance does nothing.
int Animator::defaultIndex() const {
    if (stateNames.empty()) return -1;
    if (defaultState.empty()) return 0;
    int i = indexOf(defaultState);
    if (i < 0) {
        const std::string& obj = gameObject().name();
        Log::once("Animator.default:" + obj + ":" + defaultState,
                  "Animator on '" + obj + "': default state '" + defaultState + "' is not one of its states; using '" +
                      stateNames[0] + "'");
        return 0;
    }
    return i;
}

float Animator::lengthOf(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= stateLengths.size()) return kMissingLength;
    float v = stateLengths[static_cast<size_t>(index)];
    return v >= 0.f ? v : 0.f;  // NaN too
}

// A missing or empty successor means the default state, and so does an unknown name, which is also
// logged. A state that is itself the default and names no successor therefore gets its own index
// back.
int Animator::nextIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= stateNext.size()) return defaultIndex();
    const std::string& name = stateNext[static_cast<size_t>(index)];
    if (name.empty()) return defaultIndex();
    const int i = indexOf(name);
    if (i >= 0) return i;
    const int home = defaultIndex();
    const std::string& obj = gameObject().name();
    const std::string& state = stateNames[static_cast<size_t>(index)];
    Log::once("Animator.next:" + obj + ":" + state + ":" + name,
              "Animator on '" + obj + "': state '" + state + "' goes on to '" + name +
                  "', which is not one of its states; using '" + stateNames[static_cast<size_t>(home)] + "'");
    return home;
}

bool Animator::loops(int index) const {
    return index >= 0 && static_cast<size_t>(index) < stateLoops.size() && stateLoops[static_cast<size_t>(index)];
}

void Animator::enter(int index) {
    // State and clock are updated before the event, so listeners that query the animator already
    // see the new state at time 0.
    m_state = index;
    m_time = 0.f;
    if (index < 0) return;
    ++m_entries;
    onStateEntered.invoke(stateNames[index]);
}

void Animator::unknown(std::string_view what) {
    const std::string& obj = gameObject().name();
    Log::once("Animator.unknown:" + obj + ":" + std::string(what),
              "Animator on '" + obj + "': no state " + std::string(what));
}

void Animator::play(const std::string& name) {
    ensureStarted();
    const int i = indexOf(name);
    if (i < 0) {
        unknown("named '" + name + "'");
        return;
    }
    // Asking for the state already playing leaves its clock alone, so play can be called every
    // frame; setTrigger restarts the state instead.
    if (i != m_state) enter(i);
}

void Animator::setTrigger(const std::string& name) {
    ensureStarted();
    const int i = indexOf(name);
    if (i < 0) {
        unknown("named '" + name + "'");
        return;
    }
    enter(i);
}

void Animator::setTrigger(int id) {
    ensureStarted();
    for (size_t i = 0; i < stateNames.size(); ++i) {
        // Names are hashed on each call and compared in order, so if two names share a hash the
        // earlier state wins.
        if (stringToHash(stateNames[i]) == id) {
            enter(static_cast<int>(i));
            return;
        }
    }
    unknown("for trigger id " + std::to_string(id));
}

const std::string& Animator::currentState() const {
    if (m_state < 0 || static_cast<size_t>(m_state) >= stateNames.size()) return kNoState;
    return stateNames[static_cast<size_t>(m_state)];
}

const std::string& Animator::currentMotion() const {
    // A state without a motion of its own uses its state name as the motion name.
    if (m_state >= 0 && static_cast<size_t>(m_state) < stateMotions.size() &&
        !stateMotions[static_cast<size_t>(m_state)].empty())
        return stateMotions[static_cast<size_t>(m_state)];
    return currentState();
}

float Animator::normalizedTime() const {
    if (m_state < 0 || static_cast<size_t>(m_state) >= stateNames.size()) return 0.f;
    const float len = lengthOf(m_state);
    const bool loop = loops(m_state);
    // Avoids dividing by zero: a zero-length state counts as finished, or as at its start if it
    // loops.
    if (len <= 0.f) return loop ? 0.f : 1.f;
    const float t = m_time / len;
    return loop ? t : (t < 1.f ? t : 1.f);
}

void Animator::advance(double seconds) {
    if (m_state < 0 || static_cast<size_t>(m_state) >= stateNames.size()) return;
    float s = speed;
    // NaN fails this test too, so a bad speed cannot get into m_time.
    if (!(s >= 0.f)) {
        Log::once("Animator.speed:" + gameObject().name(),
                  "Animator on '" + gameObject().name() + "': speed must not be negative; holding still");
        return;
    }
    const float dt = static_cast<float>(seconds) * s;
    // Nothing moves on a frozen clock, not even a zero-length state's return.
    if (!(dt > 0.f)) return;
    m_time += dt;
    float len = lengthOf(m_state);
    if (loops(m_state)) {
        // Keeps the clock within one cycle: at length 0.8, a time of 0.95 wraps to 0.15.
        m_time = len > 0.f ? std::fmod(m_time, len) : 0.f;
        return;
    }
    if (m_time < len) return;
    const int next = nextIndex(m_state);
    if (next == m_state) {
        m_time = len;  // a state that goes on to itself (the default, say) holds its last pose
        return;
    }
    // Carry the time past the end into the next state, so the hand-over lands
    // on the same frame whatever the frame rate.
    const float over = m_time - len;
    enter(next);
    len = lengthOf(next);
    if (loops(next)) m_time = len > 0.f ? std::fmod(over, len) : 0.f;
    else m_time = over < len ? over : len;
}

}  // namespace cf
