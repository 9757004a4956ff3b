#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WorkerGroup.h"
#include "engine/nav/NavMesh.h"

namespace cf {

namespace {

// Even with a zero stopping distance an agent rests this close: the crowd's arrival slowdown
// approaches the goal only asymptotically.
constexpr float kArriveEpsilon = 0.05f;
// A resting agent walks back once pushed this far beyond its stopping distance; without the
// margin a jostled fighter would flicker between resting and walking.
constexpr float kRestHysteresis = 0.2f;
// Destinations closer than this to the previous one leave the path alone.
constexpr float kSameDestination = 0.01f;
// A destination that moved less than this (a chased unit's steps) slides the end of the
// current path along the mesh, far cheaper than planning a new path.
constexpr float kSlideRange = 2.f;
constexpr float kPathOptimizationRangeScale = 30.f;
// New paths planned per crowd and steering update. When a whole army picks its targets in one
// frame, the planning is spread over a few frames instead of stalling one.
constexpr int kMaxPathRequestsPerUpdate = 500;
constexpr int kQueryNodes = 512;
// Crowds of fewer agents are advanced on the calling thread alone.
constexpr int kShareFrom = 512;
// Automatic steering intervals go up to this many frames.
constexpr int kLongestAutoInterval = 3;

float distXZ(const float* a, Vec3 b) {
    const float dx = a[0] - b.x, dz = a[2] - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Clamps content values into the limits the crowd relies on; NaN becomes the low limit.
float clampTo(float v, float lo, float hi) { return v >= lo ? std::min(v, hi) : lo; }

NavAgentParams sanitize(const NavAgentParams& in, float maxRadius, bool& changed) {
    NavAgentParams p = in;
    p.radius = clampTo(p.radius, 0.05f, maxRadius);
    p.height = clampTo(p.height, 0.01f, 1e3f);
    p.maxSpeed = clampTo(p.maxSpeed, 0.f, 1e3f);
    p.maxAcceleration = clampTo(p.maxAcceleration, 0.f, 1e4f);
    p.stoppingDistance = clampTo(p.stoppingDistance, 0.f, 1e4f);
    if (p.avoidance > NavAvoidance::High) p.avoidance = NavAvoidance::None;
    changed = p.radius != in.radius || p.height != in.height || p.maxSpeed != in.maxSpeed ||
              p.maxAcceleration != in.maxAcceleration || p.stoppingDistance != in.stoppingDistance ||
              p.avoidance != in.avoidance;
    return p;
}

const NavAgentParams kNoParams{};

enum class Motion : std::uint8_t { Idle, Walking, Arrived };

struct Slot {
    int crowd = -1;  // < 0: free slot
    int index = -1;  // agent index inside that crowd
    NavAgentParams params;
    Vec3 pos, vel;   // copied from the crowd after each change, for cheap reads
    Vec3 target;     // destination as asked for
    Vec3 goal;       // destination snapped to the mesh, what the crowd steers to
    bool hasTarget = false;
    bool dirty = false;  // target changed since the crowd was last told
    bool stopped = false;
    Motion motion = Motion::Idle;
};

// A dtCrowd walks its whole pool of agents several times an update (to find the active ones,
// their path requests and their path results), however few are active, and the pool is
// allocated once, for the largest battle: a mission's hundred agents would pay for twenty
// thousand every frame. Every one of those walks skips inactive agents, and the crowd gives a
// new agent the lowest free place, so bounding the walks by a limit above every place in use
// (and above the place the next agent takes) changes nothing but their length. The crowd
// keeps that limit in a private member; this reaches it by name (access checks do not apply to
// the arguments of an explicit instantiation), so it follows the library's own declaration.
struct CrowdPoolSize {
    using type = int dtCrowd::*;
    friend type poolSizeOf(CrowdPoolSize);
};
template <typename Tag, typename Tag::type Member>
struct ExposeMember {
    friend typename Tag::type poolSizeOf(Tag) { return Member; }
};
template struct ExposeMember<CrowdPoolSize, &dtCrowd::m_maxAgents>;

void setPoolLimit(dtCrowd& crowd, int limit) { crowd.*poolSizeOf(CrowdPoolSize{}) = limit; }

// The limit a crowd's walks start with; it doubles whenever an agent needs more room.
constexpr int kFirstPoolLimit = 32;

struct DetourCrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// One dtCrowd with its own query object, so crowds can be advanced on different threads.
struct Crowd {
    std::unique_ptr<dtCrowd, DetourCrowdDeleter> crowd;
    std::unique_ptr<dtNavMeshQuery, DetourCrowdDeleter> query;
    std::vector<int> slotOf;  // agent index -> slot, -1 when free
    int count = 0;
    int limit = 0;            // every agent index in use lies below this (see setPoolLimit)
    int snapshotOffset = 0;
    float coast = 0.f;        // this frame's step when the crowd does not steer
};

// An agent as the separation pass sees it.
struct Body {
    float x, y, z, radius, halfHeight, mobility;
    int cellX, cellZ;
    int id;  // index in gather order
};

// Positions of all agents at one moment, and a spatial hash over them. Bodies are copied
// into bucket order, so a neighbour scan reads neighbouring memory.
struct Snapshot {
    std::vector<Body> bodies, sorted;
    std::vector<float> vx, vz;
    std::vector<unsigned> bucket;
    std::vector<int> bucketStart, cursor;
    std::vector<float> threadMaxRadius;
    unsigned mask = 0;
    float maxRadius = 0.f;  // the largest agent radius of this snapshot
    float inverseCell = 1.f;  // cells per metre

    void resize(int n) {
        bodies.resize(n);
        sorted.resize(n);
        vx.resize(n);
        vz.resize(n);
        bucket.resize(n);
    }
    static unsigned hash(int cx, int cz) {
        return static_cast<unsigned>(cx) * 73856093u ^ static_cast<unsigned>(cz) * 19349663u;
    }
    // The dense table spans cells [minX, minX + width) x [minZ, minZ + depth).
    bool dense = false;
    int minX = 0, minZ = 0, width = 0, depth = 0;
    /// The table entry of a cell, or -1 for a cell outside the dense table (it holds no agent).
    int bucketOf(int cx, int cz) const {
        if (!dense) return static_cast<int>(hash(cx, cz) & mask);
        const int x = cx - minX, z = cz - minZ;
        if (x < 0 || z < 0 || x >= width || z >= depth) return -1;
        return z * width + x;
    }
};

}  // namespace

struct NavCrowd::Impl {
    const NavMesh& mesh;
    NavCrowdSettings settings;
    bool valid = false;
    std::vector<Crowd> crowds;
    std::vector<Slot> slots;
    std::vector<int> freeSlots;
    int agentCount = 0;
    int capacityPerCrowd = 0;
    long long frame = 0;
    bool autoInterval = false;  // the steering interval follows the number of agents
    unsigned adds = 0;
    std::unique_ptr<dtNavMeshQuery, DetourCrowdDeleter> query;  // the owner thread's, outside update()
    dtQueryFilter filter;
    Snapshot snap;
    WorkerGroup workers;

