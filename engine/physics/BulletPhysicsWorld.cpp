#include "engine/physics/BulletPhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/WorkerGroup.h"
#include "engine/physics/RestingPairs.h"

namespace cf {

namespace {

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Both libraries use the same quaternion algebra; only the handedness of the
// pictures differs, and Bullet never depends on it.
btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Broadphase groups by kind of body. The masks keep pairs nobody reads out of
// the broadphase: scenery against scenery, and unit against unit: kinematic
// bodies, triggers or not, pass through each other, and armies are thousands of
// them. Only pairs with a trigger in them are reported, so two solids meet only
// when one of them is dynamic.
enum Group : int {
    kStaticSolid = 1 << 0,
    kKinematicSolid = 1 << 1,
    kDynamicSolid = 1 << 2,
    kStaticTrigger = 1 << 3,
    kKinematicTrigger = 1 << 4,
    kDynamicTrigger = 1 << 5,
};
constexpr int kAllGroups =
    kStaticSolid | kKinematicSolid | kDynamicSolid | kStaticTrigger | kKinematicTrigger | kDynamicTrigger;
constexpr int kTriggerGroups = kStaticTrigger | kKinematicTrigger | kDynamicTrigger;

int groupOf(BodyType type, bool trigger) {
    switch (type) {
        case BodyType::Static: return trigger ? kStaticTrigger : kStaticSolid;
        case BodyType::Kinematic: return trigger ? kKinematicTrigger : kKinematicSolid;
        case BodyType::Dynamic: break;
    }
    return trigger ? kDynamicTrigger : kDynamicSolid;
}

// Symmetric: a pair meets only if each side's mask holds the other's group.
int maskOf(int group) {
    switch (group) {
        case kStaticSolid: return kDynamicSolid | kKinematicTrigger | kDynamicTrigger;
        case kKinematicSolid: return kDynamicSolid | kStaticTrigger | kDynamicTrigger;
        case kStaticTrigger: return kKinematicSolid | kDynamicSolid | kKinematicTrigger | kDynamicTrigger;
        case kKinematicTrigger: return kStaticSolid | kDynamicSolid | kStaticTrigger | kDynamicTrigger;
        default: return kAllGroups;
    }
}

// A handle is a slot index with the slot's generation above it.
constexpr std::uint32_t kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint32_t kGenerationCount = 1u << (32 - kIndexBits);
constexpr float kMaxRayDistance = 100000.f;
constexpr float kMinSweep = 1e-4f;  // metres; a trigger moving less is only tested where it stands
// Loops over fewer bodies than this stay on the calling thread: waking a worker costs more.
constexpr size_t kWorthSharing = 256;
// The same for the loops whose work an item is a few loads and sums (the pair test that skips
// pairs lying apart, the plain objects' velocities): on two cores sharing a mission's thousand
// pairs, or a 2,000-unit battle's, measured slower than one thread doing them all.
constexpr size_t kCheapWorthSharing = 4096;

std::uint64_t pairKey(BodyId a, BodyId b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t{a} << 32) | b;
}

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

bool positive(float v) { return v > 0.f && std::isfinite(v); }

struct Body {
    BodyId id = kNoBody;
    BodyType type = BodyType::Static;
    bool trigger = false;
    bool useGravity = true;
    float gravityScale = 1.f;
    std::uint64_t userData = 0;
    btVector3 centerOffset{0, 0, 0};      // shape centre from the body's origin, in body axes
    btVector3 centerBeforeStep{0, 0, 0};  // dynamic triggers
    int sweptIndex = -1;                  // position in the world's list of dynamic triggers
    bool boundsStale = false;             // moved by setPose since its bounds were last refreshed
    // Bullet reads heightfield samples and mesh arrays in place, so the body keeps them.
    std::vector<float> heights;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionShape> shape;
    // A kinematic trigger (a unit) is a plain collision object: nothing pushes it and it pushes
    // nothing, so the dynamics world need not integrate, solve or put to sleep thousands of them.
    // Everything else is a rigid body. Declared last: it goes before the shape it points to.
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigid = nullptr;             // `object` as a rigid body; null for a plain object
    int plainIndex = -1;                      // position in the world's list of plain objects
    btVector3 originAtLastStep{0, 0, 0};      // plain objects: where the last step found it
    btVector3 plainVelocity{0, 0, 0};         // plain objects: its move over the last step / dt
    btVector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};  // plain objects: padded bounds the broadphase holds
    btVector3 shapeMin{0, 0, 0}, shapeMax{0, 0, 0};    // plain objects: the shape's own bounds where it stands
};

const Body* bodyOf(const btCollisionObject* o) { return static_cast<const Body*>(o->getUserPointer()); }

