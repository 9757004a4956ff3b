#pragma once
// Plays named animation states on an object. Each state has a length in
// seconds and either loops or plays once; a state that plays once goes on to
// its next state (the default state unless content names another) when its
// length has passed. The renderer reads currentMotion() and normalizedTime()
// to pose the object's meshes.
//
// Triggers are kept simple: a trigger whose name is a state's name switches to
// that state (from its start); a trigger id is stringToHash of that name.
//
// States come from content as parallel arrays (stateNames, stateLengths,
// stateLoops and the optional stateNext, stateMotions) and a defaultState
// name. The animator advances on game time in the engine's animate phase,
// driven by the AnimationSystem; it stands still while the time scale is 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace cf {

class AnimationSystem;

class Animator final : public Component {
    CF_COMPONENT(Animator)
public:
    std::vector<std::string> stateNames;
    /// Seconds per state, by index of stateNames; a missing entry is 1 s. [Limit: >= 0]
    std::vector<float> stateLengths;
    /// Whether each state loops, by index of stateNames; a missing entry plays once.
    std::vector<bool> stateLoops;
    /// For a state that plays once, the state entered when it ends, by index of
    /// stateNames; an empty or missing entry means the default state.
    std::vector<std::string> stateNext;
    /// The procedural motion posing the object in each state, by index of
    /// stateNames; an empty or missing entry means the state's own name.
    std::vector<std::string> stateMotions;
    /// The state the animator starts in and returns to; empty means the first state.
    std::string defaultState;
    /// Multiplies the game time the animator advances by; 0 holds it. [Limit: >= 0]
    float speed = 1.f;

    ~Animator() override;
    void describe(Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    /// Switches to state `name` from its start; the state already playing goes on
    /// undisturbed. An unknown name logs once (per object name and state name) and
    /// changes nothing.
    void play(const std::string& name);
    /// Fires trigger `name`: switches to the state of that name from its start, even
    /// when it is already playing. Unknown names log once and change nothing.
    void setTrigger(const std::string& name);
    /// Fires the trigger whose name hashes to `id` (see stringToHash).
    void setTrigger(int id);

    /// Stable 32-bit FNV-1a hash of `name`, the same on every run and platform.
    static int stringToHash(std::string_view name);

    /// Name of the state playing; empty when the animator has no states.
    const std::string& currentState() const;
    /// Motion the renderer poses the current state with: its stateMotions entry,
    /// or the state's name when that is missing or empty. Empty when there is no state.
    const std::string& currentMotion() const;
    /// Counts state entries: playing a new state, a trigger restarting one, a state
    /// that plays once handing over to its next. Lets others notice a restart.
    std::uint64_t stateEntries() const { return m_entries; }
    /// Fires with the state's name each time a state is entered (as stateEntries counts),
    /// for what goes with a state's start: a sound, an effect.
    Event<const std::string&> onStateEntered;
    /// Position in the current state from 0 to 1: looping states wrap, states that
    /// play once reach 1 at their end. 0 when there is no state.
    float normalizedTime() const;
    /// Whether the current state loops; false when there is no state.
    bool currentStateLoops() const { return loops(m_state); }
    /// Seconds since the current state started (looping states wrap).
    float stateTime() const { return m_time; }

    /// Advances by `seconds` of game time, times `speed`. The AnimationSystem calls
    /// it once a frame.
    void advance(double seconds);

private:
    friend class AnimationSystem;
    int indexOf(std::string_view name) const;
    void enter(int index);
    void ensureStarted();
    float lengthOf(int index) const;
    bool loops(int index) const;
    int defaultIndex() const;
    int nextIndex(int index) const;
    void unknown(std::string_view what);

    int m_state = -1;
    float m_time = 0.f;
    bool m_started = false;
    std::uint64_t m_entries = 0;
    AnimationSystem* m_system = nullptr;  // the system this animator is registered with
    size_t m_systemSlot = 0;              // its place in that system's list
};

}  // namespace cf
