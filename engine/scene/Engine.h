#pragma once
// The runtime: owns the objects of the loaded scenes and runs the frame loop.
// A rendered frame runs as many fixed steps of Time::kStepSeconds as its real
// time calls for (none, one or several), then draws between the last two step
// poses. Each step:
//   0 every object's pose is kept for drawing between steps
//   1 time advances, host messages are delivered, systems poll input
//   2 physics (fixed step on game time)
//   3 start, then update of enabled components on active objects, in creation order
//   4 routines resume, then due delayed calls and timed destructions
//   5 animation and navigation
//   6 lateUpdate
//   8 end of step: pending destructions, then a requested scene load
// and once per rendered frame, after its steps:
//   7 render
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace cf {



class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one rendered frame that lasted `realDelta` seconds of real time: the fixed steps
    /// that time is worth (times speed() while game time runs), at most maxStepsPerFrame();
    /// time owed beyond the cap is dropped, so a stall slows the game instead of piling up.
    /// Then the render hooks, with Time::interpolation() set for drawing between steps.
    void frame(double realDelta);
    /// Runs one fixed step of Time::kStepSeconds: what the rules call a frame.
    void step();
    /// True while a step runs (false between steps, where scripts and tools act).
    bool inStep() const { return m_inStep; }

    /// Steps per second of real time, as a multiple of 1/kStepSeconds, while game time runs
    /// (time scale above 0); a paused game steps at speed 1. [Limit: 1/16..16, else clamped]
    void setSpeed(double speed);
    double speed() const { return m_speed; }
    /// Cap on the steps of one frame at speed 1 (scaled up with the speed). [Limit: >= 1]
    void setMaxStepsPerFrame(int steps) { m_maxStepsPerFrame = steps < 1 ? 1 : steps; }
    int maxStepsPerFrame() const { return m_maxStepsPerFrame; }
    static constexpr int kDefaultMaxStepsPerFrame = 8;
    /// Before the next frame's own steps, runs steps with nothing drawn until `done()` is true
    /// (asked before each step) or `maxSteps` ran: for jumping ahead in a recorded battle.
    /// A later request replaces an earlier one not yet run.
    void runAhead(std::function<bool()> done, std::int64_t maxSteps);
    /// True inside those steps: work that only shows the scene or reads the player may wait
    /// for the first step drawn, and sounds that play once are not started (they would all
    /// begin together when the frame is shown).
    bool runningAhead() const { return m_runningAhead; }
    /// While held, frames run no steps and only draw; the time they are worth is dropped.
    void holdSteps(bool held) { m_held = held; }
    bool stepsHeld() const { return m_held; }
    /// Steps the last frame ran, and steps dropped by the cap since start.
    int stepsLastFrame() const { return m_stepsLastFrame; }
    std::int64_t droppedSteps() const { return m_droppedSteps; }

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    RoutineScheduler& routines() { return m_routines; }
    SceneManager& scenes() { return m_scenes; }

    /// The preferences store; a memory store until the application sets another.
    Preferences& prefs() { return *m_prefs; }
    void setPrefs(std::shared_ptr<Preferences> p);
    std::shared_ptr<Preferences> sharedPrefs() const { return m_prefs; }

    /// The rules' random numbers: one seeded generator (a battle seeds it at its start).
    Random& random() { return m_random; }

    /// Fired when a requested scene load begins, before the old scene's objects go.
    Event<const std::string&> sceneLoading;

    // --- objects -----------------------------------------------------------
    /// Creates an empty live object in the active scene (or under `parent`).
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    /// Creates an object that gets no callbacks until `commit` (loaders build with it).
    GameObject* createStaged(std::string name, GameObject* parent = nullptr, Scene* scene = nullptr);
    /// Makes a staged hierarchy live: awake and onEnable for its active objects.
    void commit(GameObject& root);
    /// Throws away a staged hierarchy without callbacks.
    void discardStaged(GameObject& root);

    /// Deep copy of `original` (a template or a live object) with every component and
    /// field value; references inside the copied hierarchy point into the copy.
    /// awake and onEnable run inside the call.
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original);
    /// The copy of `instantiate` as a staged hierarchy (no callbacks until `commit`).
    GameObject* cloneStaged(const GameObject& original, GameObject* parent = nullptr, Scene* scene = nullptr);

    /// Destroys now: onDisable/onDestroy run at once, references read null; memory goes at frame end.
    void destroyImmediate(GameObject& obj);
    /// Destroys at the end of this frame, or after `delay` seconds of game time.
    void destroy(GameObject& obj, double delay = 0.0);
    void destroy(Component& c);

    /// Moves a root object (and its hierarchy) to the persistent scene so it survives loads.
    void dontDestroyOnLoad(GameObject& obj);

    /// First active object named `name`, in creation order.
    GameObject* find(std::string_view name) const;
    /// First object named `name`, active or not.
    GameObject* findIncludingInactive(std::string_view name) const;
    /// Active objects with tag `tag`, in creation order.
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    /// Calls `fn` for every active object with tag `tag`, in creation order (no allocation).
    template <typename Fn>
    void forEachWithTag(std::string_view tag, Fn&& fn) const {
        auto it = m_tags.find(tag);
        if (it == m_tags.end()) return;
        for (GameObject* o : it->second)
            if (o->activeInHierarchy()) fn(*o);
    }
    /// Every object of the loaded scenes (persistent one included), active or not.
    std::vector<GameObject*> allObjects() const;
    /// Root objects of the loaded scenes in creation order.
    std::vector<GameObject*> roots() const;

    /// First component of type T on an active object, in creation order.
    template <typename T>
    T* findObjectOfType() const {
        for (auto& o : m_objects)
            if (o->m_live && o->alive() && o->activeInHierarchy())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    /// First enabled component registered as `typeName` on an active object.
    Component* findComponent(std::string_view typeName) const;

    // --- named calls and messages -------------------------------------------
    /// Schedules operation `name` of `c` after `seconds` of game time; an unknown name logs one line.
    void invoke(Component& c, std::string_view name, double seconds);
    void cancelInvoke(Component& c, std::string_view name);
    bool isInvoking(const Component& c, std::string_view name) const;
    /// Queues a message for object `objectName`; thread-safe. Delivered at the start of a frame.
    void postMessage(std::string objectName, std::string method, std::string arg);
    /// Delivers queued messages now (the frame does this itself).
    void deliverMessages();

    // --- systems ------------------------------------------------------------
    template <typename T>
    T& addSystem(std::unique_ptr<T> s) {
        T& ref = *s;
        const size_t slot = systemSlot<T>();
        if (slot >= m_systemsBySlot.size()) m_systemsBySlot.resize(slot + 1, nullptr);
        m_systemsBySlot[slot] = s.get();
        m_systems.push_back(std::move(s));
        return ref;
    }
    /// The system added as T, or null. Cheap: components ask for their system every frame.
    template <typename T>
    T* system() const {
        const size_t slot = systemSlot<T>();
        return slot < m_systemsBySlot.size() ? static_cast<T*>(m_systemsBySlot[slot]) : nullptr;
    }
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return m_systems; }
    /// The system added as T, made from this engine (`T(Engine&)`) on first use: for state
    /// that belongs to the engine rather than to one scene object.
    template <typename T>
    T& ensureSystem() {
        if (T* s = system<T>()) return *s;
        return addSystem(std::make_unique<T>(*this));
    }

    // --- single instances ------------------------------------------------------
    // A component type that keeps one live instance per engine (a manager found by its
    // type, whose second copy destroys itself) claims its place here, never in a static,
    // so several engines can run side by side in one process.
    /// This engine's single instance of component type T, or null.
    template <typename T>
    T* single() const {
        const size_t slot = singleSlot<T>();
        return slot < m_singles.size() ? static_cast<T*>(m_singles[slot]) : nullptr;
    }
    /// Makes `c` the single instance of T unless another holds the place: then false.
    /// With `replace`, the newest claim wins (types whose latest copy is the live one).
    template <typename T>
    bool claimSingle(T& c, bool replace = false) {
        const size_t slot = singleSlot<T>();
        if (slot >= m_singles.size()) m_singles.resize(slot + 1, nullptr);
        if (m_singles[slot] && m_singles[slot] != &c && !replace) return false;
        m_singles[slot] = &c;
        return true;
    }
    /// Frees the place of T when `c` holds it (from its onDestroy).
    template <typename T>
    void releaseSingle(const T& c) {
        const size_t slot = singleSlot<T>();
        if (slot < m_singles.size() && m_singles[slot] == &c) m_singles[slot] = nullptr;
    }

    /// Fired after a scene load took effect (the new scene's objects exist and awoke).
    Event<const Scene&> sceneLoaded;

    /// Runs the end-of-frame work now: pending destructions and scene loads.
    void endOfFrame();

    size_t componentCount() const { return m_liveComponentCount; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct Invocation {
        Component* component;
        std::shared_ptr<ObjectLife> life;
        std::string name;
        double due;  // game step (see dueStep)
        std::uint64_t seq;
    };
    struct TimedDestroy {
        std::shared_ptr<ObjectLife> life;
        double due;  // game step
    };
    struct Message {
        std::string object, method, arg;
    };

    // A number per system type, the same in every engine of the process.
    static size_t nextSystemSlot();
    template <typename T>
    static size_t systemSlot() {
        static const size_t slot = nextSystemSlot();
        return slot;
    }
    static size_t nextSingleSlot();
    template <typename T>
    static size_t singleSlot() {
        static const size_t slot = nextSingleSlot();
        return slot;
    }

    GameObject* newObject(std::string name, GameObject* parent, Scene* scene, bool live);
    void registerComponent(Component& c);
    void activateHierarchy(GameObject& o);  // awake/onEnable pass over a live hierarchy
    void componentEnabled(Component& c);
    void componentDisabled(Component& c);
    void objectBecameActive(GameObject& o);
    void objectBecameInactive(GameObject& o);
    void tagChanged(GameObject& o, const std::string& oldTag);
    void destroyTree(GameObject& o);
    void heldFrame();
    void runStarts();
    /// update() (or lateUpdate()) of every started, enabled, active component; while the steps
    /// are held (`heldOnly`) only of those that run then.
    void runUpdates(bool late, bool heldOnly = false);
    void runInvokes();
    void freeDestroyed();
    void unlistComponent(Component& c);
    void objectDestroyedNow(GameObject& o);
    double dueStep(double seconds) const;
    void unloadNonPersistent();

    Time m_time;
    double m_owed = 0.0;  // real time owed to the steps, in seconds (may dip just below 0)
    double m_speed = 1.0;
    int m_maxStepsPerFrame = kDefaultMaxStepsPerFrame;
    int m_stepsLastFrame = 0;
    bool m_inStep = false;
    bool m_held = false;
    struct RunAhead {
        std::function<bool()> done;
        std::int64_t maxSteps = 0;
    };
    std::optional<RunAhead> m_runAhead;
    bool m_runningAhead = false;
    std::int64_t m_droppedSteps = 0;
    RoutineScheduler m_routines{m_time};
    SceneManager m_scenes{*this};
    std::shared_ptr<Preferences> m_prefs;
    Random m_random;

    std::vector<std::unique_ptr<GameObject>> m_objects;  // creation order
    // Components whose type has an update (a lateUpdate) of its own, in creation order;
    // null once destroyed, squeezed out when nulls make up a good share.
    std::vector<Component*> m_updaters, m_lateUpdaters;
    size_t m_deadUpdaters = 0;
    std::vector<Component*> m_pendingStart;
    bool m_startsMayChange = false;  // something was added, enabled or shown since the last start pass
    size_t m_liveComponentCount = 0;
    std::map<std::string, std::vector<GameObject*>, std::less<>> m_tags;
    std::uint64_t m_nextCreation = 0;
    bool m_hasDestroyed = false;
    std::uint64_t m_firstDestroyed = std::numeric_limits<std::uint64_t>::max();  // oldest object destroyed since the last free
    std::vector<GameObject*> m_objectsWithDeadComponents;

    std::vector<Invocation> m_invokes;
    std::uint64_t m_invokeSeq = 0;
    std::vector<TimedDestroy> m_timedDestroys;
    std::vector<std::shared_ptr<ObjectLife>> m_endOfFrameDestroys;

    std::mutex m_messageMutex;
    std::deque<Message> m_messages;

    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    std::vector<EngineSystem*> m_systemsBySlot;  // by systemSlot<T>()
    std::vector<void*> m_singles;                // by singleSlot<T>()
};

}  // namespace cf
