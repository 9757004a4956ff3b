/*
 * Builds battle commands and converts them to and from the words of a battle record. The factories
 * fill in just the fields their kind uses, and button sorts a button name into potion, tutorial or
 * screen command. commandText writes a command as words; parseCommandWords checks such words and
 * rebuilds the command through the same factories. The functions share no state, and malformed
 * words come back as nothing plus an error line.
 */
#include "game/battle/BattleCommand.h"

#include "engine/core/NumberText.h"
#include "engine/core/TextFile.h"

namespace cf {

// Fields left out keep the struct's defaults, which lets the defaulted == compare whole commands:
// a Fight read from text equals one made by fight().
BattleCommand BattleCommand::place(int troop, bool orc, Vec3 point, bool onBlocker) {
    return {.kind = Kind::Place, .troop = troop, .orc = orc, .point = point, .onBlocker = onBlocker};
}
BattleCommand BattleCommand::massFill(int perSide) { return {.kind = Kind::MassFill, .count = perSide}; }
BattleCommand BattleCommand::bonus(std::string kind) { return {.kind = Kind::Bonus, .name = std::move(kind)}; }
BattleCommand BattleCommand::videoMoney() { return {.kind = Kind::VideoMoney}; }
BattleCommand BattleCommand::unlock(int troop) { return {.kind = Kind::Unlock, .troop = troop}; }
BattleCommand BattleCommand::fight() { return {.kind = Kind::Fight}; }
BattleCommand BattleCommand::speed(double factor) { return {.kind = Kind::Speed, .value = factor}; }
BattleCommand BattleCommand::timeScale(double scale) { return {.kind = Kind::TimeScale, .value = scale}; }

BattleCommand BattleCommand::button(const std::string& name) {
    BattleCommand c;
    c.name = name;
    if (name == "heal" || name == "killone") c.kind = Kind::Potion;
    else if (name == "tuto") c.kind = Kind::Tutorial;
    else c.kind = Kind::Screen;
    return c;
}

std::optional<int> BattleCommand::troopIndex() const {
    if ((kind != Kind::Place && kind != Kind::Unlock) || troop == kNoTroop) return std::nullopt;
    return troop;
}

std::string BattleCommand::buttonName() const { return kind == Kind::Tutorial ? "tuto" : name; }

bool BattleCommand::leavesBattle() const { return kind == Kind::Screen && (name == "restart" || name == "menu"); }

namespace {

// A name has to stay one word in the text form, so blanks, control characters, the empty string
// and anything over 64 characters are refused.
bool isToken(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (c <= ' ' || c == 127) return false;
    return true;
}

}  // namespace

std::string commandText(const BattleCommand& c) {
    using K = BattleCommand::Kind;
    switch (c.kind) {
        case K::Place:
            return "place " + std::to_string(c.troop) + (c.orc ? " orc " : " human ") + exactText(c.point.x) + " " +
                   exactText(c.point.y) + " " + exactText(c.point.z) + (c.onBlocker ? " blocker" : " ground");
        case K::MassFill: return "fill " + std::to_string(c.count);
        case K::Potion: return "potion " + c.name;
        case K::Bonus: return "bonus " + c.name;
        case K::VideoMoney: return "video";
        case K::Unlock: return "unlock " + std::to_string(c.troop);
        case K::Screen: return "command " + c.name;
        case K::Tutorial: return "tutorial";
        case K::Fight: return "fight";
        case K::Speed: return "speed " + exactText(c.value);
        case K::TimeScale: return "timescale " + exactText(c.value);
    }
    return "";
}

// `first` skips the words ahead of the action: for "step 5 fight" it is 2, leaving n = 1 and
// arg(0) = "fight". A known action with the wrong number of words matches no branch and ends at
// the general error at the bottom.
std::optional<BattleCommand> parseCommandWords(const std::vector<std::string>& w, std::size_t first, std::string& error) {
    if (first >= w.size()) {
        error = "a line without an action";
        return std::nullopt;
    }
    const std::string& kind = w[first];
    const std::size_t n = w.size() - first;
    auto arg = [&](std::size_t i) -> const std::string& { return w[first + i]; };
    // Going through button means "command heal" becomes a Potion, which commandText would write
    // back as "potion heal".
    if (kind == "command" && n == 2 && isToken(arg(1))) return BattleCommand::button(arg(1));
    if (kind == "place" && n == 7) {
        const auto troop = readInt32(arg(1));
        const auto x = readFloat(arg(3), 1e6f), y = readFloat(arg(4), 1e6f), z = readFloat(arg(5), 1e6f);
        // -1 is accepted because a tap with no troop chosen is a command too and must replay to
        // the same refusal.
        if (!troop || *troop < BattleCommand::kNoTroop || (arg(2) != "human" && arg(2) != "orc") || !x || !y || !z ||
            (arg(6) != "ground" && arg(6) != "blocker")) {
            error = "a placement line that does not read \"place TROOP human|orc X Y Z ground|blocker\" (TROOP -1: none chosen)";
            return std::nullopt;
        }
        return BattleCommand::place(*troop, arg(2) == "orc", {*x, *y, *z}, arg(6) == "blocker");
    }
    if (kind == "fill" && n == 2) {
        const auto count = readInt32(arg(1));
        if (!count || *count < 1) {
            error = "a mass fill that is not a count of 1 or more";
            return std::nullopt;
        }
        return BattleCommand::massFill(*count);
    }
    if (kind == "potion" && n == 2 && (arg(1) == "heal" || arg(1) == "killone")) return BattleCommand::button(arg(1));
    if (kind == "bonus" && n == 2 && isToken(arg(1))) return BattleCommand::bonus(arg(1));
    if (kind == "video" && n == 1) return BattleCommand::videoMoney();
    // Unlock has no "none chosen" value, so a negative troop falls through to the general error.
    if (kind == "unlock" && n == 2)
        if (const auto troop = readInt32(arg(1)); troop && *troop >= 0) return BattleCommand::unlock(*troop);
    if (kind == "tutorial" && n == 1) return BattleCommand::button("tuto");
    if (kind == "fight" && n == 1) return BattleCommand::fight();
    if (kind == "speed" && n == 2) {
        const auto v = readDouble(arg(1), 16.0);
        // Looser than the game itself: 3 passes here, and BattleCommands::applySpeed then logs it
        // and keeps the old speed.
        if (!v || *v <= 0.0) {
            error = "a battle speed that is not a number above 0 and at most 16";
            return std::nullopt;
        }
        return BattleCommand::speed(*v);
    }
    if (kind == "timescale" && n == 2) {
        const auto v = readDouble(arg(1), 100.0);
        // Zero is valid, unlike for speed: it is the scale a paused game runs at.
        if (!v || *v < 0.0) {
            error = "a time scale that is not a number from 0 to 100";
            return std::nullopt;
        }
        return BattleCommand::timeScale(*v);
    }
    error = "an unknown or malformed action \"" + printable(kind) + "\"";
    return std::nullopt;
}

}  // namespace cf