    Impl(const NavMesh& m, const NavCrowdSettings& s) : mesh(m), settings(s), workers(s.workerThreads) {}
    ~Impl() {
        // The crowd frees its whole pool by its limit.
        for (Crowd& c : crowds)
            if (c.crowd && valid) setPoolLimit(*c.crowd, capacityPerCrowd);
    }

    // Makes sure the crowd's next agent takes a place below its limit.
    void makeRoom(Crowd& c) const {
        if (c.count < c.limit) return;
        c.limit = std::min(capacityPerCrowd, std::max(2 * c.limit, c.count + 1));
        setPoolLimit(*c.crowd, c.limit);
    }

    dtCrowdAgent* agent(const Slot& s) const { return crowds[s.crowd].crowd->getEditableAgent(s.index); }
    void refresh(Slot& s) const {
        const dtCrowdAgent* ag = agent(s);
        s.pos = {ag->npos[0], ag->npos[1], ag->npos[2]};
        s.vel = {ag->vel[0], ag->vel[1], ag->vel[2]};
    }
    float restRadius(const Slot& s) const { return std::max(s.params.stoppingDistance, kArriveEpsilon); }
    Vec3 arrivalPoint(const Slot& s) const { return s.dirty ? s.target : s.goal; }

    dtCrowdAgentParams detourParams(const NavAgentParams& p, bool resting) const {
        dtCrowdAgentParams d{};
        d.radius = p.radius;
        d.height = p.height;
        // Velocity changes only when the crowd steers, every steeringInterval frames.
        d.maxAcceleration = p.maxAcceleration * static_cast<float>(settings.steeringInterval);
        d.maxSpeed = p.maxSpeed;
        d.collisionQueryRange = p.radius * settings.neighbourRangeScale;
        d.pathOptimizationRange = p.radius * kPathOptimizationRangeScale;
        d.separationWeight = 0.f;  // our own separation pass replaces the crowd's
        d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
        if (settings.optimizePathVisibility) d.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        // Resting agents skip avoidance: sampling velocities around a zero desired velocity
        // would let them drift, and most of a melee stands still.
        if (p.avoidance != NavAvoidance::None && !resting) {
            d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            d.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(p.avoidance) - 1);
        }
        return d;
    }
    void applyParams(const Slot& s) {
        const bool resting = s.motion != Motion::Walking || s.stopped;
        auto d = detourParams(s.params, resting);
        crowds[s.crowd].crowd->updateAgentParameters(s.index, &d);
    }