// Builds the Bullet shape of `s` into `body`; on failure returns false with the reason.
bool buildShape(const ShapeDesc& s, Body& body, std::string& error) {
    body.centerOffset = toBt(s.center);
    switch (s.kind) {
        case ShapeDesc::Kind::Box: {
            Vec3 h = s.halfExtents;
            if (!positive(h.x) || !positive(h.y) || !positive(h.z)) {
                error = "box half extents must be positive, got (" + num(h.x) + ", " + num(h.y) + ", " + num(h.z) + ")";
                return false;
            }
            body.shape = std::make_unique<btBoxShape>(toBt(h));
            return true;
        }
        case ShapeDesc::Kind::Sphere:
            if (!positive(s.radius)) {
                error = "sphere radius must be positive, got " + num(s.radius);
                return false;
            }
            body.shape = std::make_unique<btSphereShape>(s.radius);
            return true;
        case ShapeDesc::Kind::Capsule: {
            if (!positive(s.radius)) {
                error = "capsule radius must be positive, got " + num(s.radius);
                return false;
            }
            float height = s.height;
            if (!(height >= 2.f * s.radius) || !std::isfinite(height)) {
                Log::info("Physics: capsule height " + num(height) + " is less than its diameter; using " +
                          num(2.f * s.radius));
                height = 2.f * s.radius;
            }
            // Bullet's capsule height is the distance between the centres of its caps.
            body.shape = std::make_unique<btCapsuleShape>(s.radius, height - 2.f * s.radius);
            return true;
        }
        case ShapeDesc::Kind::Heightfield: {
            const std::size_t count = std::size_t(std::max(s.columns, 0)) * std::size_t(std::max(s.rows, 0));
            if (s.columns < 2 || s.rows < 2 || !positive(s.cellSize) || s.heights.size() != count) {
                error = "heightfield needs at least 2x2 samples, a positive cell size and columns*rows heights; got " +
                        std::to_string(s.columns) + "x" + std::to_string(s.rows) + ", cell " + num(s.cellSize) + ", " +
                        std::to_string(s.heights.size()) + " heights";
                return false;
            }
            if (!std::all_of(s.heights.begin(), s.heights.end(), [](float h) { return std::isfinite(h); })) {
                error = "heightfield has a height that is not a finite number";
                return false;
            }
            body.heights = s.heights;
            auto [lo, hi] = std::minmax_element(body.heights.begin(), body.heights.end());
            auto field = std::make_unique<btHeightfieldTerrainShape>(s.columns, s.rows, body.heights.data(), *lo, *hi,
                                                                     1, false);
            field->setLocalScaling(btVector3(s.cellSize, 1.f, s.cellSize));
            // Bullet centres the field on its bounding box; our origin is the first sample at height 0.
            body.centerOffset += btVector3((s.columns - 1) * s.cellSize * 0.5f, (*lo + *hi) * 0.5f,
                                           (s.rows - 1) * s.cellSize * 0.5f);
            body.shape = std::move(field);
            return true;
        }
        case ShapeDesc::Kind::TriangleMesh: {
            if (s.indices.empty() || s.indices.size() % 3 != 0 || s.indices.size() / 3 > 0x7fffffffu ||
                s.vertices.size() > 0x7fffffffu) {
                error = "triangle mesh needs a positive multiple of 3 indices, got " + std::to_string(s.indices.size());
                return false;
            }
            for (std::uint32_t i : s.indices) {
                if (i >= s.vertices.size()) {
                    error = "triangle mesh index " + std::to_string(i) + " is past its " +
                            std::to_string(s.vertices.size()) + " vertices";
                    return false;
                }
            }
            body.meshIndices.assign(s.indices.begin(), s.indices.end());
            body.meshVertices.reserve(s.vertices.size() * 3);
            for (Vec3 v : s.vertices) body.meshVertices.insert(body.meshVertices.end(), {v.x, v.y, v.z});
            body.mesh = std::make_unique<btTriangleIndexVertexArray>(
                int(body.meshIndices.size() / 3), body.meshIndices.data(), int(3 * sizeof(int)),
                int(s.vertices.size()), body.meshVertices.data(), int(3 * sizeof(float)));
            body.shape = std::make_unique<btBvhTriangleMeshShape>(body.mesh.get(), true);
            return true;
        }
    }
    error = "unknown shape kind";
    return false;
}

// Closest hit, filtered by the hit body's group only: rays have no group of their own.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
    }
};

// Whether a swept shape meets one body anywhere on its way.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    bool hit = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
        hit = true;
        m_closestHitFraction = 0;  // the first hit answers; the other triangles of a mesh need not be cast
        return 0;
    }
};

// A body leaving the world has its pairs cleaned and then removed, each by a pass over
// every pair of the cache (an army's thousands), through a virtual call per pair. These
// passes do the same in plain loops: the same pairs in the same order, so the cache is left
// exactly as the callbacks would leave it.
class PairCache final : public btHashedOverlappingPairCache {
public:
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        btBroadphasePairArray& pairs = getOverlappingPairArray();
        find(proxy);
        for (int i : m_found) cleanOverlappingPair(pairs[i], dispatcher);
        m_foundFor = proxy;
        m_foundIn = pairs.size();
    }

    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        btBroadphasePairArray& pairs = getOverlappingPairArray();
        // A body leaving the world has its pairs cleaned just before: their places are known.
        // Cleaning frees a pair's algorithm but moves no pair.
        if (proxy != m_foundFor || pairs.size() != m_foundIn) find(proxy);
        // As a pass from the front would: removing a pair moves the last one into its place,
        // and that place is looked at again; the found places are in ascending order.
        size_t lo = 0, hi = m_found.size();
        while (lo < hi) {
            const int at = m_found[lo];
            const int last = pairs.size() - 1;
            const bool lastFound = m_found[hi - 1] == last;
            btBroadphasePair& pair = pairs[at];
            removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
            if (at == last) break;  // it was the last pair: nothing moved, nothing is left
            if (lastFound) --hi;    // a pair of the proxy came to `at`: look at it again
            else ++lo;
        }
    }

    // Any other change of the pairs makes the places found stale.
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override {
        m_foundFor = nullptr;
        return btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    }
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override {
        m_foundFor = nullptr;
        return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    }

