#include "engine/nav/scene/NavSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/scene/NavMeshAgent.h"
#include "engine/physics/scene/Collider.h"

namespace cf {

NavSystem::NavSystem(Engine& engine, NavCrowdSettings crowd, NavBuildSettings build)
    : m_engine(engine), m_crowdSettings(crowd), m_buildSettings(build) {
    // The mesh is built once the loaded scene's objects exist, at the next advance: the
    // scene's own set-up in its first frame (a mission showing its terrain, placing its
    // army) then costs no second build. The old scene's crowd goes at once.
    m_sceneLoadedId = engine.sceneLoaded.subscribe([this](const Scene&) {
        for (NavMeshAgent* a : m_agents)
            if (a) a->m_id = kNoNavAgent;
        m_crowd.reset();
        m_waiting.clear();
        markDirty();
    });
}

NavSystem::~NavSystem() {
    m_engine.sceneLoaded.unsubscribe(m_sceneLoadedId);
    for (NavMeshAgent* a : m_agents)
        if (a) {
            a->m_id = kNoNavAgent;
            a->m_listSlot = static_cast<size_t>(-1);
        }
    m_crowd.reset();
}

NavSystem& NavSystem::install(Engine& engine) {
    if (auto* s = engine.system<NavSystem>()) return *s;
    return engine.addSystem(std::make_unique<NavSystem>(engine));
}

namespace {

void addBox(NavGeometry& g, const Collider& c) {
    const Transform& t = c.transform();
    Vec3 h = c.size * 0.5f;
    int base = static_cast<int>(g.vertices.size());
    // Bits 0, 1 and 2 of the corner number choose the +x, +y and +z side, so corner 5 is (+x, -y,
    // +z).
    for (int i = 0; i < 8; ++i) {
        Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        g.vertices.push_back(t.transformPoint(local + c.center));
    }
    // Each face lists its corners in order round the edge, so the first and third span the
    // diagonal shared by its two triangles.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (auto& f : faces) {
        g.indices.insert(g.indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
    }
}

// Adds one vertex per sample, row by row, then two triangles per cell: 3 columns by 2 rows give 6
// vertices, 2 cells and 12 indices.
void addHeightfield(NavGeometry& g, const Collider& c) {
    if (c.columns < 2 || c.rows < 2 || c.heights.size() != static_cast<size_t>(c.columns * c.rows)) {
        Log::once("navheights:" + c.gameObject().path(),
                  "navigation: heightfield on " + c.gameObject().path() + " has no usable samples");
        return;
    }
    const Transform& t = c.transform();
    int base = static_cast<int>(g.vertices.size());
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < c.columns; ++col)
            g.vertices.push_back(t.transformPoint(
                Vec3{col * c.cellSize, c.heights[r * c.columns + col], r * c.cellSize} + c.center));
    for (int r = 0; r + 1 < c.rows; ++r)
        for (int col = 0; col + 1 < c.columns; ++col) {
            int i = base + r * c.columns + col;
            g.indices.insert(g.indices.end(), {i, i + c.columns, i + 1, i + 1, i + c.columns, i + c.columns + 1});
        }
}

}  // namespace

bool NavSystem::rebuild() {
    m_dirty = false;
    squeezeAgents();
    for (NavMeshAgent* a : m_agents) a->m_id = kNoNavAgent;
    m_crowd.reset();
    m_waiting.clear();  // every listed agent is offered to the new crowd below

    NavGeometry ground;
    std::vector<NavBoxObstacle> obstacles;
    for (GameObject* o : m_engine.allObjects()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* s = o->getComponent<NavSurface>(); s && s->enabled()) {
            auto* c = o->getComponent<Collider>();
            if (!c) {
                Log::once("navsurface:" + o->path(), "navigation: " + o->path() + " is marked walkable but has no collider");
            } else if (c->shape == Collider::Shape::Heightfield) {
                addHeightfield(ground, *c);
            } else {
                addBox(ground, *c);
            }
        }
        if (auto* ob = o->getComponent<NavMeshObstacle>(); ob && ob->enabled()) {
            const Transform& t = o->transform();
            Vec3 s = t.lossyScale();
            NavBoxObstacle box;
            box.centre = t.transformPoint(ob->center);
            box.halfExtents = {std::fabs(ob->size.x * s.x) * 0.5f, std::fabs(ob->size.y * s.y) * 0.5f,
                               std::fabs(ob->size.z * s.z) * 0.5f};
            box.yawDegrees = t.eulerAngles().y;
            obstacles.push_back(box);
        }
    }
    if (ground.indices.empty()) return false;  // a scene without walkable ground (a menu) needs no mesh
    std::string error = m_mesh.build(ground, obstacles, m_buildSettings);
    if (!error.empty()) {
        Log::info("navigation mesh not built: " + error);
        return false;
    }
    m_crowd = std::make_unique<NavCrowd>(m_mesh, m_crowdSettings);
    for (NavMeshAgent* a : m_agents) addAgent(*a);
    return true;
}