    bool snapToMesh(dtNavMeshQuery& q, Vec3 p, dtPolyRef& ref, Vec3& out) const {
        ref = 0;
        if (!finite(p)) return false;
        return dtStatusSucceed(q.findNearestPoly(&p.x, &settings.searchHalfExtents.x, &filter, &ref, &out.x)) &&
               ref != 0;
    }

    // Halts the agent where it is.
    void comeToRest(Slot& s, Motion motion) {
        dtCrowdAgent* ag = agent(s);
        crowds[s.crowd].crowd->resetMoveTarget(s.index);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        s.motion = motion;
        applyParams(s);
        refresh(s);
    }

    void startWalking(Slot& s) {
        s.motion = Motion::Walking;
        s.dirty = true;  // the crowd plans the path at its next steering update
        applyParams(s);
    }

    // Ends a stop. A stopped walker has no request left in the crowd, so it starts over as if
    // it had arrived and lets reevaluate() decide whether to walk.
    void unstop(Slot& s) {
        s.stopped = false;
        if (s.motion == Motion::Walking) s.motion = Motion::Arrived;
        applyParams(s);
    }

    // Decides between walking and resting right away, so that an agent already in range
    // does not take one more step.
    void reevaluate(Slot& s) {
        if (s.stopped) return;
        if (!s.hasTarget) {
            if (s.motion != Motion::Idle) comeToRest(s, Motion::Idle);
            return;
        }
        const bool inRange = distXZ(&s.pos.x, arrivalPoint(s)) <= restRadius(s);
        if (inRange && s.motion == Motion::Walking) comeToRest(s, Motion::Arrived);
        else if (inRange) s.motion = Motion::Arrived;
        else if (s.motion != Motion::Walking) startWalking(s);
    }

    // Tells the crowd about a changed destination. Runs on the crowd's thread before it steers.
    void syncTarget(Slot& s, Crowd& c, int& budget) {
        if (!s.dirty || s.motion != Motion::Walking || s.stopped) return;
        dtCrowdAgent* ag = agent(s);
        const bool near = distXZ(&s.target.x, s.goal) < kSlideRange;
        if (near && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            ag->corridor.moveTargetPosition(&s.target.x, c.query.get(), &filter);
            const float* end = ag->corridor.getTarget();
            if (distXZ(end, s.target) < kSameDestination) {
                dtVcopy(ag->targetPos, end);
                ag->targetRef = ag->corridor.getLastPoly();
                s.goal = {end[0], end[1], end[2]};
                s.dirty = false;
                return;
            }
        } else if (near && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                            ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                            ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)) {
            return;  // re-requesting every frame would starve the path queue; slide once it arrives
        }
        if (budget <= 0) return;  // the next steering update plans it
        --budget;
        dtPolyRef ref;
        Vec3 goal;
        if (!snapToMesh(*c.query, s.target, ref, goal)) {
            Log::once("navcrowd.destination.offmesh",
                      "navcrowd: destination (" + std::to_string(s.target.x) + ", " + std::to_string(s.target.y) +
                          ", " + std::to_string(s.target.z) + ") is off the navmesh; the agent halts");
            s.hasTarget = false;
            s.dirty = false;
            comeToRest(s, Motion::Idle);
            return;
        }
        c.crowd->requestMoveTarget(s.index, ref, &goal.x);
        s.goal = goal;
        s.dirty = false;
    }

    // Crowds due this frame steer and move. The others coast on the velocity they steered
    // last; that step is taken in separateAndArrive() together with the separation push, so
    // each agent goes through at most one constrained move of ours a frame.
    void steerAndGather(Crowd& c, bool due, float dt, float& maxRadius) {
        c.coast = due ? 0.f : dt;
        if (c.count == 0) return;
        if (due) {
            int budget = kMaxPathRequestsPerUpdate;
            for (int i = 0; i < c.limit; ++i)
                if (const int idx = c.slotOf[i]; idx >= 0) syncTarget(slots[idx], c, budget);
            c.crowd->update(dt, nullptr);
        }
        if (!settings.separation) return;
        int k = c.snapshotOffset;
        for (int i = 0; i < c.limit; ++i) {
            const int idx = c.slotOf[i];
            if (idx < 0) continue;
            const Slot& s = slots[idx];
            const dtCrowdAgent* ag = agent(s);
            Body& b = snap.bodies[k];
            b.x = ag->npos[0] + ag->vel[0] * c.coast;
            b.y = ag->npos[1];
            b.z = ag->npos[2] + ag->vel[2] * c.coast;
            b.radius = s.params.radius;
            b.halfHeight = 0.5f * s.params.height;
            b.mobility = s.motion == Motion::Walking && !s.stopped ? 1.f : settings.restingYield;
            b.id = k;
            snap.vx[k] = ag->vel[0];
            snap.vz[k] = ag->vel[2];
            maxRadius = std::max(maxRadius, s.params.radius);
            ++k;
        }
    }