private:
    // The places of `proxy`'s pairs into m_found, ascending. (Shared out among threads this
    // search measured no faster: waking a worker for every body that leaves costs as much.)
    void find(const btBroadphaseProxy* proxy) {
        const btBroadphasePairArray& pairs = getOverlappingPairArray();
        m_found.clear();
        for (int i = 0; i < pairs.size(); ++i)
            if (pairs[i].m_pProxy0 == proxy || pairs[i].m_pProxy1 == proxy) m_found.push_back(i);
    }

    std::vector<int> m_found;  // places of the pairs of m_foundFor, ascending
    const btBroadphaseProxy* m_foundFor = nullptr;
    int m_foundIn = 0;  // the number of pairs when they were found
};

// Units are moved every step by about 6 cm, more than the tree's 5 cm leaf margin, so
// without prediction every unit's leaf is refitted and the tree queried again each step.
// Leaves stretched forward by twice the body's half size are refitted about once in
// ten steps; the extra candidates they bring are unit-unit pairs, which the masks
// reject at once. (10,000 walking units: 10.2 ms a frame without, 3.0 ms with.)
//
// Units (kinematic triggers) never meet each other, yet thousands of them stand close
// together: in one tree, each unit whose leaf is refitted would be tested against all its
// neighbours only for the masks to reject every pair. So units have a tree of their own and
// everything else another, over one pair cache. A leaf that changes in either tree is
// tested against the other tree; a changed leaf of the others is also tested against its
// own tree (by that tree's broadphase), a unit's never. Units' leaves are kept here the way
// the broadphase keeps them (a margin and the move's direction ahead), without its
// still/moving stages. Pairs are the same as one tree's; only the rejected ones go.
class SplitBroadphase final : public btBroadphaseInterface {
public:
    SplitBroadphase() : m_units(&m_pairs), m_others(&m_pairs) { m_others.setVelocityPrediction(kPrediction); }

    btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user, int group,
                                   int mask, btDispatcher* dispatcher) override {
        const bool unit = group == kKinematicTrigger;
        auto* p = static_cast<btDbvtProxy*>(
            (unit ? m_units : m_others).createProxy(lo, hi, shapeType, user, group, mask, dispatcher));
        // Each tree numbers its proxies from 1, and the shared cache tells pairs apart by
        // number: units take numbers of their own. No pair holds a unit yet (units never pair).
        if (unit) p->m_uniqueId = kFirstUnitNumber + m_unitNumbers++;
        meet(*p, unit ? m_others : m_units);
        return p;
    }

    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        treeOf(proxy).destroyProxy(proxy, dispatcher);
    }

    void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher* dispatcher) override {
        auto* p = static_cast<btDbvtProxy*>(proxy);
        if (p->m_collisionFilterGroup != kKinematicTrigger) {
            const btDbvtNode* leafBefore = p->leaf;
            const btDbvtVolume before = p->leaf->volume;
            m_others.setAabb(proxy, lo, hi, dispatcher);
            if (p->leaf != leafBefore || NotEqual(p->leaf->volume, before)) meet(*p, m_units);
            return;
        }
        const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
        const bool refit = !p->leaf->volume.Contain(box);
        if (refit) {
            btVector3 ahead = (hi - lo) * (0.5f * kPrediction);
            const btVector3 delta = lo - p->m_aabbMin;
            for (int i = 0; i < 3; ++i)
                if (delta[i] < 0) ahead[i] = -ahead[i];
            btDbvtVolume leaf = box;
            leaf.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
            leaf.SignedExpand(ahead);
            m_units.m_sets[0].update(p->leaf, leaf);
        }
        p->m_aabbMin = lo;
        p->m_aabbMax = hi;
        if (refit) {
            meet(*p, m_others);
            m_unitsRefitted = true;
        }
    }

    void getAabb(btBroadphaseProxy* proxy, btVector3& lo, btVector3& hi) const override {
        lo = proxy->m_aabbMin;
        hi = proxy->m_aabbMax;
    }

    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& cb, const btVector3& lo,
                 const btVector3& hi) override {
        m_units.rayTest(from, to, cb, lo, hi);
        m_others.rayTest(from, to, cb, lo, hi);
    }

    void aabbTest(const btVector3& lo, const btVector3& hi, btBroadphaseAabbCallback& cb) override {
        m_units.aabbTest(lo, hi, cb);
        m_others.aabbTest(lo, hi, cb);
    }

    void calculateOverlappingPairs(btDispatcher* dispatcher) override {
        // The units' broadphase never collides (it would test units against units); its tree
        // is kept in shape here, and the others' pass drops pairs whose leaves have parted.
        m_units.m_sets[0].optimizeIncremental(1);
        if (m_unitsRefitted) m_others.m_needcleanup = true;
        m_unitsRefitted = false;
        m_others.calculateOverlappingPairs(dispatcher);
    }

    btOverlappingPairCache* getOverlappingPairCache() override { return &m_pairs; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &m_pairs; }

    void getBroadphaseAabb(btVector3& lo, btVector3& hi) const override {
        btVector3 lo2, hi2;
        m_units.getBroadphaseAabb(lo, hi);
        m_others.getBroadphaseAabb(lo2, hi2);
        lo.setMin(lo2);
        hi.setMax(hi2);
    }

    void resetPool(btDispatcher* dispatcher) override {
        m_units.resetPool(dispatcher);
        m_others.resetPool(dispatcher);
    }

    void printStats() override {}

