/*
 * Turns a command line into one run of a recorded battle and reduces the result to an exit status.
 * The options are checked and the recording is read and parsed before an engine exists, so bad
 * input ends the run early. After that the order is fixed: components, systems, preferences,
 * content, the battle scene, then the replay handed to ReplaySystem. Control then takes one of two
 * roads: seek to a single step and print its hash, or play on until ReplaySystem reports a result.
 * Both advance the battle one frame at a time through the ScriptRunner and look at the state
 * through ReplaySystem's step observer.
 */
#include "app/sim/ReplayMain.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "game/replay/ReplayControls.h"
#include "game/replay/ReplaySystem.h"
#include "game/replay/StateHash.h"

namespace cf {

namespace {

void replayUsage() {
    std::fprintf(stderr,
                 "usage: clashfield-sim --replay FILE [--frame-time S] [--speed X] [--hash-every N] [--to STEP]\n"
                 "                            [--content DIR] [--log FILE]\n"
                 "  --replay FILE    play a recorded battle (the game keeps the last 20 in <data folder>/replays)\n"
                 "                   and print its outcome and state hash; exit 0 as recorded, 1 otherwise,\n"
                 "                   2 for a damaged file, another format version or content that does not exist\n"
                 "  --frame-time S   frame time of the run (default 1/60; the steps stay 1/60 s)\n"
                 "  --speed X        battle speed during the fight: 0.5, 1, 2 or 4 (default 1)\n"
                 "  --hash-every N   also print the state hash after every N steps\n"
                 "  --to STEP        jump to the end of step STEP (as the viewer's seek bar does), print\n"
                 "                   \"hash STEP HASH\" there and stop\n");
}

}  // namespace

// Installs an observer that hashes the engine's state on steps divisible by `every`: with 100,
// steps 100, 200 and so on. The early return also keeps zero out of the modulo and leaves an
// observer set earlier in place. The lambda holds `engine` by reference, so the engine must live
// as long as the observer can be called.
void printStateHashEvery(Engine& engine, ReplaySystem& replays, long every) {
    if (every <= 0) return;
    replays.setStepObserver([&engine, every](std::int64_t step) {
        if (step % every == 0)
            std::printf("hash %lld %s\n", static_cast<long long>(step), hashText(battleStateHash(engine)).c_str());
    });
}

// Compares whole arguments at any position after the program name, so "--replay=x" does not count.
bool isReplayCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--replay")) return true;
    return false;
}