    // Cells are counted into one table: a dense one over the cells the agents span when that
    // is small (as a battle's field is), where a cell's neighbours in a row lie side by side in
    // memory, else a hash of the cells. Either way a cell's agents keep their gather order, so
    // every scan meets the same neighbours in the same order.
    void buildGrid() {
        const int n = agentCount;
        const float maxRadius = *std::max_element(snap.threadMaxRadius.begin(), snap.threadMaxRadius.end());
        // Overlapping agents are at most two radii apart: they lie in the 3 x 3 cells around.
        const float inv = 1.f / std::max(2.f * maxRadius, 0.1f);
        snap.maxRadius = maxRadius;
        snap.inverseCell = inv;
        int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
        for (int i = 0; i < n; ++i) {
            Body& b = snap.bodies[i];
            b.cellX = static_cast<int>(std::floor(b.x * inv));
            b.cellZ = static_cast<int>(std::floor(b.z * inv));
            if (i == 0) {
                minX = maxX = b.cellX;
                minZ = maxZ = b.cellZ;
            }
            minX = std::min(minX, b.cellX);
            maxX = std::max(maxX, b.cellX);
            minZ = std::min(minZ, b.cellZ);
            maxZ = std::max(maxZ, b.cellZ);
        }
        const long long width = static_cast<long long>(maxX) - minX + 1, depth = static_cast<long long>(maxZ) - minZ + 1;
        unsigned tableSize;
        snap.dense = width * depth <= 8ll * n + 4096;
        if (snap.dense) {
            snap.minX = minX;
            snap.minZ = minZ;
            snap.width = static_cast<int>(width);
            snap.depth = static_cast<int>(depth);
            tableSize = static_cast<unsigned>(width * depth);
        } else {
            tableSize = 16;
            while (tableSize < 2u * static_cast<unsigned>(n)) tableSize <<= 1;
            snap.mask = tableSize - 1;
        }
        snap.bucketStart.assign(tableSize + 1, 0);
        for (int i = 0; i < n; ++i) {
            const Body& b = snap.bodies[i];
            snap.bucket[i] = static_cast<unsigned>(snap.bucketOf(b.cellX, b.cellZ));
            ++snap.bucketStart[snap.bucket[i] + 1];
        }
        for (unsigned b = 0; b < tableSize; ++b) snap.bucketStart[b + 1] += snap.bucketStart[b];
        snap.cursor.assign(snap.bucketStart.begin(), snap.bucketStart.end() - 1);
        for (int i = 0; i < n; ++i) snap.sorted[snap.cursor[snap.bucket[i]]++] = snap.bodies[i];
    }

    struct Separation {
        float dx = 0.f, dz = 0.f;    // position push
        float vx = 0.f, vz = 0.f;    // velocity with the parts pressing into others removed
    };

