#pragma once
// One headless battle from a set-up: a fresh engine with memory preferences, no host,
// no replay files and no window, the army placed under the game's rules, fought to
// its outcome. The battle runner, the balance report and win odds all play these.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cf {

class Engine;
struct BattleReport;

/// One troop of an army: troop index (human 0..24, or an orc kind with `orc`) and its
/// place on the ground.
struct ArmyPlacement {
    int troop = 0;
    float x = 0.f, z = 0.f;
    bool orc = false;  ///< an orc placed on the orc half (the sandbox only)
    bool operator==(const ArmyPlacement&) const = default;
};

/// What a battle is played from: a mission's field and orcs with the player's army, or a
/// sandbox field with both armies placed (after an optional mass fill).
struct BattleSetup {
    int mission = 0;                  ///< mission index 0..24 (in the sandbox: the mission reached)
    std::vector<ArmyPlacement> army;  ///< the troops, placed in order
    bool allTroops = false;           ///< every troop unlocked, else the first-run troops only
    double timeLimit = 180.0;         ///< game seconds before the battle counts as a timeout
    double frameTime = 1.0 / 60.0;    ///< fixed frame time; the rules' steps stay 1/60 s
    bool sandbox = false;             ///< the sandbox's field instead of mission `mission`
    int massFill = 0;                 ///< sandbox: units a side of a mass fill made before `army` (0: none)
    /// Stored integers the battle starts from (troop unlocks, video money...), written into
    /// the battle's own memory store before `allTroops` and the mode; never the player's store.
    std::vector<std::pair<std::string, int>> stored;
};

/// What one battle came to.
struct BattleOutcome {
    enum class Result : int { Won, Lost, Timeout, NotStarted, Error };
    Result result = Result::Error;
    double duration = 0.0;  ///< game seconds from the start of the fight to the result panel
    int humansPlaced = 0;   ///< troops the placement rules accepted
    int refused = 0;        ///< troops refused: locked, on the orc half, beyond money or limit
    int moneyLeft = 0;
    int orcsAtStart = 0;
    int humansLeft = 0;  ///< living units per side when the battle ended
    int orcsLeft = 0;
    std::uint64_t hash = 0;  ///< the state hash when the battle ended
    /// Random numbers the rules drew in the battle; none known for a battle not played out.
    std::optional<std::uint64_t> randomDraws;
};

/// "won", "lost", "timeout", "not_started" or "error".
const char* resultName(BattleOutcome::Result r);

/// Reads an army: a JSON list of {"troop": index, "x": metres, "z": metres}, each with an
/// optional "orc": true for an orc of the sandbox.
/// On failure returns nothing and sets `error` to one line naming the element at fault.
std::optional<std::vector<ArmyPlacement>> parseArmy(const std::string& text, std::string& error);

/// How one battle is played beyond its set-up.
struct BattleRunOptions {
    /// Seed of the rules' random numbers; none keeps the battle's own (what a player's
    /// battle from the same start gets, and its replay records).
    std::optional<std::uint64_t> seed;
    /// Receives the battle report the outcome panel shows.
    BattleReport* report = nullptr;
    /// Called once the engine is set up, before the battle scene loads.
    std::function<void(Engine&)> prepared;
    /// Asked once a frame; true gives up the battle (an Error outcome).
    std::function<bool()> stop;
    /// Lets the navigation crowd and the physics world use threads of their own; battles
    /// played side by side on worker threads go without (the outcome is the same).
    bool helperThreads = true;
};

/// Plays mission `setup.mission` on a fresh engine: places `setup.army` in order under the
/// game's placement rules (unlocked troop, human half, price within the money, count within
/// maxTroops + 2), starts the fight and runs fixed frames until a result panel shows or the
/// time limit passes. Component types must be registered (registerAllComponents).
/// The outcome's state hash is the one at the step of the outcome (as its replay records it).
BattleOutcome playBattle(const std::string& content, const BattleSetup& setup, const BattleRunOptions& options = {});

}  // namespace cf
