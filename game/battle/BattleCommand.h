#pragma once
// One player action that changes a battle, as a value: what a tap, a button, a key,
// a game script, the headless army runner and the playback of a recorded battle hand to the
// battle. BattleCommands applies each one through a single `apply`.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"

namespace cf {

struct BattleCommand {
    enum class Kind {
        Place,       ///< troop `troop` of side `orc` at ground point `point` (`onBlocker`: the orc half)
        MassFill,    ///< the sandbox's mass battle, `count` units a side
        Potion,      ///< `name`: "heal" or "killone"
        Bonus,       ///< a rewarded bonus, `name`: "gold", "troops" or "multiply"
        VideoMoney,  ///< the rewarded video money
        Unlock,      ///< troop `troop` unlocked by a video
        Screen,      ///< a battle-screen command by its button name: play, Next, Prev, Pause, menu...
        Tutorial,    ///< the tutorial's next page
        Fight,       ///< FIGHT!
        Speed,       ///< the battle speed `value` (0.5, 1, 2 or 4)
        TimeScale,   ///< the game's time scale `value`, set by any panel that pauses or resumes
        Line,        ///< troop `troop` of side `orc` along the ground from `point` to `to` (x and z)
        Undo,        ///< takes back the last placement, line or army, with a refund
        Clear,       ///< takes back everything placed, with a refund
        LoadArmy,    ///< places `army` in order under the placement rules
    };
    /// One unit of a kept army: its troop, its side and where it stands (x, z on the ground).
    struct ArmyUnit {
        int troop = 0;
        bool orc = false;
        float x = 0.f, z = 0.f;
        bool operator==(const ArmyUnit&) const = default;
    };
    /// The most units a LoadArmy command carries.
    static constexpr std::size_t kMaxArmyUnits = 4096;
    /// A placement's troop when none is chosen (the rules refuse it, saying so).
    static constexpr int kNoTroop = -1;

    Kind kind = Kind::Screen;
    std::string name;
    int troop = 0;
    bool orc = false;
    Vec3 point;
    bool onBlocker = false;
    int count = 0;
    double value = 1.0;
    Vec3 to;
    std::vector<ArmyUnit> army;

    static BattleCommand place(int troop, bool orc, Vec3 point, bool onBlocker);
    static BattleCommand massFill(int perSide);
    static BattleCommand bonus(std::string kind);
    static BattleCommand videoMoney();
    static BattleCommand unlock(int troop);
    static BattleCommand fight();
    static BattleCommand speed(double factor);
    static BattleCommand timeScale(double scale);
    static BattleCommand line(int troop, bool orc, Vec3 from, Vec3 to);
    static BattleCommand undo();
    static BattleCommand clear();
    static BattleCommand loadArmy(std::vector<ArmyUnit> units);
    /// The command of a battle-screen button name, as GameManager.BtnClicked takes it:
    /// "heal" and "killone" are potions, "tuto" the tutorial, anything else a screen command.
    static BattleCommand button(const std::string& name);

    /// The troop index a Place or Unlock command refers to, or nothing (kNoTroop, other kinds).
    std::optional<int> troopIndex() const;
    /// The button name a Screen, Potion or Tutorial command came from.
    std::string buttonName() const;
    /// True for the commands that leave the battle scene (restart, menu).
    bool leavesBattle() const;
    bool operator==(const BattleCommand&) const = default;
};

/// The command's words as a battle record writes them after "step N ", e.g. "place 8 human 1 0 8 ground".
std::string commandText(const BattleCommand& c);
/// Reads the words of commandText (from `first` on); nothing, with one line in `error`, when malformed.
std::optional<BattleCommand> parseCommandWords(const std::vector<std::string>& words, std::size_t first,
                                               std::string& error);

}  // namespace cf
