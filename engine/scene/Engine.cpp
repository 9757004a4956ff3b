/*
 * Runs a world of objects, components and systems in fixed steps. A frame turns elapsed real time
 * into whole steps, and a step advances the clock and then runs its phases in a set order. New
 * hierarchies can be built staged and join the running lists in commit, where their components
 * wake. Destruction has two stages: objects and components are first marked dead and unlisted, and
 * their memory goes later in freeDestroyed, so raw pointers held by a running pass can still be
 * asked whether they are alive.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"

namespace cf {

// The counter is shared by all engines of the process, and atomic because they may run on several
// threads.
size_t Engine::nextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

size_t Engine::nextSingleSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

Engine::Engine() : m_prefs(std::make_shared<MemoryPreferences>()) {}

Engine::~Engine() {
    // Tear down in order: objects first (their components may still talk to
    // systems), then systems.
    for (auto* r : roots()) destroyImmediate(*r);
    // The callbacks have run by now; components must be freed while the systems still exist.
    m_objects.clear();
    m_systems.clear();
}

void Engine::setPrefs(std::shared_ptr<Preferences> p) {
    // A null argument keeps the current store, so m_prefs stays usable.
    if (p) m_prefs = std::move(p);
}

// --- frame loop ---------------------------------------------------------------

namespace {
// Frame times pass through floats and sums of 1/60 are never exact: a microsecond
// of slack keeps a frame of exactly one step from running a second one or none.
constexpr double kStepSlack = 1e-6;
}  // namespace

void Engine::setSpeed(double speed) {
    // NaN fails every comparison, so clamp would let it through and it would poison m_owed.
    if (!(speed == speed)) speed = 1.0;  // NaN
    m_speed = std::clamp(speed, 1.0 / 16.0, 16.0);
}

void Engine::runAhead(std::function<bool()> done, std::int64_t maxSteps) {
    m_runAhead = RunAhead{std::move(done), maxSteps};
}

// Keeps a time debt in m_owed and runs steps until it is paid, which may overshoot below zero.
// With steps of 1/60 s, speed 1 and no earlier debt, a delta of 0.04 s is 2.4 steps: three run,
// m_owed becomes -0.01 s, and interpolation is 1 - 0.6 = 0.4.
void Engine::frame(double realDelta) {
    if (m_runAhead) {
        // Taken out and reset before any step runs, so a runAhead call made by one of these steps
        // is kept for the next frame.
        const RunAhead r = std::move(*m_runAhead);
        m_runAhead.reset();
        m_runningAhead = true;
        // The condition is tested before each step, so one that already holds runs none; without a
        // condition exactly maxSteps run.
        for (std::int64_t i = 0; i < r.maxSteps && !(r.done && r.done()); ++i) step();
        m_runningAhead = false;
    }
    // Tested after the run-ahead, so steps requested there run even while the engine is held.
    if (m_held) {
        heldFrame();
        return;
    }
    // Zero, negative and non-finite deltas add nothing. The speed counts only while game time
    // moves; at time scale 0 steps come at the real rate.
    if (realDelta > 0.0 && std::isfinite(realDelta)) m_owed += realDelta * (m_time.timeScale() > 0.0 ? m_speed : 1.0);
    // A higher speed needs more steps per frame, so the cap grows with it: a limit of 5 becomes 20
    // at speed 4, but stays 5 at speed 0.5.
    const int cap = static_cast<int>(std::ceil(m_maxStepsPerFrame * std::max(1.0, m_speed)));
    int steps = 0;
    while (m_owed > kStepSlack && steps < cap) {
        step();
        m_owed -= Time::kStepSeconds;
        ++steps;
    }
    // Debt beyond the cap is dropped, not carried over, or one long frame would make the following
    // ones long too. A part of a step counts as a whole one: 2.5 steps left over add 3.
    if (m_owed > kStepSlack) {
        m_droppedSteps += static_cast<std::int64_t>(std::ceil(m_owed / Time::kStepSeconds - kStepSlack));
        m_owed = 0.0;
    }
    m_stepsLastFrame = steps;
    // Steps run ahead of the frame's time by -m_owed: the frame lies that far before the last step's end.
    m_time.setInterpolation(static_cast<float>(1.0 + std::min(m_owed, 0.0) / Time::kStepSeconds));
    // Indexed, with the size read each round, so the loop holds if a call adds a system.
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->render(*this);
}

// Stands in for the steps while the engine is held: the clock does not move, and starts, routines
// and delayed calls do not run. Messages still arrive, so one of them can end the hold.
void Engine::heldFrame() {
    // Clears the debt, so that releasing the hold does not set off a burst of steps.
    m_owed = 0.0;
    m_stepsLastFrame = 0;
    deliverMessages();
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->heldFrame(*this);
    runUpdates(false, true);
    runUpdates(true, true);
    endOfFrame();
    m_time.setInterpolation(1.f);
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->render(*this);
}

// The phase order is a contract with components: each phase sees the results of those before it,
// so moving one changes what game code reads within the same step.
void Engine::step() {
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->stepStarting(*this);
    m_inStep = true;
    // Taken after stepStarting but before the clock moves, so it records where objects stood ahead
    // of this step's own work.
    for (auto& o : m_objects)
        if (o->alive()) o->m_transform.capturePose();
    m_time.advance(Time::kStepSeconds);
    Log::setFrame(m_time.frameCount());
    // Comes after the clock has advanced, so message handlers already read the new frame's time.
    deliverMessages();
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->beginFrame(*this);
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->physics(*this);
    // Runs before the updates, which skip components not yet started: one started here gets its
    // first update in this same step.
    runStarts();
    runUpdates(false);
    // A routine whose wait began during this step's updates is not resumed here, because the
    // scheduler requires a later frame.
    m_routines.resumeDue();
    runInvokes();
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->animate(*this);
    // Last of the component passes, so lateUpdate sees what updates, routines, delayed calls and
    // animation did.
    runUpdates(true);
    endOfFrame();
    m_inStep = false;
}

void Engine::runStarts() {
    // A component that waits for its object to be shown can only start once something was
    // added, enabled or shown: until then a pass over the waiting ones would change nothing,
    // and a scene with many hidden objects (every mission's army) would pay for it every step.
    if (m_pendingStart.empty() || !m_startsMayChange) return;
    // Cleared before the loop, so that a start() which adds or shows something sets it again for
    // the next step.
    m_startsMayChange = false;
    std::vector<Component*> pending;
    // start() may register more components; they land in the emptied member list and wait for the
    // next step, while this loop walks a list that cannot change.
    pending.swap(m_pendingStart);
    for (size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        // An earlier start() in this loop may have destroyed this one. Its memory remains until
        // freeDestroyed, so asking alive() is still valid.
        if (!c || !c->alive() || c->m_started) continue;
        if (!c->isActiveAndEnabled()) {
            m_pendingStart.push_back(c);  // starts once it is enabled and active
            continue;
        }
        c->m_started = true;
        c->start();
    }
}

void Engine::runUpdates(bool late, bool heldOnly) {
    // Components added during the pass wait for the next frame, as they always did.
    const std::vector<Component*>& list = late ? m_lateUpdaters : m_updaters;
    const size_t n = list.size();
    // Indexed because an update may add components and make the list reallocate, which would break
    // iterators.
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A null is the slot of a component that was unlisted, possibly earlier in this very pass.
        // Slots do not shift until freeDestroyed squeezes the list, so no component is skipped or
        // run twice.
        if (!c || !c->m_started || !c->m_enabled || !c->m_object->activeInHierarchy()) continue;
        if (heldOnly && !c->runsWhileHeld()) continue;
        if (late) c->lateUpdate();
        else c->update();
    }
}

void Engine::runInvokes() {
    // Due steps are whole numbers and game steps are too (time scale 0 or 1): exact comparisons.
    const double now = m_time.gameSteps() + 1e-9;
    if (!m_invokes.empty()) {
        // Due calls are copied out and removed before any runs, because an operation may itself
        // add or cancel calls. A zero delay requested in update is thus run in the same step, but
        // one requested by a delayed call waits for the next.
        std::vector<Invocation> due;
        for (auto& inv : m_invokes)
            if (inv.due <= now) due.push_back(inv);
        if (!due.empty()) {
            std::erase_if(m_invokes, [now](const Invocation& inv) { return inv.due <= now; });
            // Earliest due first; calls due at the same step run in the order they were requested.
            std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
                return a.due != b.due ? a.due < b.due : a.seq < b.seq;
            });
            for (auto& inv : due) {
                // The life record outlasts the component, so it must be tested before
                // inv.component is touched, whose memory may already be freed.
                if (!inv.life->object) continue;  // its component was destroyed
                inv.component->call(inv.name);
            }
        }
    }
    if (!m_timedDestroys.empty()) {
        // Copied out for the same reason: onDestroy may schedule more. An object that died with an
        // earlier entry has a null life pointer and is passed over.
        std::vector<TimedDestroy> due;
        for (auto& t : m_timedDestroys)
            if (t.due <= now) due.push_back(t);
        std::erase_if(m_timedDestroys, [now](const TimedDestroy& t) { return t.due <= now; });
        for (auto& t : due)
            if (auto* o = static_cast<GameObject*>(t.life->object)) destroyImmediate(*o);
    }
}

void Engine::endOfFrame() {
    if (!m_endOfFrameDestroys.empty()) {
        // Moved out first, so a destroy() called from onDisable or onDestroy goes to a fresh list
        // and is handled at the next frame end.
        auto list = std::move(m_endOfFrameDestroys);
        m_endOfFrameDestroys.clear();
        for (auto& life : list)
            if (auto* o = static_cast<GameObject*>(life->object)) destroyImmediate(*o);
    }
    // Runs before the memory is released, so objects destroyed by a scene request are freed in the
    // same call.
    m_scenes.processRequests();
    freeDestroyed();
}

// --- objects ------------------------------------------------------------------

GameObject* Engine::newObject(std::string name, GameObject* parent, Scene* scene, bool live) {
    auto obj = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = obj.get();
    // Indexes only grow and objects are appended, so m_objects stays sorted by creation. The
    // bisections in freeDestroyed depend on that order.
    raw->m_creationIndex = ++m_nextCreation;
    raw->m_live = live;
    raw->m_scene = scene ? scene : &m_scenes.activeScene();
    m_objects.push_back(std::move(obj));
    if (parent) {
        raw->m_transform.setParent(&parent->transform(), false);
        raw->m_activeInHierarchy = parent->activeInHierarchy();
    }
    return raw;
}

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    return newObject(std::move(name), parent, nullptr, true);
}

GameObject* Engine::createStaged(std::string name, GameObject* parent, Scene* scene) {
    return newObject(std::move(name), parent, scene, false);
}

// A component without a type goes into both lists, as nothing tells which of the two it overrides.
// The slot stored in the component lets unlistComponent find it without a search.
void Engine::registerComponent(Component& c) {
    const ComponentType* type = c.type();
    if (!type || type->hasUpdate()) {
        c.m_updateSlot = m_updaters.size();
        m_updaters.push_back(&c);
    }
    if (!type || type->hasLateUpdate()) {
        c.m_lateSlot = m_lateUpdaters.size();
        m_lateUpdaters.push_back(&c);
    }
    m_pendingStart.push_back(&c);
    m_startsMayChange = true;
    ++m_liveComponentCount;
}

void Engine::commit(GameObject& root) {
    // Register everything first, so components see the whole hierarchy in awake.
    std::vector<GameObject*> order;
    // Walks depth first with parents before children; pushing the children in reverse keeps
    // siblings in order. A root with children A and B, where A has a child A1, gives root, A, A1,
    // B.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        auto kids = o->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* o : order) {
        // Must come before tagChanged, which ignores objects that are not live.
        o->m_live = true;
        if (o->m_tag != "Untagged") tagChanged(*o, "Untagged");
        for (auto& c : o->m_components) registerComponent(*c);
    }
    // A second pass, and tested for each object, because the awake of an earlier one may destroy
    // or hide a later one.
    for (GameObject* o : order)
        if (o->alive() && o->activeInHierarchy()) objectBecameActive(*o);
}

// Staged components were never registered or woken, so there is no onDisable or onDestroy to call
// and nothing to take out of the update lists, tags or live count.
void Engine::discardStaged(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto* k : o->children()) stack.push_back(k);
        for (auto& c : o->m_components) c->markDestroyed();
        o->markDestroyed();
        objectDestroyedNow(*o);
    }
    if (auto* p = root.m_transform.m_parent) std::erase(p->m_children, &root.m_transform);
    root.m_transform.m_parent = nullptr;
    m_hasDestroyed = true;
}

void Engine::componentEnabled(Component& c) {
    m_startsMayChange = true;
    if (!c.alive()) return;
    // awake runs once, when the object first becomes active, even if the component's own switch is
    // off. The flag is set before the call so that re-entry cannot run it twice.
    if (!c.m_awoken) {
        c.m_awoken = true;
        c.awake();
        // awake may have destroyed the component or hidden its object; onEnable must not follow
        // then.
        if (!c.alive() || !c.m_object->activeInHierarchy()) return;
    }
    // m_enabledCalled pairs onEnable with onDisable, even when awake already led to this point by
    // another path.
    if (c.m_enabled && !c.m_enabledCalled) {
        c.m_enabledCalled = true;
        c.onEnable();
    }
}

void Engine::componentDisabled(Component& c) {
    if (c.m_enabledCalled) {
        // Cleared before the callback, so a nested disable finds nothing left to do.
        c.m_enabledCalled = false;
        c.onDisable();
    }
}

void Engine::objectBecameActive(GameObject& o) {
    m_startsMayChange = true;
    // Indexed because awake and onEnable may add components to this object; they may also destroy
    // or hide it, hence the test in each round.
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        Component* c = o.m_components[i].get();
        if (!o.alive() || !o.activeInHierarchy()) return;
        componentEnabled(*c);
    }
}

void Engine::objectBecameInactive(GameObject& o) {
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        Component* c = o.m_components[i].get();
        if (!c->alive()) continue;
        // Hiding the object ends its routines, which componentDisabled alone does not do.
        m_routines.stopAll(c);
        componentDisabled(*c);
    }
}

namespace {

bool createdBefore(const GameObject* a, const GameObject* b) { return a->creationIndex() < b->creationIndex(); }

// Tag lists are in creation order: an object is found by bisection, not by a scan.
void removeFromTagList(std::vector<GameObject*>& list, GameObject& o) {
    auto it = std::lower_bound(list.begin(), list.end(), &o, createdBefore);
    // The bisection yields only the place where the object would be, so the identity test keeps a
    // neighbour from being erased.
    if (it != list.end() && *it == &o) list.erase(it);
}

}  // namespace

// Expects o.m_tag to hold the new tag already. Untagged objects are not indexed at all, which is
// why that name is skipped on both sides.
void Engine::tagChanged(GameObject& o, const std::string& oldTag) {
    if (!o.m_live) return;  // staged objects join the index when committed
    if (oldTag != "Untagged")
        if (auto it = m_tags.find(oldTag); it != m_tags.end()) removeFromTagList(it->second, o);
    if (o.m_tag == "Untagged") return;
    auto& list = m_tags[o.m_tag];
    // Inserts by creation index, not at the end: an object with index 5 that gets a tag held by 3
    // and 9 goes between them.
    list.insert(std::lower_bound(list.begin(), list.end(), &o, createdBefore), &o);
}

void Engine::destroyImmediate(GameObject& o) {
    // m_destroying stops a second destruction requested from the callbacks of the first.
    if (!o.alive() || o.m_destroying) return;
    if (!o.m_live) {
        discardStaged(o);
        return;
    }
    destroyTree(o);
    // Only the top object is detached from its parent; everything below it dies with it.
    if (auto* p = o.m_transform.m_parent) std::erase(p->m_children, &o.m_transform);
    o.m_transform.m_parent = nullptr;
}

// For each object onDisable comes first, then its children are destroyed completely, then systems
// are told while its components are still alive, and onDestroy follows. A parent's onDestroy
// therefore finds its children already dead.
void Engine::destroyTree(GameObject& o) {
    o.m_destroying = true;
    const bool wasActive = o.activeInHierarchy();
    // Components of a hidden object had their onDisable when it was hidden.
    if (wasActive)
        for (auto& c : o.m_components)
            if (c->alive()) componentDisabled(*c);
    for (auto* k : o.children()) destroyTree(*k);
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->objectDestroyed(*this, o);
    for (auto& c : o.m_components) {
        if (!c->alive()) continue;
        m_routines.stopAll(c.get());
        // Pairs with awake: a component whose object was never active gets neither call.
        if (c->m_awoken) c->onDestroy();
        unlistComponent(*c);
        c->markDestroyed();
        --m_liveComponentCount;
    }
    if (o.m_tag != "Untagged")
        if (auto it = m_tags.find(o.m_tag); it != m_tags.end()) removeFromTagList(it->second, o);
    o.markDestroyed();
    objectDestroyedNow(o);
}

void Engine::destroy(GameObject& obj, double delay) {
    if (!obj.alive()) return;
    if (delay <= 0.0) {
        // Holds the life record instead of the object, so an object destroyed sooner by other
        // means simply drops out when its turn comes.
        m_endOfFrameDestroys.push_back(obj.life());
        obj.m_leavingAtFrameEnd = true;
    }
    else m_timedDestroys.push_back({obj.life(), dueStep(delay)});
}

void Engine::destroy(Component& c) {
    if (!c.alive()) return;
    GameObject& o = c.gameObject();
    // On a staged object the component was never registered, so callbacks, lists and the live
    // count are left alone.
    if (o.m_live) {
        if (o.activeInHierarchy()) componentDisabled(c);
        m_routines.stopAll(&c);
        if (c.m_awoken) c.onDestroy();
        unlistComponent(c);
        --m_liveComponentCount;
    }
    c.markDestroyed();
    // The component stays in its object's list until freeDestroyed, since the caller may be one of
    // its own methods or a loop over that list.
    m_objectsWithDeadComponents.push_back(&o);
    m_hasDestroyed = true;
}

void Engine::objectDestroyedNow(GameObject& o) {
    // Remembers the oldest dead object, which is where the scan in freeDestroyed begins.
    m_firstDestroyed = std::min(m_firstDestroyed, o.m_creationIndex);
    m_hasDestroyed = true;
}

void Engine::unlistComponent(Component& c) {
    auto unlist = [&](std::vector<Component*>& list, size_t& slot) {
        // Types without the matching method keep kNoSlot, which is beyond any size and fails this
        // test.
        if (slot < list.size() && list[slot] == &c) {
            // Nulled rather than erased, so the other components' slots and a pass under way keep
            // their positions.
            list[slot] = nullptr;
            ++m_deadUpdaters;
        }
        slot = Component::kNoSlot;
    };
    unlist(m_updaters, c.m_updateSlot);
    unlist(m_lateUpdaters, c.m_lateSlot);
}

void Engine::freeDestroyed() {
    if (!m_hasDestroyed) return;
    m_hasDestroyed = false;
    // The update passes skip nulls, so the lists are squeezed only once nulls are a quarter
    // of them: a battle that loses a unit or an arrow every frame does not rewrite them every frame.
    if (m_deadUpdaters * 4 > m_updaters.size() + m_lateUpdaters.size()) {
        auto squeeze = [](std::vector<Component*>& list, size_t Component::*slot) {
            std::erase(list, nullptr);
            // Erasing shifted the entries, and a stale slot would make unlistComponent miss its
            // component and leave a dangling pointer.
            for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = i;
        };
        squeeze(m_updaters, &Component::m_updateSlot);
        squeeze(m_lateUpdaters, &Component::m_lateSlot);
        m_deadUpdaters = 0;
    }
    // These raw pointers must go before the components they point to are freed below.
    std::erase_if(m_pendingStart, [](Component* c) { return !c->alive(); });
    // Must precede the removal of objects, because it still reads them. A dead object needs no
    // trimming; its components are freed with it.
    for (GameObject* o : m_objectsWithDeadComponents)
        if (o->alive()) std::erase_if(o->m_components, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
    m_objectsWithDeadComponents.clear();
    // Objects are kept in creation order, so the destroyed ones all lie from the oldest of
    // them on: arrows and effects, the usual dead, are the newest objects.
    // Children before parents is not needed: destroyed hierarchies were detached whole.
    auto from = std::lower_bound(m_objects.begin(), m_objects.end(), m_firstDestroyed,
                                 [](const std::unique_ptr<GameObject>& o, std::uint64_t c) { return o->m_creationIndex < c; });
    // If objects 40 and 90 died, the scan starts at 40 and the older ones are not visited.
    m_objects.erase(std::remove_if(from, m_objects.end(), [](const std::unique_ptr<GameObject>& o) { return !o->alive(); }),
                    m_objects.end());
    // The largest value lets the next destroyed object win the min in objectDestroyedNow.
    m_firstDestroyed = std::numeric_limits<std::uint64_t>::max();
}

void Engine::unloadNonPersistent() {
    // Testing roots is enough, as children follow their root's scene. roots() returns a copy, so
    // destroying while looping is fine.
    for (GameObject* r : roots()) {
        Scene* s = r->m_scene;
        if (s && !s->persistent && s != &m_scenes.activeScene()) destroyImmediate(*r);
    }
}

void Engine::dontDestroyOnLoad(GameObject& obj) {
    GameObject* root = &obj;
    while (root->parent()) root = root->parent();
    root->m_scene = &m_scenes.persistentScene();  // children take their root's scene
}

GameObject* Engine::instantiate(const GameObject& original) {
    return instantiate(original, original.transform().position(), original.transform().rotation());
}

namespace {

using Remap = std::unordered_map<const Object*, Object*>;

// A reference to something inside the copied hierarchy is turned to its copy; one to anything
// outside, or to null, keeps its target.
void copyRef(const RefBase& from, RefBase& to, const Remap& remap) {
    Object* target = from.object();
    auto it = remap.find(target);
    to.reset(it != remap.end() ? it->second : target);
}

// Pairs fields by position, so describe must list the same fields in the same order for both
// components. Members that describe does not list keep the values the constructor gave them.
void copyFields(Component& src, Component& dst, const Remap& remap) {
    Fields a, b;
    src.describe(a);
    dst.describe(b);
    const auto& fa = a.list();
    const auto& fb = b.list();
    for (size_t i = 0; i < fa.size() && i < fb.size(); ++i) {
        const Field& s = fa[i];
        const Field& d = fb[i];
        switch (s.kind) {
            case FieldKind::Int: *static_cast<int*>(d.ptr) = *static_cast<int*>(s.ptr); break;
            case FieldKind::Float: *static_cast<float*>(d.ptr) = *static_cast<float*>(s.ptr); break;
            case FieldKind::Bool: *static_cast<bool*>(d.ptr) = *static_cast<bool*>(s.ptr); break;
            case FieldKind::String: *static_cast<std::string*>(d.ptr) = *static_cast<std::string*>(s.ptr); break;
            case FieldKind::Vec3: *static_cast<Vec3*>(d.ptr) = *static_cast<Vec3*>(s.ptr); break;
            case FieldKind::Color: *static_cast<Color*>(d.ptr) = *static_cast<Color*>(s.ptr); break;
            case FieldKind::Enum: setEnumValue(d, enumValue(s)); break;
            case FieldKind::IntArray: *static_cast<std::vector<int>*>(d.ptr) = *static_cast<std::vector<int>*>(s.ptr); break;
            case FieldKind::FloatArray:
                *static_cast<std::vector<float>*>(d.ptr) = *static_cast<std::vector<float>*>(s.ptr);
                break;
            case FieldKind::BoolArray:
                *static_cast<std::vector<bool>*>(d.ptr) = *static_cast<std::vector<bool>*>(s.ptr);
                break;
            case FieldKind::StringArray:
                *static_cast<std::vector<std::string>*>(d.ptr) = *static_cast<std::vector<std::string>*>(s.ptr);
                break;
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef:
                copyRef(*static_cast<RefBase*>(s.ptr), *static_cast<RefBase*>(d.ptr), remap);
                break;
            case FieldKind::ObjectRefArray:
            case FieldKind::ComponentRefArray: {
                size_t n = s.refArray->size(s.ptr);
                // Sized to match the source first, so every index in the loop exists and surplus
                // entries are dropped.
                d.refArray->resize(d.ptr, n);
                for (size_t k = 0; k < n; ++k) copyRef(s.refArray->at(s.ptr, k), d.refArray->at(d.ptr, k), remap);
                break;
            }
        }
    }
}

}  // namespace

GameObject* Engine::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    GameObject* root = cloneStaged(original, parent);
    if (!root) return nullptr;
    // The pose is set before commit, so awake and onEnable already see the copy in its place.
    root->m_transform.setPosition(position);
    root->m_transform.setRotation(rotation);
    commit(*root);
    return root;
}

GameObject* Engine::cloneStaged(const GameObject& original, GameObject* parent, Scene* scene) {
    if (!original.alive()) {
        Log::info("cannot copy a destroyed object");
        return nullptr;
    }
    Remap remap;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    // Copy the hierarchy as staged objects, then fix references inside it.
    auto copyTree = [&](auto&& self, const GameObject& src, GameObject* dstParent) -> GameObject* {
        GameObject* dst = newObject(dstParent ? src.name() : src.name() + "(Clone)", dstParent, scene, false);
        dst->m_tag = src.m_tag;
        dst->m_activeSelf = src.m_activeSelf;
        // The parent's copy is made first, so its flag is ready to combine with this object's own
        // switch.
        dst->m_activeInHierarchy = src.m_activeSelf && (dstParent ? dstParent->activeInHierarchy() : true);
        dst->m_transform.m_localPosition = src.m_transform.m_localPosition;
        dst->m_transform.m_localRotation = src.m_transform.m_localRotation;
        dst->m_transform.m_localScale = src.m_transform.m_localScale;
        remap[&src] = dst;
        for (auto& c : src.m_components) {
            // Components without a type have no factory to make a copy with. The field pass below
            // must skip by the same test.
            if (!c->alive() || !c->type()) continue;
            auto copy = c->type()->create();
            copy->m_enabled = c->m_enabled;
            Component* raw = dst->addComponent(std::move(copy), c->type());
            remap[c.get()] = raw;
        }
        // Fields are copied only after the whole tree exists, since a reference may point to an
        // object that is copied later.
        pairs.emplace_back(&src, dst);
        for (auto* k : src.m_transform.children())
            if (k->gameObject().alive()) self(self, k->gameObject(), dst);
        return dst;
    };
    GameObject* root = copyTree(copyTree, original, nullptr);
    for (auto& [src, dst] : pairs) {
        size_t j = 0;
        for (auto& c : src->m_components) {
            if (!c->alive() || !c->type()) continue;
            // j counts copies, not sources: for components A, a dead one and B, the copies are A
            // and B, and B is matched with index 1.
            copyFields(*c, *dst->m_components[j++], remap);
        }
    }
    if (parent) {
        // Attached only now: if the parent lies inside the original, attaching earlier would make
        // the walk above meet its own copy.
        root->m_transform.setParent(&parent->transform(), false);
        root->m_activeInHierarchy = root->m_activeSelf && parent->activeInHierarchy();
    }
    return root;
}

GameObject* Engine::find(std::string_view name) const {
    // Scans in creation order, so the oldest of several objects with one name is returned.
    for (auto& o : m_objects)
        if (o->m_live && o->alive() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Engine::findIncludingInactive(std::string_view name) const {
    for (auto& o : m_objects)
        if (o->m_live && o->alive() && o->name() == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachWithTag(tag, [&](GameObject& o) { out.push_back(&o); });
    return out;
}

std::vector<GameObject*> Engine::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_objects.size());
    for (auto& o : m_objects)
        if (o->m_live && o->alive()) out.push_back(o.get());
    return out;
}

// Unlike allObjects this includes staged objects, so the destructor discards those too.
std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : m_objects)
        if (o->alive() && !o->parent()) out.push_back(o.get());
    return out;
}

Component* Engine::findComponent(std::string_view typeName) const {
    Component* fallback = nullptr;
    for (auto& o : m_objects) {
        if (!o->m_live || !o->alive() || !o->activeInHierarchy()) continue;
        for (auto& c : o->m_components) {
            if (!c->alive() || typeName != c->typeName()) continue;
            // An enabled component wins over any disabled one; the first disabled match is
            // returned only when no enabled one exists.
            if (c->enabled()) return c.get();
            if (!fallback) fallback = c.get();
        }
    }
    return fallback;
}

// --- named calls and messages ---------------------------------------------------

double Engine::dueStep(double seconds) const {
    // The first step at which `seconds` of game time have passed, counted from now in whole steps,
    // so the wait lasts as many steps whatever the clock reads (see Time::stepsElapsed).
    return std::ceil(m_time.gameSteps() + std::max(0.0, seconds) / Time::kStepSeconds - 1e-6);
}

void Engine::invoke(Component& c, std::string_view name, double seconds) {
    // An unknown name is refused here, at the request, rather than when the call falls due.
    if (!c.type() || !c.type()->op(name)) {
        Log::info(std::string("unknown operation ") + c.typeName() + "." + std::string(name));
        return;
    }
    // At game step 100 with 60 steps a second, a delay of 0.25 s is due at step 115, and 0.26 s
    // (15.6 steps) at step 116.
    m_invokes.push_back({&c, c.life(), std::string(name), dueStep(seconds), ++m_invokeSeq});
}

void Engine::cancelInvoke(Component& c, std::string_view name) {
    std::erase_if(m_invokes, [&](const Invocation& inv) {
        return inv.component == &c && (name.empty() || inv.name == name);
    });
}

bool Engine::isInvoking(const Component& c, std::string_view name) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](const Invocation& inv) {
        // Calls of a destroyed component stay queued until due, and a new component may get the
        // same address; the life test keeps those from being counted as its own.
        return inv.component == &c && inv.life->object && (name.empty() || inv.name == name);
    });
}

void Engine::postMessage(std::string objectName, std::string method, std::string arg) {
    // Other threads may post, so this touches nothing but the queue; the target is looked up at
    // delivery.
    std::lock_guard lock(m_messageMutex);
    m_messages.push_back({std::move(objectName), std::move(method), std::move(arg)});
}

void Engine::deliverMessages() {
    std::deque<Message> batch;
    {
        std::lock_guard lock(m_messageMutex);
        // Swapped out under the lock and delivered without it, so a handler may post again without
        // deadlock; its message waits for the next delivery.
        batch.swap(m_messages);
    }
    for (auto& m : batch) {
        // Looked up for each message, since an earlier one may have changed the scene. find sees
        // only active objects, so a hidden target is logged as missing and the message is dropped.
        GameObject* target = find(m.object);
        if (!target) {
            Log::info("message " + m.method + " for missing object " + m.object);
            continue;
        }
        target->sendMessage(m.method, m.arg);
    }
}

}  // namespace cf