    // Pushes agent i receives from the agents overlapping it. A push alone is not enough: an
    // agent walking at full speed into a packed blob would sink one step deeper every frame,
    // and the overlap would add up layer by layer towards the centre. So the part of its
    // velocity that presses into a neighbour is taken away too; it regains speed only at its
    // acceleration, which keeps the pressure on the blob small.
    Separation separationPush(int i) const {
        const Body& me = snap.bodies[i];
        Separation out{0.f, 0.f, snap.vx[i], snap.vz[i]};
        // Of the 3 x 3 cells around, only those within reach of this agent's widest possible
        // overlap (its radius plus the largest one) can hold a neighbour that pushes: a small
        // agent mostly needs two cells along each axis. The margin covers rounding, so no
        // overlapping neighbour is ever left out and the pushes add up in the same order.
        const float widest = (me.radius + snap.maxRadius) * 1.001f + 0.01f;
        const auto cellOf = [&](float v) { return static_cast<int>(std::floor(v * snap.inverseCell)); };
        const int x0 = std::max(me.cellX - 1, cellOf(me.x - widest)), x1 = std::min(me.cellX + 1, cellOf(me.x + widest));
        const int z0 = std::max(me.cellZ - 1, cellOf(me.z - widest)), z1 = std::min(me.cellZ + 1, cellOf(me.z + widest));
        for (int cz = z0; cz <= z1; ++cz)
            for (int cx = x0; cx <= x1; ++cx) {
                const int b = snap.bucketOf(cx, cz);
                if (b < 0) continue;
                for (int k = snap.bucketStart[b]; k < snap.bucketStart[b + 1]; ++k) {
                    const Body& o = snap.sorted[k];
                    // Other cells can share the bucket; each agent belongs to exactly one cell.
                    if (o.id == i || o.cellX != cx || o.cellZ != cz) continue;
                    const float rx = me.x - o.x, rz = me.z - o.z;
                    const float reach = me.radius + o.radius;
                    const float d2 = rx * rx + rz * rz;
                    if (d2 >= reach * reach || std::fabs(me.y - o.y) > me.halfHeight + o.halfHeight) continue;
                    const float mobility = me.mobility + o.mobility;
                    const float share = mobility > 1e-6f ? me.mobility / mobility : 0.5f;
                    float d = std::sqrt(d2), ux, uz;
                    if (d > 1e-4f) {
                        ux = rx / d;
                        uz = rz / d;
                    } else {
                        // Agents on the same spot: split them along a direction fixed by the pair.
                        const unsigned h = Snapshot::hash(std::min(i, o.id), std::max(i, o.id)) % 6283u;
                        const float a = static_cast<float>(h) * 1e-3f, sign = i < o.id ? 1.f : -1.f;
                        ux = sign * std::cos(a);
                        uz = sign * std::sin(a);
                        d = 0.f;
                    }
                    const float push = (reach - d) * share;
                    out.dx += ux * push;
                    out.dz += uz * push;
                    const float into = out.vx * ux + out.vz * uz;
                    if (into < 0.f) {
                        out.vx -= ux * into;
                        out.vz -= uz * into;
                    }
                }
            }
        const float stiffness = settings.separationStiffness;
        out.dx *= stiffness;
        out.dz *= stiffness;
        // A deeply buried agent moves at most its radius a frame, so a blob spreads, not explodes.
        const float len = std::sqrt(out.dx * out.dx + out.dz * out.dz), cap = me.radius;
        if (len > cap) {
            out.dx *= cap / len;
            out.dz *= cap / len;
        }
        return out;
    }

    void separateAndArrive(Crowd& c) {
        int k = c.snapshotOffset;
        for (int i = 0; i < c.limit; ++i) {
            const int idx = c.slotOf[i];
            if (idx < 0) continue;
            Slot& s = slots[idx];
            dtCrowdAgent* ag = agent(s);
            float dx = ag->vel[0] * c.coast, dz = ag->vel[2] * c.coast;
            if (settings.separation) {
                const Separation sep = separationPush(k++);
                ag->vel[0] = sep.vx;
                ag->vel[2] = sep.vz;
                dx += sep.dx;
                dz += sep.dz;
            }
            if (dx * dx + dz * dz > 1e-8f) {
                // Constrained along the mesh surface: coasting and pushes never leave the mesh.
                const float p[3] = {ag->npos[0] + dx, ag->npos[1], ag->npos[2] + dz};
                ag->corridor.movePosition(p, c.query.get(), &filter);
                dtVcopy(ag->npos, ag->corridor.getPos());
            }
            refresh(s);
            if (s.stopped || !s.hasTarget) continue;
            const float d = distXZ(&s.pos.x, arrivalPoint(s));
            if (s.motion == Motion::Walking && d <= restRadius(s))
                comeToRest(s, Motion::Arrived);
            else if (s.motion == Motion::Arrived && d > restRadius(s) + kRestHysteresis)
                startWalking(s);
        }
    }

    // One of the crowds with the fewest agents. Ties are broken by a scrambled counter: armies
    // spawned turn about would otherwise land one army per crowd, and a crowd whose agents all
    // walk while another's all rest leaves one thread idle.
    int pickCrowd() {
        const int n = static_cast<int>(crowds.size());
        const int start = static_cast<int>((adds++ * 2654435761u >> 16) % static_cast<unsigned>(n));
        int best = start;
        for (int j = 1; j < n; ++j) {
            const int ci = (start + j) % n;
            if (crowds[ci].count < crowds[best].count) best = ci;
        }
        return best;
    }

    // Steering is most of the cost: a big battle steers each agent less often and coasts in
    // between. Chosen from the agents present, so a small battle steers every frame.
    void followAgentCount() {
        const int want = agentCount <= 1000 ? 1 : agentCount <= 4000 ? 2 : kLongestAutoInterval;
        if (want == settings.steeringInterval) return;
        settings.steeringInterval = want;
        for (const Slot& s : slots)
            if (s.crowd >= 0) applyParams(s);  // the acceleration follows the interval
    }

    Slot* find(NavAgentId id) {
        if (id < 0 || id >= static_cast<int>(slots.size()) || slots[id].crowd < 0) return nullptr;
        return &slots[id];
    }
    const Slot* find(NavAgentId id) const { return const_cast<Impl*>(this)->find(id); }
};