void NavSystem::squeezeAgents() {
    if (m_leftAgents == 0) return;
    std::erase(m_agents, nullptr);
    for (size_t i = 0; i < m_agents.size(); ++i) m_agents[i]->m_listSlot = i;
    m_leftAgents = 0;
}

void NavSystem::addAgent(NavMeshAgent& a) {
    if (a.m_listSlot >= m_agents.size() || m_agents[a.m_listSlot] != &a) {
        a.m_listSlot = m_agents.size();
        m_agents.push_back(&a);
    }
    // With a rebuild pending (new ground shown, an obstacle placed) the crowd's mesh is out of
    // date: a unit standing on the new ground would find no mesh under it. The rebuild puts
    // every listed agent on the new mesh.
    if (!m_crowd || m_dirty || a.m_id != kNoNavAgent) return;
    if (!m_crowd->hasRoom()) {
        if (std::find(m_waiting.begin(), m_waiting.end(), &a) == m_waiting.end()) m_waiting.push_back(&a);
        return;
    }
    // A unit on its way out (an army a new fill replaces) may stand where the new ground's mesh
    // is not: it leaves this frame, so that is no news.
    a.m_id = m_crowd->addAgent(a.transform().position(), a.params(), a.gameObject().leavingAtFrameEnd());
    if (a.m_id == kNoNavAgent) return;
    if (a.m_hasDestination) m_crowd->setDestination(a.m_id, a.m_destination);
    if (a.m_stopped) m_crowd->stop(a.m_id);
    a.m_writtenPosition = m_crowd->position(a.m_id);
    a.transform().setPosition(a.m_writtenPosition);
}

void NavSystem::admitWaiting() {
    std::vector<NavMeshAgent*> waiting;
    waiting.swap(m_waiting);
    for (NavMeshAgent* a : waiting) addAgent(*a);  // those still without room wait on
}

void NavSystem::removeAgent(NavMeshAgent& a) {
    if (!m_waiting.empty()) std::erase(m_waiting, &a);
    if (m_crowd && a.m_id != kNoNavAgent) m_crowd->removeAgent(a.m_id);
    a.m_id = kNoNavAgent;
    if (a.m_listSlot < m_agents.size() && m_agents[a.m_listSlot] == &a) {
        m_agents[a.m_listSlot] = nullptr;
        ++m_leftAgents;
    }
    a.m_listSlot = static_cast<size_t>(-1);
}

void NavSystem::objectDestroyed(Engine&, GameObject& object) {
    if (auto* a = object.getComponent<NavMeshAgent>()) removeAgent(*a);
}

// The agents and their objects lie scattered on the heap, and a big battle walks through
// thousands of them a frame: ask for an agent some places ahead, and for the transform of
// one a few places ahead (whose agent has arrived by then), so the loop seldom waits.
void NavSystem::prefetchAgents(size_t i, size_t end) const {
    constexpr size_t kAgentAhead = 16, kTransformAhead = 8;
    if (i + kAgentAhead < end) __builtin_prefetch(m_agents[i + kAgentAhead]);
    if (i + kTransformAhead < end)
        if (const NavMeshAgent* a = m_agents[i + kTransformAhead]) __builtin_prefetch(&a->transform());
}

void NavSystem::animate(Engine& engine) {
    if (m_dirty) rebuild();
    if (m_leftAgents * 4 > m_agents.size()) squeezeAgents();
    if (!m_crowd) return;
    if (!m_waiting.empty() && m_crowd->hasRoom()) admitWaiting();
    const float dt = static_cast<float>(engine.time().deltaTime());
    if (dt <= 0.f) return;  // game time stands still
    // An object moved by game code since the last frame is placed there on the mesh. Finding
    // them only reads each agent's own object, so it is shared out among the crowd's threads;
    // the crowd is then told on this thread, in the agents' order.
    const size_t count = m_agents.size();
    m_moved.resize(count);
    m_crowd->parallelFor(static_cast<int>(count), [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            prefetchAgents(static_cast<size_t>(i), static_cast<size_t>(end));
            const NavMeshAgent* a = m_agents[static_cast<size_t>(i)];
            m_moved[static_cast<size_t>(i)] = a && a->m_id != kNoNavAgent &&
                                              (a->transform().position() - a->m_writtenPosition).sqrMagnitude() > 1e-6f;
        }
    });
    for (size_t i = 0; i < count; ++i)
        if (m_moved[i]) m_crowd->teleport(m_agents[i]->m_id, m_agents[i]->transform().position());
    const auto updateStart = std::chrono::steady_clock::now();
    m_crowd->update(dt);
    m_lastCrowdUpdateSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - updateStart).count();
    // Each agent writes only its own object: the agents are shared out among the crowd's threads.
    m_crowd->parallelFor(static_cast<int>(m_agents.size()), [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            prefetchAgents(static_cast<size_t>(i), static_cast<size_t>(end));
            NavMeshAgent* a = m_agents[static_cast<size_t>(i)];
            if (!a || a->m_id == kNoNavAgent) continue;
            Transform& t = a->transform();
            a->m_writtenPosition = m_crowd->position(a->m_id);
            t.setPosition(a->m_writtenPosition);
            Vec3 v = m_crowd->velocity(a->m_id);
            v.y = 0.f;
            if (v.sqrMagnitude() < 0.01f) continue;
            Quat want = Quat::lookRotation(v);
            Quat now = t.rotation();
            float angle = angleBetween(now, want);
            float maxTurn = a->angularSpeed * dt;
            t.setRotation(angle <= maxTurn || angle < 1e-3f ? want : slerp(now, want, maxTurn / angle));
        }
    });
}

