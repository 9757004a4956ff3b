/*
 * Registers the script commands that log the battle's state hash and start a replay from a file.
 * Watching goes through reading, parseReplay and ReplaySystem::watch in turn, and the first step
 * that fails ends the command with its own error.
 */
#include "game/replay/ReplayScriptCommands.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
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
        // Binary mode keeps the line breaks as stored, since the checksum in parseReplay covers
        // the exact bytes.
        std::ifstream in(l.args[0], std::ios::binary);
        if (!in) return ScriptResult::error("cannot read " + l.args[0]);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        auto replay = parseReplay(ss.str(), error);
        // A bad file is reported before the replay system is even looked up.
        if (!replay) return ScriptResult::error("replay " + l.args[0] + ": " + error);
        ReplaySystem* system = ReplaySystem::find(r.engine());
        if (!system) return ScriptResult::error("no replay system");
        if (!system->watch(*replay, &error)) return ScriptResult::error("replay " + l.args[0] + ": " + error);
        return ScriptResult::ok();
    });
}

}  // namespace cf