NavCrowd::NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settingsIn) {
    NavCrowdSettings s = settingsIn;
    assert(s.maxAgents >= 1 && s.maxAgentRadius > 0.f && s.parallelCrowds >= 1);
    assert(s.steeringInterval >= 0 && s.steeringInterval <= 8 && s.maxTimeStep > 0.f);
    s.maxAgents = std::max(s.maxAgents, 1);
    s.maxAgentRadius = s.maxAgentRadius > 0.f ? s.maxAgentRadius : 1.f;
    s.parallelCrowds = std::max(s.parallelCrowds, 1);
    // Steering is most of the cost; a big battle steers each agent less often and coasts in between.
    const bool autoInterval = s.steeringInterval <= 0;
    // Crowds enough for the longest automatic interval; until agents come, steer every frame.
    s.steeringInterval = autoInterval ? kLongestAutoInterval : std::min(s.steeringInterval, 8);
    s.workerThreads = std::clamp(s.workerThreads, 0, s.parallelCrowds - 1);
    s.separationStiffness = clampTo(s.separationStiffness, 0.f, 1.f);
    s.restingYield = clampTo(s.restingYield, 0.f, 1.f);
    s.maxTimeStep = s.maxTimeStep > 0.f ? s.maxTimeStep : 0.1f;
    s.neighbourRangeScale = std::max(s.neighbourRangeScale, 1.f);
    s.neighbourCellSize = s.neighbourCellSize > 0.f ? s.neighbourCellSize : 2.f;
    m_impl = std::make_unique<Impl>(mesh, s);
    auto& m = *m_impl;
    m.autoInterval = autoInterval;
    mesh.attachCrowd(1);

    dtNavMesh* nav = mesh.detourMesh();
    if (!nav) {
        Log::info("navcrowd: the navmesh is not built; the crowd takes no agents");
        return;
    }
    m.query.reset(dtAllocNavMeshQuery());
    if (!m.query || dtStatusFailed(m.query->init(nav, kQueryNodes))) {
        Log::info("navcrowd: out of memory for navmesh queries; the crowd takes no agents");
        return;
    }
    const int crowdCount = s.parallelCrowds * s.steeringInterval;
    m.capacityPerCrowd = (s.maxAgents + crowdCount - 1) / crowdCount;
    m.crowds.resize(crowdCount);
    for (auto& c : m.crowds) {
        c.crowd.reset(dtAllocCrowd());
        c.query.reset(dtAllocNavMeshQuery());
        // The crowd sizes its neighbour grid cells at three times the radius it is given.
        if (!c.crowd || !c.crowd->init(m.capacityPerCrowd, s.neighbourCellSize / 3.f, nav) || !c.query ||
            dtStatusFailed(c.query->init(nav, kQueryNodes))) {
            Log::info("navcrowd: out of memory for " + std::to_string(s.maxAgents) + " agents; the crowd takes none");
            m.crowds.clear();
            return;
        }
        // Presets from cheap to thorough: divisions, rings and refinement depth of the
        // adaptive velocity sampling.
        const unsigned char presets[3][3] = {{5, 2, 1}, {5, 2, 2}, {7, 3, 3}};
        for (int i = 0; i < 3; ++i) {
            dtObstacleAvoidanceParams p = *c.crowd->getObstacleAvoidanceParams(0);
            p.adaptiveDivs = presets[i][0];
            p.adaptiveRings = presets[i][1];
            p.adaptiveDepth = presets[i][2];
            c.crowd->setObstacleAvoidanceParams(i, &p);
        }
        c.slotOf.assign(m.capacityPerCrowd, -1);
    }
    for (auto& c : m.crowds) {
        c.limit = std::min(kFirstPoolLimit, m.capacityPerCrowd);
        setPoolLimit(*c.crowd, c.limit);
    }
    m.snap.threadMaxRadius.assign(m.workers.size(), 0.f);
    if (autoInterval) m.settings.steeringInterval = 1;
    m.valid = true;
}

NavCrowd::~NavCrowd() {
    const NavMesh& mesh = m_impl->mesh;
    m_impl.reset();  // frees the crowds before the mesh may go
    mesh.attachCrowd(-1);
}

const NavCrowdSettings& NavCrowd::settings() const { return m_impl->settings; }
int NavCrowd::agentCount() const { return m_impl->agentCount; }
bool NavCrowd::hasRoom() const {
    const auto& m = *m_impl;
    if (!m.valid) return false;
    for (const Crowd& c : m.crowds)
        if (c.count < m.capacityPerCrowd) return true;
    return false;
}
bool NavCrowd::contains(NavAgentId id) const { return m_impl->find(id) != nullptr; }

