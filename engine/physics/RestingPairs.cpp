/*
 * Replaces Bullet's general convex-convex algorithm with one that remembers the inputs of its last
 * search and whether that search changed the contact manifold. The configuration hands out its own
 * create function, which builds these pairs in the dispatcher's memory and holds the counter they
 * all share. On each call a pair compares both objects with what it remembered, then either ages
 * its points or runs Bullet's search and decides anew whether it rests. All comparisons are on
 * exact bits, so doubt leads to a search, not a skip.
 */
#include "engine/physics/RestingPairs.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <algorithm>
#include <cstring>

namespace cf::physics {

namespace {

// Compares bits rather than values: 0.0 and -0.0 count as different, while a NaN equals a NaN with
// the same bits, which == would deny.
bool sameBits(btScalar a, btScalar b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Leaves out the vector's fourth component, which Bullet keeps as padding or scratch space.
bool sameBits(const btVector3& a, const btVector3& b) {
    return sameBits(a.x(), b.x()) && sameBits(a.y(), b.y()) && sameBits(a.z(), b.z());
}

// Everything a point holds but its age.
bool samePoint(const btManifoldPoint& a, const btManifoldPoint& b) {
    return sameBits(a.m_localPointA, b.m_localPointA) && sameBits(a.m_localPointB, b.m_localPointB) &&
           sameBits(a.m_positionWorldOnA, b.m_positionWorldOnA) && sameBits(a.m_positionWorldOnB, b.m_positionWorldOnB) &&
           sameBits(a.m_normalWorldOnB, b.m_normalWorldOnB) && sameBits(a.m_distance1, b.m_distance1) &&
           sameBits(a.m_combinedFriction, b.m_combinedFriction) &&
           sameBits(a.m_combinedRollingFriction, b.m_combinedRollingFriction) &&
           sameBits(a.m_combinedSpinningFriction, b.m_combinedSpinningFriction) &&
           sameBits(a.m_combinedRestitution, b.m_combinedRestitution) && a.m_partId0 == b.m_partId0 &&
           a.m_partId1 == b.m_partId1 && a.m_index0 == b.m_index0 && a.m_index1 == b.m_index1 &&
           a.m_userPersistentData == b.m_userPersistentData && a.m_contactPointFlags == b.m_contactPointFlags &&
           sameBits(a.m_appliedImpulse, b.m_appliedImpulse) && sameBits(a.m_prevRHS, b.m_prevRHS) &&
           sameBits(a.m_appliedImpulseLateral1, b.m_appliedImpulseLateral1) &&
           sameBits(a.m_appliedImpulseLateral2, b.m_appliedImpulseLateral2) &&
           sameBits(a.m_contactMotion1, b.m_contactMotion1) && sameBits(a.m_contactMotion2, b.m_contactMotion2) &&
           sameBits(a.m_contactCFM, b.m_contactCFM) && sameBits(a.m_contactERP, b.m_contactERP) &&
           sameBits(a.m_frictionCFM, b.m_frictionCFM) && sameBits(a.m_lateralFrictionDir1, b.m_lateralFrictionDir1) &&
           sameBits(a.m_lateralFrictionDir2, b.m_lateralFrictionDir2);
}

// A manifold's points as a search found them, to tell afterwards whether it changed them.
struct ManifoldCopy {
    int count = 0;
    btManifoldPoint points[MANIFOLD_CACHE_SIZE];

    // Copies just the points in use; the entries of the array from count on carry no meaning.
    explicit ManifoldCopy(const btPersistentManifold& m) : count(m.getNumContacts()) {
        for (int i = 0; i < count; ++i) points[i] = m.getContactPoint(i);
    }
    bool sameAs(const btPersistentManifold& m) const {
        // Checked first so that the loop stays within the filled entries of both: with 4 points
        // before and 3 after, the answer is false before any point is read. Points are matched by
        // index, so the same points in another order also count as a change.
        if (m.getNumContacts() != count) return false;
        for (int i = 0; i < count; ++i)
            if (!samePoint(points[i], m.getContactPoint(i))) return false;
        return true;
    }
};

// What one side of a pair brings to its search: where it stands (bit for bit), and the
// revision Bullet moves on whenever its shape or materials are set. Shapes here are never
// changed in place once made.
struct Side {
    // Row by row: row 1, column 2 lands at 3 * 1 + 2 = 5. Plain scalars leave out the padding of
    // Bullet's vectors, so memcmp sees only values that matter.
    btScalar basis[9];
    btScalar origin[3];
    int revision = 0;
    int flags = 0;

    void take(const btCollisionObjectWrapper& w) {
        const btTransform& t = w.getWorldTransform();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) basis[3 * r + c] = t.getBasis()[r][c];
        for (int i = 0; i < 3; ++i) origin[i] = t.getOrigin()[i];
        revision = w.getCollisionObject()->getUpdateRevisionInternal();
        // Flags are part of the inputs because standsAlone depends on them: an object that stops
        // being static or kinematic no longer matches, which forces a search and a new decision.
        flags = w.getCollisionObject()->getCollisionFlags();
    }
    bool same(const btCollisionObjectWrapper& w) const {
        Side now;
        now.take(w);
        return std::memcmp(basis, now.basis, sizeof basis) == 0 && std::memcmp(origin, now.origin, sizeof origin) == 0 &&
               revision == now.revision && flags == now.flags;
    }
};

// Resting takes two searches from the same inputs. For two kinematic boxes that stay put, call 1
// searches and records the sides, call 2 searches again and finds the manifold unchanged, and call
// 3 is the first to skip. If one box moves before call 4, that call searches and clears the rest,
// call 5 may establish it again, and call 6 may skip.
class RestingConvexPair final : public btConvexConvexAlgorithm {
public:
    RestingConvexPair(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                      const btCollisionObjectWrapper* w1, btConvexPenetrationDepthSolver* pdSolver, int perturbations,
                      int perturbationThreshold, long long& skipped)
        : btConvexConvexAlgorithm(ci.m_manifold, ci, w0, w1, pdSolver, perturbations, perturbationThreshold),
          m_ownManifold(ci.m_manifold == nullptr),
          m_skipped(skipped) {}

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo& info, btManifoldResult* out) override {
        auto* manifold = const_cast<btPersistentManifold*>(getManifold());
        const bool unmoved = m_known && m_sides[0].same(*w0) && m_sides[1].same(*w1);
        // m_resting is set only where the manifold exists, so the loop below needs no null check.
        if (m_resting && unmoved) {
            // What the search would do again: find the points it holds, and age each one.
            for (int i = 0; i < manifold->getNumContacts(); ++i) ++manifold->getContactPoint(i).m_lifeTime;
            ++m_skipped;
            return;
        }
        m_resting = false;
        // A pair that moved, or is on its first call, cannot come to rest on this call, so it is
        // spared the cost of the copy. The null test guards the dereference below, since Bullet
        // creates a pair's own manifold during its search.
        if (!unmoved || !manifold) {
            btConvexConvexAlgorithm::processCollision(w0, w1, info, out);
        } else {
            const ManifoldCopy before(*manifold);
            btConvexConvexAlgorithm::processCollision(w0, w1, info, out);
            m_resting = before.sameAs(*manifold);
        }
        // Decided again after every search, because flags can change between calls. While this is
        // false the next call counts as moved, so a pair with a pushable object or a manifold
        // handed in from outside is searched every time.
        m_known = standsAlone(*w0) && standsAlone(*w1) && m_ownManifold;
        if (m_known) {
            m_sides[0].take(*w0);
            m_sides[1].take(*w1);
        }
    }

private:
    // Only this pair's search writes its manifold when neither object takes a push (the
    // solver never sees the pair) and no contact callback of the program's runs on it.
    static bool standsAlone(const btCollisionObjectWrapper& w) {
        const btCollisionObject* o = w.getCollisionObject();
        // Skipping a search would also skip the material callback, which may alter points as they
        // are added.
        return o->isStaticOrKinematicObject() && !(o->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }

    // Fixed at construction: true when no manifold was handed in, so that the base class makes one
    // for this pair alone.
    bool m_ownManifold;
    bool m_known = false;    // m_sides hold the inputs of the last search
    bool m_resting = false;  // that search left the manifold as it found it
    Side m_sides[2];
    // Refers to the counter in the create function, which therefore has to outlive every pair
    // still being processed.
    long long& m_skipped;
};

btDefaultCollisionConstructionInfo withRoomForRestingPairs() {
    btDefaultCollisionConstructionInfo info;
    // Bullet sizes the elements of its algorithm pool from this value. This class is larger than
    // its base, and without the room it could overrun a pool element.
    info.m_customCollisionAlgorithmMaxElementSize = static_cast<int>(sizeof(RestingConvexPair));
    return info;
}

}  // namespace

struct RestingPairsConfiguration::CreateFunc final : btCollisionAlgorithmCreateFunc {
    btConvexPenetrationDepthSolver* pdSolver = nullptr;
    int perturbations = 0;
    int perturbationThreshold = 0;
    long long skipped = 0;

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
        void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(RestingConvexPair));
        return new (mem) RestingConvexPair(ci, w0, w1, pdSolver, perturbations, perturbationThreshold, skipped);
    }
};

