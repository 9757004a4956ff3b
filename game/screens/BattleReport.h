#pragma once
// What happened in one battle, as the outcome panels and clashfield-sim show
// it: the length, each side's units placed, lost and surviving, the kills of
// each troop kind, and each side's living units over the battle's time. Kept
// in memory for the battle only.
#include <string>
#include <vector>

namespace cf {

struct BattleReport {
    struct Side {
        int placed = 0;     ///< living units when the fight began
        int lost = 0;       ///< placed minus surviving
        int surviving = 0;  ///< living units when the result showed
    };
    struct Kills {
        std::string kind;     ///< the troop kind's id ("Swordsman", "Goblin")
        std::string title;    ///< its English title
        std::string russian;  ///< its Russian title
        bool human = true;    ///< the side the kind fights for
        int count = 0;
    };
    struct Sample {
        double time = 0.0;  ///< game seconds since the fight began
        int humans = 0, orcs = 0;
    };

    double duration = 0.0;  ///< game seconds from the fight's start to the result
    Side humans, orcs;
    std::vector<Kills> kills;    ///< in the order of each kind's first kill
    std::vector<Sample> chart;   ///< living units per side; the last sample is the result
};

}  // namespace cf