NavAgentId NavCrowd::addAgent(Vec3 position, const NavAgentParams& paramsIn, bool quietOffMesh) {
    auto& m = *m_impl;
    if (!m.valid) {
        Log::once("navcrowd.add.invalid", "navcrowd: the crowd has no navmesh; agents are not added");
        return kNoNavAgent;
    }
    dtPolyRef ref;
    Vec3 onMesh;
    if (!m.snapToMesh(*m.query, position, ref, onMesh)) {
        if (quietOffMesh) return kNoNavAgent;
        Log::once("navcrowd.add.offmesh", "navcrowd: no navmesh near (" + std::to_string(position.x) + ", " +
                                              std::to_string(position.y) + ", " + std::to_string(position.z) +
                                              "); agent not added");
        return kNoNavAgent;
    }
    Crowd* smallest = &m.crowds[m.pickCrowd()];
    if (smallest->count >= m.capacityPerCrowd) {
        Log::once("navcrowd.add.full", "navcrowd: the crowd is full (" + std::to_string(m.settings.maxAgents) +
                                           " agents); agent not added");
        return kNoNavAgent;
    }
    bool clamped = false;
    Slot s;
    s.params = sanitize(paramsIn, m.settings.maxAgentRadius, clamped);
    if (clamped) Log::once("navcrowd.params", "navcrowd: agent parameters out of range were clamped");
    const auto d = m.detourParams(s.params, true);
    m.makeRoom(*smallest);
    const int index = smallest->crowd->addAgent(&onMesh.x, &d);
    if (index < 0) return kNoNavAgent;

    NavAgentId id;
    if (!m.freeSlots.empty()) {
        id = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        id = static_cast<int>(m.slots.size());
        m.slots.emplace_back();
    }
    s.crowd = static_cast<int>(smallest - m.crowds.data());
    s.index = index;
    m.slots[id] = s;
    m.refresh(m.slots[id]);
    smallest->slotOf[index] = id;
    ++smallest->count;
    ++m.agentCount;
    return id;
}

void NavCrowd::removeAgent(NavAgentId id) {
    auto& m = *m_impl;
    Slot* s = m.find(id);
    assert(s && "removeAgent: unknown agent");
    if (!s) return;
    Crowd& c = m.crowds[s->crowd];
    c.crowd->removeAgent(s->index);
    c.slotOf[s->index] = -1;
    --c.count;
    --m.agentCount;
    *s = Slot{};
    m.freeSlots.push_back(id);
}

const NavAgentParams& NavCrowd::params(NavAgentId id) const {
    const Slot* s = m_impl->find(id);
    assert(s);
    return s ? s->params : kNoParams;
}

void NavCrowd::setParams(NavAgentId id, const NavAgentParams& params) {
    auto& m = *m_impl;
    Slot* s = m.find(id);
    assert(s);
    if (!s) return;
    bool clamped = false;
    s->params = sanitize(params, m.settings.maxAgentRadius, clamped);
    if (clamped) Log::once("navcrowd.params", "navcrowd: agent parameters out of range were clamped");
    m.applyParams(*s);
    m.reevaluate(*s);
}

bool NavCrowd::setDestination(NavAgentId id, Vec3 point) {
    auto& m = *m_impl;
    Slot* s = m.find(id);
    assert(s);
    if (!s) return false;
    if (!finite(point)) {
        Log::once("navcrowd.destination.nan", "navcrowd: a destination is not a finite point; ignored");
        return false;
    }
    const Vec3 delta = point - s->target;
    if (!s->hasTarget || delta.sqrMagnitude() >= kSameDestination * kSameDestination) {
        s->target = point;
        s->hasTarget = true;
        s->dirty = true;
    }
    if (s->stopped) m.unstop(*s);
    m.reevaluate(*s);
    return true;
}

void NavCrowd::clearDestination(NavAgentId id) {
    auto& m = *m_impl;
    Slot* s = m.find(id);
    assert(s);
    if (!s) return;
    s->hasTarget = false;
    s->dirty = false;
    m.comeToRest(*s, Motion::Idle);
}

void NavCrowd::stop(NavAgentId id) {
    auto& m = *m_impl;
    Slot* s = m.find(id);
    assert(s);
    if (!s || s->stopped) return;
    // Remember whether it was on its way, so that resume() walks on.
    const Motion motion = s->motion;
    s->stopped = true;
    m.comeToRest(*s, motion);
}

void NavCrowd::resume(NavAgentId id) {
    auto& m = *m_impl;
    Slot* s = m.find(id);
    assert(s);
    if (!s || !s->stopped) return;
    m.unstop(*s);
    m.reevaluate(*s);
}

bool NavCrowd::isStopped(NavAgentId id) const {
    const Slot* s = m_impl->find(id);
    assert(s);
    return s && s->stopped;
}

