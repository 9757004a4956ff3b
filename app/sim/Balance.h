#pragma once
// Headless mission battles for balancing: one battle from an army file, and the
// balance report that plays many random armies per mission.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/screens/BattleReport.h"

namespace cf {

/// One troop of an army: human troop index (0..24) and its place on the ground.
struct ArmyPlacement {
    int troop = 0;
    float x = 0.f, z = 0.f;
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
};

/// "won", "lost", "timeout", "not_started" or "error".
const char* resultName(BattleOutcome::Result r);

/// Reads an army: a JSON list of {"troop": index, "x": metres, "z": metres}.
/// On failure returns nothing and sets `error` to one line naming the element at fault.
std::optional<std::vector<ArmyPlacement>> parseArmy(const std::string& text, std::string& error);

/// Plays mission index `mission` (0..24) on a fresh engine with memory preferences:
/// places `army` in order under the game's placement rules (unlocked troop, human
/// half, price within the money, count within maxTroops + 2), starts the fight and
/// runs fixed frames of `frameTime` seconds until a result panel shows or
/// `timeLimit` game seconds pass. `allTroops` unlocks every troop, else the
/// first-run troops only. Component types must be registered.
/// `report`, when given, receives the battle report the outcome panel shows (the scene's recorder).
/// The outcome's state hash is the one at the step of the outcome (as its replay records it);
/// `hashEvery` > 0 also prints "hash STEP HASH" on standard output after every hashEvery-th
/// step of the battle scene.
BattleOutcome playMissionBattle(const std::string& content, int mission, const std::vector<ArmyPlacement>& army,
                                bool allTroops, double timeLimit = 180.0, double frameTime = 1.0 / 60.0,
                                BattleReport* report = nullptr, long hashEvery = 0);

/// The outcome as one line of JSON, with the battle report under "report" when given.
std::string outcomeJson(int mission, const BattleOutcome& o, const BattleReport* report = nullptr);

/// True when the command line asks for a battle (--mission, --army) or the balance report (--balance).
bool isBattleCommand(int argc, char** argv);
/// clashfield-sim --mission N --army FILE | --balance [...]; returns the exit status.
int battleMain(int argc, char** argv, const std::string& defaultContent, const std::function<void()>& registerComponents);

}  // namespace cf
