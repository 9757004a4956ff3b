#pragma once
// Bullet's collision configuration with one change: a convex pair whose two objects stand
// still is not searched again while it rests.
//
// A pair of objects that neither takes a push nor gives one (static, kinematic, triggers:
// an army's units, the ground box under them) keeps a manifold that only the pair's own
// search writes. When one search leaves that manifold exactly as it found it (apart from each
// point's age, which every search adds one to), the search is a fixed point of the pair's
// inputs: the next one, from the same transforms, shapes and materials, would leave it so
// again. The pair then stands at rest, and while its inputs stay bit for bit the same each
// step only ages its points, as the search would have. An army waiting to fight, or a unit
// holding its ground in a melee, costs no distance search.
#include <btBulletCollisionCommon.h>

namespace cf::physics {

class RestingPairsConfiguration final : public btDefaultCollisionConfiguration {
public:
    RestingPairsConfiguration();
    ~RestingPairsConfiguration() override;

    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0, int proxyType1) override;

    /// How many pair searches this configuration's pairs skipped as resting.
    long long skippedSearches() const;

private:
    struct CreateFunc;
    CreateFunc* m_resting;
};

}  // namespace cf::physics