// --- components -----------------------------------------------------------------

void NavSurface::onEnable() { NavSystem::install(engine()).markDirty(); }

void NavMeshObstacle::describe(Fields& f) {
    f("size", size);
    f("center", center);
}
void NavMeshObstacle::onEnable() { NavSystem::install(engine()).markDirty(); }

void NavMeshAgent::describe(Fields& f) {
    f("speed", speed);
    f("acceleration", acceleration);
    f("angularSpeed", angularSpeed);
    f("stoppingDistance", stoppingDistance);
    f("radius", radius);
    f("height", height);
    static const std::vector<std::string_view> names{"None", "Low", "Medium", "High"};
    f.enumeration("avoidance", avoidance, names);
}

// A snapshot: later changes to these fields reach the crowd through applyParams() or when the
// agent is next added. angularSpeed is absent because animate() reads it each frame.
NavAgentParams NavMeshAgent::params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.maxSpeed = speed;
    p.maxAcceleration = acceleration;
    p.stoppingDistance = stoppingDistance;
    p.avoidance = avoidance;
    return p;
}

void NavMeshAgent::onEnable() { NavSystem::install(engine()).addAgent(*this); }
// Looks the system up without installing it, so disabling an agent does not create one.
void NavMeshAgent::onDisable() {
    if (auto* s = engine().system<NavSystem>()) s->removeAgent(*this);
}

// The goal is stored before the crowd is asked, so it is kept even when this returns false, and
// addAgent() passes it on later.
bool NavMeshAgent::setDestination(Vec3 point) {
    m_destination = point;
    m_hasDestination = true;
    auto* s = engine().system<NavSystem>();
    if (!s || !s->crowd() || m_id == kNoNavAgent) return false;
    bool ok = s->crowd()->setDestination(m_id, point);
    if (m_stopped) s->crowd()->stop(m_id);  // a new destination leaves the stop switch as it is
    return ok;
}

void NavMeshAgent::setStopped(bool stopped) {
    m_stopped = stopped;
    auto* s = engine().system<NavSystem>();
    if (!s || !s->crowd() || m_id == kNoNavAgent) return;
    if (stopped) s->crowd()->stop(m_id);
    else s->crowd()->resume(m_id);
}

Vec3 NavMeshAgent::velocity() const {
    auto* s = engine().system<NavSystem>();
    return s && s->crowd() && m_id != kNoNavAgent ? s->crowd()->velocity(m_id) : Vec3{};
}

// Measures a straight line, not the path, to the point asked for rather than the mesh point
// nearest it: from (0, 5, 0) to (3, 1, 4) it gives 5.
float NavMeshAgent::remainingDistance() const {
    if (!m_hasDestination) return 0.f;
    Vec3 d = m_destination - transform().position();
    d.y = 0.f;
    return d.magnitude();
}

bool NavMeshAgent::hasArrived() const {
    auto* s = engine().system<NavSystem>();
    return s && s->crowd() && m_id != kNoNavAgent && s->crowd()->hasArrived(m_id);
}

void NavMeshAgent::applyParams() {
    auto* s = engine().system<NavSystem>();
    if (s && s->crowd() && m_id != kNoNavAgent) s->crowd()->setParams(m_id, params());
}

}  // namespace cf

namespace cf {
void registerNavComponents() {
    ComponentRegistry::global().add<NavSurface>();
    ComponentRegistry::global().add<NavMeshObstacle>();
    ComponentRegistry::global().add<NavMeshAgent>();
}
}  // namespace cf
