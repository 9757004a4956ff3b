#pragma once
// Headless mission battles for balancing: one battle from an army file, and the
// balance report that plays many random armies per mission.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/trials/MissionBattle.h"
#include "game/screens/BattleReport.h"

namespace cf {

/// The outcome as one line of JSON, with the battle report under "report" when given.
std::string outcomeJson(int mission, const BattleOutcome& o, const BattleReport* report = nullptr);

/// True when the command line asks for a battle (--mission, --army) or the balance report (--balance).
bool isBattleCommand(int argc, char** argv);
/// clashfield-sim --mission N --army FILE | --balance [...]; returns the exit status.
int battleMain(int argc, char** argv, const std::string& defaultContent, const std::function<void()>& registerComponents);

}  // namespace cf