private:
    static constexpr int kFirstUnitNumber = 1 << 30;
    static constexpr float kPrediction = 2.f;     // leaves reach this many half sizes ahead of a move
    static constexpr float kLeafMargin = 0.05f;   // and this much all round, metres (the broadphase's own)

    // Adds the pairs of `p`'s leaf with the leaves of `tree` it overlaps; the cache applies the masks.
    void meet(btDbvtProxy& p, btDbvtBroadphase& tree) {
        struct Meet : btDbvt::ICollide {
            btOverlappingPairCache* pairs;
            btDbvtProxy* proxy;
            void Process(const btDbvtNode* leaf) override {
                pairs->addOverlappingPair(proxy, static_cast<btBroadphaseProxy*>(leaf->data));
            }
        } meet;
        meet.pairs = &m_pairs;
        meet.proxy = &p;
        for (btDbvt& set : tree.m_sets)
            if (set.m_root) set.collideTV(set.m_root, p.leaf->volume, meet);
    }

    btDbvtBroadphase& treeOf(const btBroadphaseProxy* p) {
        return p->m_collisionFilterGroup == kKinematicTrigger ? m_units : m_others;
    }

    PairCache m_pairs;  // before the trees, which hold it
    btDbvtBroadphase m_units, m_others;
    int m_unitNumbers = 0;
    bool m_unitsRefitted = false;
};

std::unique_ptr<btBroadphaseInterface> makeBroadphase() { return std::make_unique<SplitBroadphase>(); }

// Plain objects (units) hand the broadphase bounds padded by this much, renewed only when
// the body leaves them. A fighter jostled back and forth in a melee then keeps its leaf, and
// the tree is neither refitted nor queried for it; the broadphase only proposes pairs, and
// every contact is still decided on the true shapes.
constexpr float kPlainBoundsPadding = 0.3f;

// Bullet's own pass refreshes the bounds of every active object from its shape. Rigid bodies
// keep that; plain objects are left out: the world hands their padded bounds over itself,
// and only when they change.
class UnitAwareWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* b = m_nonStaticRigidBodies[i];
            if (m_forceUpdateAllAabbs || b->isActive()) updateSingleAabb(b);
        }
    }

    // Bullet looks for kinematic rigid bodies among all objects, an army's plain ones included,
    // in case a body was made kinematic after it joined; ours never change kind in the world,
    // so every kinematic rigid body is among the moving ones.
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* b = m_nonStaticRigidBodies[i];
            if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(timeStep);
        }
    }
};

// Bullet's narrow phase runs the full convex distance search on every pair the broadphase
// holds, each step. Most of those pairs are far apart: units are kept in the broadphase by
// padded bounds, so a whole army stands paired with the ground box under it while floating
// clear of it. A pair of convex shapes whose manifold holds no point and whose exact bounds
// (margins included) are further apart than the manifold's contact breaking threshold would
// get no point from the search either, so it is skipped: the manifold, and every contact
// read from it, stay exactly what the search would have left.
// The bounds of an object's shape where it stands. A plain object's were kept when it was
// placed (the same call on the same transform), which spares an army's worth of shape calls.
void shapeBounds(const btCollisionObject& o, btVector3& lo, btVector3& hi) {
    const Body* body = bodyOf(&o);
    if (body && body->plainIndex >= 0) {
        lo = body->shapeMin;
        hi = body->shapeMax;
        return;
    }
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
}

bool apartConvexPair(const btBroadphasePair& pair, const btDispatcherInfo& info) {
    if (!pair.m_algorithm || info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE) return false;
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btCollisionShape* sa = a->getCollisionShape();
    const btCollisionShape* sb = b->getCollisionShape();
    if (!sa->isConvex() || !sb->isConvex()) return false;
    // Kept between calls: an array made here would be allocated for every pair, every step.
    static thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    bool empty = manifolds.size() > 0;
    float threshold = 0.f;
    for (int i = 0; i < manifolds.size() && empty; ++i) {
        empty = manifolds[i]->getNumContacts() == 0;
        threshold = std::max(threshold, manifolds[i]->getContactBreakingThreshold());
    }
    if (!empty) return false;
    btVector3 alo, ahi, blo, bhi;
    shapeBounds(*a, alo, ahi);
    shapeBounds(*b, blo, bhi);
    const btVector3 reach(threshold * 1.01f + 1e-4f, threshold * 1.01f + 1e-4f, threshold * 1.01f + 1e-4f);
    return !TestAabbAgainstAabb2(alo - reach, ahi + reach, blo, bhi);
}

