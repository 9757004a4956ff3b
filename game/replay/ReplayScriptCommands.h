#pragma once
namespace cf {
class ScriptRunner;
/// Adds `hash` (logs "state hash HEX" of the battle) and `replay.watch FILE` (plays a replay file).
void addReplayScriptCommands(ScriptRunner& runner);
}  // namespace cf
