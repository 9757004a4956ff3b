// clashfield-sim: runs scenes and game scripts headless with a fixed frame time.
#include "app/sim/SimMain.h"

#include "app/sim/Balance.h"
#include "app/sim/ReplayMain.h"
#include "app/sim/Soak.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "engine/assets/Content.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/SqlitePreferences.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "app/InstallPaths.h"
#include "app/SoundClips.h"

namespace cf {

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: clashfield-sim [options] [--script FILE]\n"
                 "  --content DIR      content folder (default: %s)\n"
                 "  --script FILE      run a game script; exit 0 passed, 1 an expectation failed, 2 error\n"
                 "  --scene NAME|INDEX load this scene first (default: build index 0 when no script)\n"
                 "  --frames N         without a script: frames to run (default 600)\n"
                 "  --frame-time S     fixed frame time in seconds (default 1/60)\n"
                 "  --prefs FILE       preferences file (default: $CLASHFIELD_PREFS or the data folder)\n"
                 "  --memory-prefs     keep preferences in memory only\n"
                 "  --log FILE         append log lines to FILE (default: <data folder>/logs/clashfield-sim.log)\n"
                 "  --quiet            do not echo log lines to standard output\n"
                 "  --replay FILE      play a recorded battle (clashfield-sim --replay --help for more)\n"
                 "  --mission N --army FILE, --balance: one mission battle, or the balance report\n"
                 "                     (clashfield-sim --balance --help for their options)\n"
                 "  --soak N           N battles in one process through every way back, watching memory\n"
                 "                     (clashfield-sim --soak 1 --help for its options)\n",
                 defaultContentFolder().c_str());
}

}  // namespace

// Hands over to a special mode if one is asked for; otherwise parses the options, builds the
// engine and runs a scene, a script or both. Options are only collected in the loop and take
// effect afterwards, so their order on the command line does not matter, except that the last of a
// repeated option wins.
int simMain(int argc, char** argv, const std::function<void()>& registerComponents,
            const std::function<void(ScriptRunner&)>& addCommands) {
    std::string content = defaultContentFolder();
    // The three modes have options of their own and get the untouched command line. They must be
    // tested before the loop below, which would refuse "--replay" as unknown. The first match
    // wins: with both --replay and --soak, the replay runs.
    if (isReplayCommand(argc, argv)) return replayMain(argc, argv, content, registerComponents);
    if (isBattleCommand(argc, argv)) return battleMain(argc, argv, content, registerComponents);
    if (isSoakCommand(argc, argv)) return soakMain(argc, argv, content, registerComponents);
    std::string script, scene, prefsPath, logPath;
    long frames = 600;
    double frameTime = 1.0 / 60.0;
    bool memoryPrefs = false, quiet = false;

    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Returns the word after the current option and moves `i` onto it, so the loop goes on
        // behind it: for "--frames 300" with `i` at 3, it returns argv[4] and leaves `i` at 4. A
        // lambda cannot return from simMain, hence std::exit; no engine has been built at this
        // point.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs %s\n", a.c_str(), what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--content") content = value("a folder");
        else if (a == "--script") script = value("a file");
        else if (a == "--scene") scene = value("a scene");
        else if (a == "--frames") {
            const char* v = value("a count");
            // 0 is allowed and loads the scene without running further frames. The upper bound is
            // the largest long, so the cast below is lossless.
            const auto n = integerArg(v, 0, std::numeric_limits<long>::max());
            if (!n) {
                std::fprintf(stderr, "--frames needs a count of 0 or more, got \"%s\"\n", v);
                return 2;
            }
            frames = static_cast<long>(*n);
        } else if (a == "--frame-time") {
            const char* v = value("seconds");
            const auto t = numberArg(v, 0.0, 1.0);
            // 0 is the lower bound passed to numberArg, so it needs its own test; a value of 1 is
            // still accepted.
            if (!t || *t <= 0.0) {
                std::fprintf(stderr, "--frame-time must be in (0, 1], got \"%s\"\n", v);
                return 2;
            }
            frameTime = *t;
        }
        else if (a == "--prefs") prefsPath = value("a file");
        else if (a == "--memory-prefs") memoryPrefs = true;
        else if (a == "--log") logPath = value("a file");
        else if (a == "--quiet") quiet = true;
        else if (a == "--help" || a == "-h") { usage(); return 0; }
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    auto capture = std::make_shared<CaptureSink>();
    Log::addSink(capture);
    if (!quiet) Log::addSink(std::make_shared<StreamSink>(StreamSink::Target::StdOut, true));
    // Tried only without --log. If the folder cannot be made, logPath stays empty and the run goes
    // on without a log file.
    if (logPath.empty() && ensureFolder(dataFolder() + "/logs")) logPath = dataFolder() + "/logs/clashfield-sim.log";
    if (!logPath.empty()) Log::addSink(std::make_shared<FileSink>(logPath));

    // Component types have to be registered before content that names them is installed.
    registerComponents();
    Engine engine;
    installSystems(engine);
    // --memory-prefs takes precedence: a --prefs file given with it is not opened.
    if (memoryPrefs) engine.setPrefs(std::make_shared<MemoryPreferences>());
    else engine.setPrefs(openSqlitePreferences(prefsPath.empty() ? defaultPreferencesPath() : prefsPath));

    Content assets(engine, content);
    if (!assets.install()) return 2;
    loadSoundClips(engine, assets, defaultSoundFolder());
    installHost(engine, false);

    ScriptRunner runner(engine, capture, frameTime);
    addScriptCommands(runner);
    // The default argument is an empty function, and calling one throws, hence the test. Added
    // before the first runText, so the extra commands are there for the whole script.
    if (addCommands) addCommands(runner);
    // Runs ahead of the script or the frames. A failure ends the run with the runner's own status,
    // and the script is not started.
    if (!scene.empty()) {
        int rc = runner.runText("scene \"" + scene + "\"");
        if (rc != 0) return rc;
    }
    // Without a script, scene 0 is loaded unless --scene already loaded one. With a script and no
    // --scene, nothing is loaded beforehand, and --frames is not used.
    if (script.empty()) {
        if (scene.empty() && runner.runText("scene 0") != 0) return 2;
        runner.runFrames(frames);
        return 0;
    }
    std::string error;
    const std::optional<std::string> text = readRegularFile(script, error);
    if (!text) {
        std::fprintf(stderr, "cannot read script %s: %s\n", script.c_str(), error.c_str());
        return 2;
    }
    // The runner's result becomes the exit status directly, so the statuses listed in the usage
    // text depend on what runText returns.
    return runner.runText(*text);
}

}  // namespace cf