void nearCallbackSkippingApart(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (apartConvexPair(pair, info)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The pass over the pairs, with the test above shared out among the worker threads: it only
// reads (a pair's own manifolds and the bodies' transforms), and no pair's processing changes
// what another pair's test reads. The pairs that remain are then processed on this thread in
// the cache's order, exactly as the single pass would.
class SharedPairDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    void setWorkers(WorkerGroup* workers) { m_workers = workers; }

    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        const int n = pairs.size();
        if (!m_workers || m_workers->size() == 1 || n < static_cast<int>(kCheapWorthSharing) || info.m_deterministicOverlappingPairs ||
            getNearCallback() != nearCallbackSkippingApart)
            return btCollisionDispatcher::dispatchAllCollisionPairs(cache, info, dispatcher);
        m_apart.resize(static_cast<size_t>(n));
        m_workers->runShares(static_cast<size_t>(n), 0, [&](size_t from, size_t to) {
            for (int i = static_cast<int>(from); i < static_cast<int>(to); ++i) {
                prefetchPair(pairs, i, static_cast<int>(to));
                m_apart[static_cast<size_t>(i)] = apartConvexPair(pairs[i], info);
            }
        });
        for (int i = 0; i < n; ++i)
            if (!m_apart[static_cast<size_t>(i)]) defaultNearCallback(pairs[i], *this, info);
    }

private:
    // The test follows pointers from a pair to its proxies, their objects, the objects'
    // shapes and bodies: an army's pairs are scattered on the heap, so each is asked for in
    // stages some pairs ahead, each stage reading only what an earlier one fetched.
    // (A prefetch never faults, whatever the address.)
    static void prefetchPair(const btBroadphasePairArray& pairs, int i, int end) {
        constexpr int kProxies = 24, kObjects = 16, kFields = 8;
        static const ObjectLayout layout;
        if (i + kProxies < end) {
            const btBroadphasePair& p = pairs[i + kProxies];
            __builtin_prefetch(p.m_pProxy0);
            __builtin_prefetch(p.m_pProxy1);
            __builtin_prefetch(p.m_algorithm);
        }
        if (i + kObjects < end) {
            const btBroadphasePair& p = pairs[i + kObjects];
            for (const btBroadphaseProxy* proxy : {p.m_pProxy0, p.m_pProxy1}) {
                const char* o = static_cast<const char*>(proxy->m_clientObject);
                __builtin_prefetch(o + layout.transformAt);
                __builtin_prefetch(o + layout.shapeAt);
                __builtin_prefetch(o + layout.userAt);
            }
        }
        if (i + kFields < end) {
            const btBroadphasePair& p = pairs[i + kFields];
            for (const btBroadphaseProxy* proxy : {p.m_pProxy0, p.m_pProxy1}) {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                __builtin_prefetch(o->getCollisionShape());
                __builtin_prefetch(o->getUserPointer());
            }
        }
    }

    // Where a collision object keeps the fields the test reads, in bytes from its start.
    struct ObjectLayout : btCollisionObject {
        std::ptrdiff_t at(const void* field) const {
            return static_cast<const char*>(field) - reinterpret_cast<const char*>(static_cast<const btCollisionObject*>(this));
        }
        std::ptrdiff_t transformAt = at(&m_worldTransform), shapeAt = at(&m_collisionShape), userAt = at(&m_userObjectPointer);
    };

    WorkerGroup* m_workers = nullptr;
    std::vector<unsigned char> m_apart;
};