bool NavCrowd::teleport(NavAgentId id, Vec3 position) {
    auto& m = *m_impl;
    Slot* s = m.find(id);
    assert(s);
    if (!s) return false;
    dtPolyRef ref;
    Vec3 onMesh;
    if (!m.snapToMesh(*m.query, position, ref, onMesh)) {
        Log::once("navcrowd.teleport.offmesh", "navcrowd: teleport to (" + std::to_string(position.x) + ", " +
                                                   std::to_string(position.y) + ", " + std::to_string(position.z) +
                                                   ") is off the navmesh; the agent stays");
        return false;
    }
    // The crowd owns positions; the only way to move an agent is to add it anew.
    Crowd& c = m.crowds[s->crowd];
    c.crowd->removeAgent(s->index);
    c.slotOf[s->index] = -1;
    const auto d = m.detourParams(s->params, true);
    s->index = c.crowd->addAgent(&onMesh.x, &d);
    assert(s->index >= 0 && "a slot freed just now must be free again");
    c.slotOf[s->index] = id;
    m.refresh(*s);
    if (s->motion == Motion::Walking) s->motion = Motion::Arrived;  // the new agent has no request yet
    s->dirty = s->hasTarget;
    m.reevaluate(*s);
    return true;
}

Vec3 NavCrowd::position(NavAgentId id) const {
    const Slot* s = m_impl->find(id);
    assert(s);
    return s ? s->pos : Vec3{};
}

Vec3 NavCrowd::velocity(NavAgentId id) const {
    const Slot* s = m_impl->find(id);
    assert(s);
    return s ? s->vel : Vec3{};
}

bool NavCrowd::hasDestination(NavAgentId id) const {
    const Slot* s = m_impl->find(id);
    assert(s);
    return s && s->hasTarget;
}

Vec3 NavCrowd::destination(NavAgentId id) const {
    const Slot* s = m_impl->find(id);
    assert(s);
    return s ? m_impl->arrivalPoint(*s) : Vec3{};
}

bool NavCrowd::hasArrived(NavAgentId id) const {
    const Slot* s = m_impl->find(id);
    assert(s);
    return s && s->hasTarget && s->motion == Motion::Arrived;
}

void NavCrowd::parallelFor(int count, const std::function<void(int, int)>& fn) {
    constexpr int kSlice = 512;
    std::atomic<int> next{0};
    auto work = [&](int) {
        for (int b; (b = next.fetch_add(kSlice, std::memory_order_relaxed)) < count;) fn(b, std::min(count, b + kSlice));
    };
    if (count > kSlice) m_impl->workers.run(work);
    else work(0);  // one slice: no worker would have a share
}

void NavCrowd::update(float dt) {
    auto& m = *m_impl;
    // Also false for NaN. A paused game (time scale 0) passes 0: nothing may move.
    if (!(dt > 0.f) || !m.valid || m.agentCount == 0) return;
    dt = std::min(dt, m.settings.maxTimeStep);

    if (m.autoInterval) m.followAgentCount();
    // Every crowd steers once in `interval` frames, `due` of them a frame.
    const int crowdCount = static_cast<int>(m.crowds.size());
    const int interval = m.settings.steeringInterval;
    const int due = (crowdCount + interval - 1) / interval;
    const int firstDue = static_cast<int>(m.frame % interval) * due % crowdCount;
    ++m.frame;
    int offset = 0;
    for (auto& c : m.crowds) {
        c.snapshotOffset = offset;
        offset += c.count;
    }
    if (m.settings.separation) {
        m.snap.resize(m.agentCount);
        std::fill(m.snap.threadMaxRadius.begin(), m.snap.threadMaxRadius.end(), 0.f);
    }
    // Threads take crowds one at a time from a shared counter, the steering ones first, so a
    // thread that finishes early takes over the rest. Each crowd is handled by one thread and
    // uses its own query object, so the results do not depend on which thread that is.
    std::atomic<int> next{0};
    auto steer = [&](int thread) {
        for (int j; (j = next.fetch_add(1, std::memory_order_relaxed)) < crowdCount;) {
            const int ci = (firstDue + j) % crowdCount;  // the due crowds are firstDue .. firstDue+due-1
            m.steerAndGather(m.crowds[ci], j < due, dt, m.snap.threadMaxRadius[thread]);
        }
    };
    // A small battle's crowds are done sooner on this thread alone than by waking the workers;
    // each crowd's work is the same whichever thread takes it.
    const bool share = m.agentCount >= kShareFrom;
    if (share) m.workers.run(steer);
    else steer(0);
    if (m.settings.separation) m.buildGrid();
    next = 0;
    auto separate = [&](int thread) {
        for (int j; (j = next.fetch_add(1, std::memory_order_relaxed)) < crowdCount;) m.separateAndArrive(m.crowds[j]);
    };
    if (share) m.workers.run(separate);
    else separate(0);
}

}  // namespace cf
