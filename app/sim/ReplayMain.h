#pragma once
// clashfield-sim --replay FILE: plays a recorded battle headless and prints its outcome
// and state hash.
#include <functional>
#include <string>

namespace cf {

class Engine;
class ReplaySystem;

/// True when the command line asks for a replay (--replay).
bool isReplayCommand(int argc, char** argv);
/// Exit status: 0 the battle ended as recorded, 1 it ended otherwise (or not at all),
/// 2 the file is unreadable, damaged, of another version or names content that does not exist.
int replayMain(int argc, char** argv, const std::string& defaultContent, const std::function<void()>& registerComponents);
/// Prints "hash STEP HASH" (the battle state hash of `engine`) after every `every` steps
/// `replays` counts; nothing when `every` is 0.
void printStateHashEvery(Engine& engine, ReplaySystem& replays, long every);

}  // namespace cf
