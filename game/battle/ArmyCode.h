#pragma once
// A kept army as a short text code: what the clipboard carries between players and what a
// saved slot holds. "ARMY1-" and then, in URL-safe base64, the unit count, each unit's troop
// and side and its ground point in centimetres, and a checksum, so a mistyped or cut code is
// refused rather than read as another army.
#include <optional>
#include <string>
#include <vector>

#include "game/battle/BattleCommand.h"

namespace cf {

using Army = std::vector<BattleCommand::ArmyUnit>;

/// The code of `army`; points are kept to the centimetre (within +-327 m), troops 0..127.
/// Nothing when the army has too many units or a troop out of that range.
std::optional<std::string> armyCode(const Army& army);
/// The army of a code (surrounding white space ignored); nothing, with one line in `error`,
/// for anything that is not a whole, undamaged code.
std::optional<Army> parseArmyCode(const std::string& code, std::string& error);
/// `army` as its code reads it back (points to the centimetre).
Army quantizedArmy(const Army& army);

}  // namespace cf