class BulletPhysicsWorld final : public PhysicsWorld {
public:
    explicit BulletPhysicsWorld(int helperThreads)
        : m_config(std::make_unique<physics::RestingPairsConfiguration>()),
          m_dispatcher(std::make_unique<SharedPairDispatcher>(m_config.get())),
          m_broadphase(makeBroadphase()),
          m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
          m_world(std::make_unique<UnitAwareWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                   m_config.get())),
          m_workers(helperThreads < 0 ? (usableCores() > 1 ? 1 : 0) : helperThreads) {
        m_world->setGravity(toBt(m_gravity));
        m_dispatcher->setNearCallback(nearCallbackSkippingApart);
        m_dispatcher->setWorkers(&m_workers);
        // Scenery is many and still: its bounds are refreshed when it is moved, not every step.
        m_world->setForceUpdateAllAabbs(false);
    }

    ~BulletPhysicsWorld() override {
        // Bodies leave the world before it goes; the world's members then go in reverse order.
        // Bullet looks a moving body up by a linear search of its list, so they are taken
        // from the front of that list, which keeps a 10,000-unit teardown linear.
        btAlignedObjectArray<btRigidBody*>& moving = m_world->getNonStaticRigidBodies();
        while (moving.size() > 0) m_world->removeRigidBody(moving[0]);
        for (Slot& slot : m_slots) {
            if (slot.body && slot.body->object->getBroadphaseHandle()) removeFromWorld(*slot.body);
        }
        m_slots.clear();
        // The worker threads go before the world does.
        m_dispatcher->setWorkers(nullptr);
    }

    BodyId createBody(const BodyDesc& desc) override {
        auto body = std::make_unique<Body>();
        BodyType type = desc.type;
        const bool concave =
            desc.shape.kind == ShapeDesc::Kind::Heightfield || desc.shape.kind == ShapeDesc::Kind::TriangleMesh;
        if (concave && type != BodyType::Static) {
            Log::info("Physics: a heightfield or triangle mesh body cannot move; made static");
            type = BodyType::Static;
        }
        std::string error;
        if (!buildShape(desc.shape, *body, error)) {
            Log::info("Physics: body not created: " + error);
            return kNoBody;
        }
        std::uint32_t index;
        if (!m_freeSlots.empty()) {
            index = m_freeSlots.back();
            m_freeSlots.pop_back();
        } else if (m_slots.size() <= kIndexMask) {
            index = std::uint32_t(m_slots.size());
            m_slots.emplace_back();
        } else {
            Log::info("Physics: body not created: the world already holds " + std::to_string(m_slots.size()) +
                      " bodies");
            return kNoBody;
        }

        float mass = 0.f;
        btVector3 inertia(0, 0, 0);
        if (type == BodyType::Dynamic) {
            mass = desc.mass;
            if (!positive(mass)) {
                Log::info("Physics: dynamic body with mass " + num(mass) + " kg; using 1 kg");
                mass = 1.f;
            }
            body->shape->calculateLocalInertia(mass, inertia);
        }
        const bool plain = type == BodyType::Kinematic && desc.isTrigger;
        if (plain) {
            body->object = std::make_unique<btCollisionObject>();
            body->object->setCollisionShape(body->shape.get());
            body->object->setWorldTransform(centerTransform(*body, desc.position, desc.rotation));
            body->originAtLastStep = body->object->getWorldTransform().getOrigin();
        } else {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->shape.get(), inertia);
            info.m_startWorldTransform = centerTransform(*body, desc.position, desc.rotation);
            auto rigid = std::make_unique<btRigidBody>(info);
            body->rigid = rigid.get();
            body->object = std::move(rigid);
        }
        btCollisionObject& rb = *body->object;
        int flags = rb.getCollisionFlags();
        if (type == BodyType::Kinematic) {
            // Bullet marks every massless body static; a kinematic one must not be, or the world
            // never derives its velocity from the moves it is given.
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
            rb.setActivationState(DISABLE_DEACTIVATION);
        }
        if (desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rb.setCollisionFlags(flags);
        // Gravity is set per body (world gravity × scale), so the world must not overwrite it.
        if (body->rigid) body->rigid->setFlags(body->rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setUserPointer(body.get());

        Slot& slot = m_slots[index];
        body->id = (slot.generation << kIndexBits) | index;
        body->type = type;
        body->trigger = desc.isTrigger;
        body->useGravity = desc.useGravity;
        body->gravityScale = desc.gravityScale;
        body->userData = desc.userData;
        const int group = groupOf(type, desc.isTrigger);
        if (body->rigid) {
            m_world->addRigidBody(body->rigid, group, maskOf(group));
        } else {
            m_world->addCollisionObject(&rb, group, maskOf(group));
            body->plainIndex = int(m_plainObjects.size());
            m_plainObjects.push_back(body.get());
            padBounds(*body, true);
            m_broadphase->setAabb(rb.getBroadphaseHandle(), body->boundsMin, body->boundsMax, m_dispatcher.get());
        }
        applyGravity(*body);
        if (type == BodyType::Dynamic && desc.isTrigger) {
            body->sweptIndex = int(m_dynamicTriggers.size());
            m_dynamicTriggers.push_back(body.get());
        }
        slot.body = std::move(body);
        ++m_bodyCount;
        return slot.body->id;
    }

    void destroyBody(BodyId id) override {
        Body* body = find(id);
        if (!body) return;
        if (m_stepping) {
            m_pendingDestroy.push_back(id);
            return;
        }
        removeFromWorld(*body);
        if (body->plainIndex >= 0) {
            Body* last = m_plainObjects.back();
            m_plainObjects[std::size_t(body->plainIndex)] = last;
            last->plainIndex = body->plainIndex;
            m_plainObjects.pop_back();
        }
        if (body->sweptIndex >= 0) {
            Body* last = m_dynamicTriggers.back();
            m_dynamicTriggers[std::size_t(body->sweptIndex)] = last;
            last->sweptIndex = body->sweptIndex;
            m_dynamicTriggers.pop_back();
        }
        const std::uint32_t index = id & kIndexMask;
        Slot& slot = m_slots[index];
        slot.body.reset();
        slot.generation = slot.generation + 1 < kGenerationCount ? slot.generation + 1 : 1;
        m_freeSlots.push_back(index);
        --m_bodyCount;
    }

    bool contains(BodyId id) const override { return find(id) != nullptr; }
    std::size_t bodyCount() const override { return m_bodyCount; }

    void setPose(BodyId id, Vec3 position, Quat rotation) override {
        Body* body = find(id);
        if (!body) return;
        finishPlacing(*body, place(*body, position, rotation));
    }

    // The bodies' own parts of the placements go to the worker threads in fixed halves;
    // what touches the broadphase or shared lists follows on this thread in the given order.
    void setPoses(std::span<const Placement> placements) override {
        const size_t n = placements.size();
        if (m_workers.size() == 1 || n < kWorthSharing) return PhysicsWorld::setPoses(placements);
        m_placed.resize(n);
        m_workers.runShares(n, 0, [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) {
                const Placement& p = placements[i];
                Body* body = find(p.body);
                m_placed[i] = {body, body ? place(*body, p.position, p.rotation) : false};
            }
        });
        for (const Placed& p : m_placed)
            if (p.body) finishPlacing(*p.body, p.boundsChanged);
    }

    void shareOut(std::size_t count, const std::function<void(std::size_t, std::size_t)>& fn) override {
        m_workers.runShares(count, kWorthSharing, fn);
    }

    Pose pose(BodyId id) const override {
        const Body* body = find(id);
        if (!body) return {};
        const btTransform& t = body->object->getWorldTransform();
        const btQuaternion r = t.getRotation();
        return {fromBt(t.getOrigin() - quatRotate(r, body->centerOffset)), fromBt(r)};
    }

    void setVelocity(BodyId id, Vec3 velocity) override {
        Body* body = find(id);
        if (!body || body->type != BodyType::Dynamic) return;
        body->rigid->setLinearVelocity(toBt(velocity));
        body->rigid->activate(true);
    }

    Vec3 velocity(BodyId id) const override {
        const Body* body = find(id);
        if (!body) return {};
        return fromBt(body->rigid ? body->rigid->getLinearVelocity() : body->plainVelocity);
    }

    void setUseGravity(BodyId id, bool useGravity) override {
        if (Body* body = find(id)) {
            body->useGravity = useGravity;
            applyGravity(*body);
        }
    }

    void setGravityScale(BodyId id, float scale) override {
        if (Body* body = find(id)) {
            body->gravityScale = scale;
            applyGravity(*body);
        }
    }

    Vec3 gravity() const override { return m_gravity; }

    void setGravity(Vec3 gravity) override {
        m_gravity = gravity;
        m_world->setGravity(toBt(gravity));
        for (Slot& slot : m_slots) {
            if (slot.body) applyGravity(*slot.body);
        }
    }

    void step(float dt) override {
        m_contacts.clear();
        if (!positive(dt)) return;
        for (Body* b : m_dynamicTriggers) b->centerBeforeStep = b->rigid->getWorldTransform().getOrigin();
        // Kinematic rigid bodies take their velocity from their move in the step; plain
        // objects the same way here.
        // Each body's own fields only: an army's share goes to each thread.
        m_workers.runShares(m_plainObjects.size(), kCheapWorthSharing, [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) {
                Body* b = m_plainObjects[i];
                const btVector3& origin = b->object->getWorldTransform().getOrigin();
                b->plainVelocity = (origin - b->originAtLastStep) / dt;
                b->originAtLastStep = origin;
            }
        });
        settleStaleBounds();
        m_stepping = true;
        m_world->stepSimulation(dt, 0);  // 0 sub-steps: exactly one step of dt, no interpolation
        m_stepping = false;
        completeTriggerFlights(dt);
        for (BodyId id : m_pendingDestroy) destroyBody(id);
        m_pendingDestroy.clear();
        collectTriggerContacts();
    }

    std::optional<RayHit> raycast(const Ray& ray, float maxDistance, TriggerQuery triggers) const override {
        const Vec3 dir = ray.direction.normalized();
        if (!positive(maxDistance) || dir.sqrMagnitude() == 0.f) return std::nullopt;
        refreshStaleBounds();
        const float length = std::min(maxDistance, kMaxRayDistance);
        const btVector3 from = toBt(ray.origin), to = toBt(ray.origin + dir * length);
        RayCallback cb(from, to);
        cb.m_collisionFilterMask = triggers == TriggerQuery::Include ? kAllGroups : kAllGroups & ~kTriggerGroups;
        m_world->rayTest(from, to, cb);
        if (!cb.hasHit()) return std::nullopt;
        const Body* body = bodyOf(cb.m_collisionObject);
        btVector3 normal = cb.m_hitNormalWorld;
        if (normal.length2() > 0) normal.normalize();
        return RayHit{fromBt(cb.m_hitPointWorld), fromBt(normal), cb.m_closestHitFraction * length, body->id,
                      body->userData};
    }

    const std::vector<TriggerContact>& triggerContacts() const override { return m_contacts; }

