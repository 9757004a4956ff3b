/*
 * Script commands over the engine's ReplaySystem: log a hash of the battle state, start a replay
 * from a file, jump within the one playing. Starting only queues the replay: playback begins once
 * the battle scene has loaded, so a seek issued before that finds nothing new to move.
 */
#include "game/replay/ReplayScriptCommands.h"

#include <charconv>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "game/replay/ReplaySystem.h"
#include "game/replay/StateHash.h"

namespace cf {

void addReplayScriptCommands(ScriptRunner& runner) {
    runner.addCommand("hash", 0, 0, [](ScriptRunner& r, const ScriptLine&) {
        Log::info("state hash " + hashText(battleStateHash(r.engine())));
        return ScriptResult::ok();
    });
    runner.addCommand("replay.watch", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
        std::string error;
        const auto text = readRegularFile(l.args[0], error, Replay::kMaxFileBytes);
        if (!text) return ScriptResult::error("replay " + printable(l.args[0]) + ": " + error);
        auto replay = parseReplay(*text, error);
        if (!replay) return ScriptResult::error("replay " + printable(l.args[0]) + ": " + error);
        ReplaySystem* system = ReplaySystem::find(r.engine());
        if (!system) return ScriptResult::error("no replay system");
        // Troop indexes are checked only when the current scene has a GameManager; otherwise just
        // the mission index can be refused here.
        if (!system->watch(*replay, &error)) return ScriptResult::error("replay " + printable(l.args[0]) + ": " + error);
        return ScriptResult::ok();
    });
    runner.addCommand("replay.seek", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
        ReplaySystem* system = ReplaySystem::find(r.engine());
        if (!system || !system->playing()) return ScriptResult::error("replay.seek: no recorded battle is playing");
        const std::string& text = l.args[0];
        long long step = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), step);
        // "12x" parses as 12 but stops short of the end, so it is refused, as are empty and
        // overflowing text.
        if (ec != std::errc() || end != text.data() + text.size() || step < 1 || step > Replay::kLongestBattleSteps)
            return ScriptResult::error("replay.seek: \"" + printable(l.args[0]) + "\" is not a step");
        // A step past this replay's end is clamped to it; going back reloads the scene and replays
        // from the start.
        system->seek(step);
        return ScriptResult::ok();
    });
}

}  // namespace cf