int replayMain(int argc, char** argv, const std::string& defaultContent, const std::function<void()>& registerComponents) {
    std::string file, content = defaultContent, logPath;
    double frameTime = 1.0 / 60.0, speed = 1.0;
    long hashEvery = 0;
    // 0 stands for "no --to given"; the option itself takes values from 1, so the two cannot be
    // confused.
    std::int64_t to = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool takesValue = a == "--replay" || a == "--frame-time" || a == "--speed" || a == "--hash-every" || a == "--to" ||
                                a == "--content" || a == "--log";
        if (a == "--help" || a == "-h") {
            replayUsage();
            return 0;
        }
        if (!takesValue) {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            replayUsage();
            return 2;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", a.c_str());
            return 2;
        }
        // Steps over the value here, so the loop's own increment lands on the next option. When an
        // option is repeated, the last value stands.
        const char* v = argv[++i];
        // Numbers must be whole words of their kind: "abc" or "nan" is an error, never a 0.
        bool valueOk = true;
        if (a == "--replay") file = v;
        else if (a == "--frame-time") {
            const auto t = numberArg(v, 0.0, 1.0);
            valueOk = t.has_value();
            if (t) frameTime = *t;
        } else if (a == "--speed") {
            const auto t = numberArg(v, 0.0, 4.0);
            valueOk = t.has_value();
            if (t) speed = *t;
        } else if (a == "--hash-every") {
            // The upper bound is LONG_MAX so that the cast to long below loses nothing.
            const auto n = integerArg(v, 0, LONG_MAX);
            valueOk = n.has_value();
            if (n) hashEvery = static_cast<long>(*n);
        }
        else if (a == "--to") {
            // Bounded here by the longest battle a replay may have; the end of this particular
            // recording is known only after parsing and is checked further down.
            const auto n = integerArg(v, 1, Replay::kLongestBattleSteps);
            valueOk = n.has_value();
            if (n) to = *n;
        }
        else if (a == "--content") content = v;
        else if (a == "--log") logPath = v;
        if (!valueOk) {
            std::fprintf(stderr, "%s: \"%s\" is not a value it takes\n", a.c_str(), v);
            return 2;
        }
    }
    // The range given to numberArg starts at 0, so this check is what keeps a frame time of 0 out.
    if (!(frameTime > 0.0 && frameTime <= 1.0)) {
        std::fprintf(stderr, "--frame-time must be in (0, 1]\n");
        return 2;
    }
    // The range check above lets 3 or 0.7 through; they stop here. Exact comparison works because
    // all four speeds have exact binary forms.
    if (speed != 0.5 && speed != 1.0 && speed != 2.0 && speed != 4.0) {
        std::fprintf(stderr, "--speed must be 0.5, 1, 2 or 4\n");
        return 2;
    }

    // Outside input: a regular file of a bounded size, and quoted back with its odd bytes escaped.
    const std::string shown = printable(file);
    std::string error;
    const std::optional<std::string> text = readRegularFile(file, error, Replay::kMaxFileBytes);
    if (!text) {
        std::fprintf(stderr, "replay %s: %s\n", shown.c_str(), error.c_str());
        return 2;
    }
    std::optional<Replay> replay = parseReplay(*text, error);
    if (!replay) {
        std::fprintf(stderr, "replay %s: %s\n", shown.c_str(), error.c_str());
        return 2;
    }

    // One sink is shared by Log and the runner below, so the runner works on the same captured
    // lines that the engine logs.
    auto capture = std::make_shared<CaptureSink>();
    Log::addSink(capture);
    if (!logPath.empty()) Log::addSink(std::make_shared<FileSink>(logPath));
    // Must run before the content is installed and a scene is loaded, since content may name these
    // component types.
    registerComponents();
    Engine engine;
    installSystems(engine);
    engine.setPrefs(std::make_shared<MemoryPreferences>());  // a replay changes no store
    Content assets(engine, content);
    if (!assets.install()) return 2;
    installHost(engine, false);
    ReplaySystem& replays = ReplaySystem::install(engine);
    replays.setFolder("");
    replays.setViewerSpeed(speed);

    ScriptRunner runner(engine, capture, frameTime);
    addScriptCommands(runner);
    // The battle scene first, so the replay's troops and mission are checked against its content.
    if (runner.runText("scene Battle\nframes 1") != 0) {
        std::fprintf(stderr, "replay %s: the battle scene does not load\n", shown.c_str());
        return 2;
    }
    if (!replays.watch(*replay, &error)) {
        std::fprintf(stderr, "replay %s: %s\n", shown.c_str(), error.c_str());
        return 2;
    }
    // The end step itself is allowed: for a recording that ends at step 3000, 3000 passes and 3001
    // is refused.
    if (to > replay->endStep) {
        std::fprintf(stderr, "replay %s: --to %lld lies beyond the battle's end at step %lld\n", shown.c_str(),
                     static_cast<long long>(to), static_cast<long long>(replay->endStep));
        return 2;
    }
    // This road always returns, so a --hash-every given along with --to prints nothing.
    if (to > 0) {
        // The state at the end of step `to` is seen as step to + 1 begins.
        std::optional<std::uint64_t> at;
        // Set before the seek so that the wanted step cannot go by unseen. `!at` keeps the first
        // hash if the step is reported again.
        replays.setStepObserver([&](std::int64_t step) {
            if (step == to && !at) at = battleStateHash(engine);
        });
        runner.runFrames(1);  // the load
        replays.seek(to);
        // Stops as soon as the observer has filled `at`; the cap of 1000 frames keeps a seek that
        // never gets there from hanging the run.
        for (int i = 0; i < 1000 && !at; ++i) runner.runFrames(1);
        if (!at) {
            std::printf("replay: step %lld was not reached\n", static_cast<long long>(to));
            return 1;
        }
        std::printf("hash %lld %s\n", static_cast<long long>(to), hashText(*at).c_str());
        return 0;
    }
    // Comes before the first frame so that the earliest steps are observed too.
    printStateHashEvery(engine, replays, hashEvery);
    // A replay that has not ended some seconds after its recorded end never will.
    const std::int64_t limit = replay->endStep + 600;
    runner.runFrames(1);  // the load
    while (!replays.playbackResult() && replays.battleStep() <= limit) runner.runFrames(1);
    const auto& result = replays.playbackResult();
    // Empty here means that the loop above ran past the limit, which counts as a run that differs
    // from the recording.
    if (!result) {
        std::printf("replay: not ended by step %lld (the recording ended %s at step %lld)\n", static_cast<long long>(limit),
                    replay->outcome.c_str(), static_cast<long long>(replay->endStep));
        return 1;
    }
    // On a mismatch the recorded outcome, step and hash follow the played ones. That text is a
    // temporary string whose c_str() stays valid until the printf call is complete; moving it into
    // a pointer variable beforehand would leave the pointer dangling.
    std::printf("replay: %s at step %lld, state hash %s%s\n", result->outcome.c_str(), static_cast<long long>(result->step),
                hashText(result->hash).c_str(),
                result->matches ? ", as recorded"
                                : (", the recording: " + replay->outcome + " at step " + std::to_string(replay->endStep) +
                                   ", state hash " + hashText(replay->hash))
                                      .c_str());
    return result->matches ? 0 : 1;
}

}  // namespace cf