private:
    struct Slot {
        std::unique_ptr<Body> body;
        std::uint32_t generation = 1;
    };

    Body* find(BodyId id) const {
        const std::uint32_t index = id & kIndexMask;
        if (id == kNoBody || index >= m_slots.size()) return nullptr;
        Body* body = m_slots[index].body.get();
        return body && body->id == id ? body : nullptr;
    }

    static btTransform centerTransform(const Body& body, Vec3 position, Quat rotation) {
        const btQuaternion r = toBt(rotation.normalized());
        return btTransform(r, toBt(position) + quatRotate(r, body.centerOffset));
    }

    void removeFromWorld(Body& body) {
        if (body.rigid) m_world->removeRigidBody(body.rigid);
        else m_world->removeCollisionObject(body.object.get());
    }

    // A body's own part of setPose: its transform, and a plain object's padded bounds.
    // Returns whether those bounds changed. Touches nothing but the body.
    bool place(Body& body, Vec3 position, Quat rotation) {
        const btTransform t = centerTransform(body, position, rotation);
        btCollisionObject& rb = *body.object;
        rb.setWorldTransform(t);
        // A kinematic body keeps its previous transform as the start of the move, from which
        // the step derives its velocity; a placed dynamic body starts afresh.
        if (body.type == BodyType::Dynamic) {
            rb.setInterpolationWorldTransform(t);
            rb.activate(true);
        }
        return body.plainIndex >= 0 && padBounds(body, false);
    }

    // The rest of setPose. Moving bodies are active, and the step refreshes the bounds of
    // active bodies anyway: theirs wait until a ray needs them, scenery's are refreshed now.
    void finishPlacing(Body& body, bool plainBoundsChanged) {
        if (body.type == BodyType::Static) m_world->updateSingleAabb(body.object.get());
        else if (body.plainIndex < 0 || plainBoundsChanged) markBoundsStale(body);
    }

    // Renews a plain object's padded bounds if its shape has left them (or `always`), as
    // Bullet would size them: the shape's bounds plus the contact breaking threshold.
    // Returns whether they changed.
    bool padBounds(Body& body, bool always) {
        btVector3 lo, hi;
        body.shape->getAabb(body.object->getWorldTransform(), lo, hi);
        body.shapeMin = lo;
        body.shapeMax = hi;
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        lo -= threshold;
        hi += threshold;
        if (!always && TestAabbAgainstAabb2(lo, lo, body.boundsMin, body.boundsMax) &&
            TestAabbAgainstAabb2(hi, hi, body.boundsMin, body.boundsMax))
            return false;
        const btVector3 pad(kPlainBoundsPadding, kPlainBoundsPadding, kPlainBoundsPadding);
        body.boundsMin = lo - pad;
        body.boundsMax = hi + pad;
        return true;
    }

    void markBoundsStale(Body& body) {
        if (body.boundsStale) return;
        body.boundsStale = true;
        m_staleBounds.push_back(body.id);
    }

    void refreshStaleBounds() const {
        for (BodyId id : m_staleBounds) {
            if (Body* body = find(id)) {
                if (body->plainIndex >= 0)
                    m_broadphase->setAabb(body->object->getBroadphaseHandle(), body->boundsMin, body->boundsMax,
                                          m_dispatcher.get());
                else
                    m_world->updateSingleAabb(body->object.get());
                body->boundsStale = false;
            }
        }
        m_staleBounds.clear();
    }

    // Before a step: plain objects' changed bounds go to the broadphase (the step leaves them
    // out); the step refreshes the rest itself.
    void settleStaleBounds() {
        for (BodyId id : m_staleBounds) {
            if (Body* body = find(id)) {
                if (body->plainIndex >= 0)
                    m_broadphase->setAabb(body->object->getBroadphaseHandle(), body->boundsMin, body->boundsMax,
                                          m_dispatcher.get());
                body->boundsStale = false;
            }
        }
        m_staleBounds.clear();
    }

    void applyGravity(Body& body) {
        if (body.type != BodyType::Dynamic) return;  // dynamic bodies are rigid bodies
        body.rigid->setGravity(body.useGravity ? toBt(m_gravity * body.gravityScale) : btVector3(0, 0, 0));
    }

    // Bullet's integrator moves a body by its end-of-step velocity, which leaves out half a
    // step of gravity each step: at 50 Hz a fast arrow falls one step short of its target.
    // No contact acts on a dynamic trigger, so its path can be made the exact parabola.
    void completeTriggerFlights(float dt) {
        for (Body* b : m_dynamicTriggers) {
            btRigidBody& rb = *b->rigid;
            if (!rb.isActive() || rb.getGravity().isZero()) continue;
            btTransform t = rb.getWorldTransform();
            t.setOrigin(t.getOrigin() - rb.getGravity() * (0.5f * dt * dt));
            rb.setWorldTransform(t);
            rb.setInterpolationWorldTransform(t);
            markBoundsStale(*b);
        }
    }

    // The pairs that touched during this step. Bullet finds contacts before it moves the
    // bodies, so its manifolds hold the touches at the start of the step: enough for
    // bodies the caller places, one step late for those the step moves. What a dynamic
    // trigger meets on its way is found by sweeping it along the step's move.
    void collectTriggerContacts() {
        m_touching.clear();
        btDispatcher* dispatcher = m_world->getDispatcher();
        for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (a->hasContactResponse() && b->hasContactResponse()) continue;  // neither is a trigger
            bool touched = false;
            for (int j = 0; j < m->getNumContacts() && !touched; ++j) touched = m->getContactPoint(j).getDistance() <= 0.f;
            // Only a dynamic body can be a swept trigger: the flags, already at hand, spare a
            // look at the body of every unit paired with the ground.
            if (!touched)
                touched = (!a->isStaticOrKinematicObject() && sweep(*bodyOf(a), *b)) ||
                          (!b->isStaticOrKinematicObject() && sweep(*bodyOf(b), *a));
            if (touched) m_touching.push_back(pairKey(bodyOf(a)->id, bodyOf(b)->id));
        }
        std::sort(m_touching.begin(), m_touching.end());
        m_touching.erase(std::unique(m_touching.begin(), m_touching.end()), m_touching.end());
        for (std::uint64_t key : m_touching) {
            if (std::binary_search(m_touchingBefore.begin(), m_touchingBefore.end(), key)) continue;
            const Body* a = find(BodyId(key >> 32));
            const Body* b = find(BodyId(key & 0xffffffffu));
            if (!a || !b) continue;
            if (a->trigger) m_contacts.push_back({a->id, b->id, a->userData, b->userData});
            if (b->trigger) m_contacts.push_back({b->id, a->id, b->userData, a->userData});
        }
        std::swap(m_touching, m_touchingBefore);
    }

    // Whether dynamic trigger `mover` met `other` on its way through the step. This also
    // catches what a fast projectile jumps over between two steps (a unit, a thin wall,
    // the ground of a heightfield). Only manifolds are asked: the step's broadphase
    // bounds cover each body's whole move, so every body it can have met has one.
    bool sweep(const Body& mover, const btCollisionObject& other) const {
        if (mover.sweptIndex < 0) return false;
        const btRigidBody& rb = *mover.rigid;
        const btTransform& to = rb.getWorldTransform();
        const btVector3 back = mover.centerBeforeStep - to.getOrigin();
        if (back.length2() < kMinSweep * kMinSweep) return false;
        // The broadphase paired the two by their padded bounds; most such pairs (a projectile
        // over a crowd) are rejected here by the true bounds, before the costlier cast.
        btVector3 lo, hi;
        rb.getCollisionShape()->getAabb(to, lo, hi);
        lo.setMin(lo + back);
        hi.setMax(hi + back);
        const btBroadphaseProxy* proxy = other.getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) return false;
        SweepCallback cb;
        btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(rb.getCollisionShape()),
                                            btTransform(to.getBasis(), mover.centerBeforeStep), to,
                                            const_cast<btCollisionObject*>(&other), other.getCollisionShape(),
                                            other.getWorldTransform(), cb, 0.f);
        return cb.hit;
    }

    // Declared in construction order; destroyed in reverse, the world first.
    std::unique_ptr<physics::RestingPairsConfiguration> m_config;
    std::unique_ptr<SharedPairDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    Vec3 m_gravity{0.f, -9.81f, 0.f};
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::size_t m_bodyCount = 0;
    std::vector<Body*> m_dynamicTriggers;
    std::vector<Body*> m_plainObjects;  // kinematic triggers
    bool m_stepping = false;
    std::vector<BodyId> m_pendingDestroy;
    mutable std::vector<BodyId> m_staleBounds;  // moving bodies placed since the last step
    std::vector<std::uint64_t> m_touching, m_touchingBefore;  // sorted pair keys, this and the last step
    std::vector<TriggerContact> m_contacts;
    struct Placed {
        Body* body;
        bool boundsChanged;
    };
    std::vector<Placed> m_placed;  // setPoses' scratch list
    // Workers besides the caller (by default one when the process may use two cores): the
    // placements of a large army are shared between them. Results never depend on them.
    WorkerGroup m_workers;
};

}  // namespace

std::unique_ptr<PhysicsWorld> createBulletPhysicsWorld(int helperThreads) {
    return std::make_unique<BulletPhysicsWorld>(helperThreads);
}

}  // namespace cf
