#pragma once
// Win odds before the fight: what the battle screen asks for and what it shows. The
// screen describes the battle being placed (an OddsSetup); the game installs a service
// per engine that plays copies of it elsewhere (worker threads, in the window) and hands
// back the figures so far. The screen never waits on it.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace cf {

/// The battle being placed, as copies of it are played: the field, the placements in
/// order, and the stored values its rules read.
struct OddsSetup {
    struct Placement {
        int troop = 0;
        bool orc = false;
        float x = 0.f, z = 0.f;
        bool operator==(const Placement&) const = default;
    };
    bool sandbox = false;
    int mission = 0;   ///< mission index 0..24 (the sandbox: the mission reached)
    int massFill = 0;  ///< sandbox: units a side of the last mass fill, before `placements` (0: none)
    std::vector<Placement> placements;
    /// Stored integers the rules read (troop unlocks, video money): copied, never shared.
    std::vector<std::pair<std::string, int>> stored;
    bool operator==(const OddsSetup&) const = default;
};

/// The estimate over the battles finished so far.
struct OddsFigures {
    int trials = 0;                  ///< battles asked for
    int finished = 0;                ///< battles played to an outcome so far
    double winRate = 0.0;            ///< share won of those finished, 0..1
    double low = 0.0, high = 0.0;    ///< 90 % interval of the win rate (Wilson score)
    double medianDuration = 0.0;     ///< game seconds, over the finished battles
    double survivors = 0.0;          ///< median humans alive at the end
    bool operator==(const OddsFigures&) const = default;
};

class OddsService : public EngineSystem {
public:
    /// Starts estimating `setup` from `trials` copies [Limit: >= 1], dropping any estimate
    /// under way. Returns at once.
    virtual void estimate(const OddsSetup& setup, int trials) = 0;
    /// Drops the estimate under way (the fight began, the panel closed).
    virtual void stop() = 0;
    /// The figures of the current estimate so far; never waits for a battle.
    virtual OddsFigures figures() const = 0;
};

}  // namespace cf