RestingPairsConfiguration::RestingPairsConfiguration()
    : btDefaultCollisionConfiguration(withRoomForRestingPairs()), m_resting(new CreateFunc) {
    // The same search settings as Bullet's own convex pairs.
    const auto* plain = static_cast<const btConvexConvexAlgorithm::CreateFunc*>(m_convexConvexCreateFunc);
    // The solver is borrowed from the base configuration, which keeps ownership. The settings are
    // read once here, so later changes to the base's create function do not reach the resting
    // pairs.
    m_resting->pdSolver = plain->m_pdSolver;
    m_resting->perturbations = plain->m_numPerturbationIterations;
    m_resting->perturbationThreshold = plain->m_minimumPointsPerturbationThreshold;
}

// The base destructor frees only its own create functions, so this one has to be deleted here.
RestingPairsConfiguration::~RestingPairsConfiguration() { delete m_resting; }

btCollisionAlgorithmCreateFunc* RestingPairsConfiguration::getCollisionAlgorithmCreateFunc(int proxyType0, int proxyType1) {
    btCollisionAlgorithmCreateFunc* f = btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
    // Only pairs that Bullet would give its general convex algorithm are swapped. Shape pairs with
    // a dedicated algorithm, such as sphere against sphere, keep it and never rest.
    return f == m_convexConvexCreateFunc ? m_resting : f;
}

long long RestingPairsConfiguration::skippedSearches() const { return m_resting->skipped; }

}  // namespace cf::physics
