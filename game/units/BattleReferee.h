#pragma once
// What the units know of the battle they fight, without knowing the battle's
// controller: the battle's phase and where the end of the battle goes, through an
// interface the controller implements, kept per engine.
#include "engine/scene/Engine.h"

namespace cf {

class BattleReferee {
public:
    enum class Phase { BeforePlay, Playing, Over };
    virtual ~BattleReferee() = default;
    virtual Phase battlePhase() const = 0;
    /// A unit of one side found no enemy left: the battle is over, humans won when `humans`.
    virtual void sideWon(bool humans) = 0;
};

/// The units' per-engine battle state.
class UnitsBattle : public EngineSystem {
public:
    explicit UnitsBattle(Engine&) {}
    static UnitsBattle& of(Engine& engine) { return engine.ensureSystem<UnitsBattle>(); }

    /// The battle's controller, or null (a scene of units without a battle: always "playing" rules off).
    BattleReferee* referee = nullptr;
    /// The end of the current battle has been reported (once per battle).
    bool endReported = false;
    /// Units choose by scanning the whole tag search instead of the spatial index: the
    /// reference the index is checked against, for tests and benchmarks.
    bool literalSearch = false;
};

}  // namespace cf
