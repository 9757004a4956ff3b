// clashfield: the game in a window. A frame is a pipeline of two threads: the
// main thread (the window, the GL context, SDL's events) takes the window's
// events, starts the engine's frame on the simulation thread (the fixed steps
// its real time is worth, which feed on those events), draws and presents the
// frame collected last time meanwhile, waits for the steps, and then, with the
// engine quiet, collects the next frame's picture from it. The steps' own uses
// of GL and of the system clipboard are handed to the main thread while it waits.
#include "app/game/GameMain.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "app/InstallPaths.h"
#include "app/SoundClips.h"
#include "app/game/FrameReport.h"
#include "app/game/GameMeshes.h"
#include "app/game/GameView.h"
#include "app/game/MainThreadServices.h"
#include "app/game/ScreenshotCommand.h"
#include "app/game/SimulationThread.h"
#include "app/trials/Odds.h"
#include "engine/assets/Content.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/SqlitePreferences.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "platform/gl/GlRenderer.h"
#include "engine/scene/ClipboardSystem.h"
#include "platform/sdl/GlWindow.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlInput.h"

namespace cf {

namespace {

using Clock = std::chrono::steady_clock;

void usage() {
    std::fprintf(stderr,
                 "usage: clashfield [options] [FILE.cfr]\n"
                 "  FILE.cfr           play this replay file once the game is in\n"
                 "  --content DIR      content folder (default: %s)\n"
                 "  --scene NAME|INDEX scene to start in (default: build index 0)\n"
                 "  --script FILE      run a game script in the window with a fixed frame time;\n"
                 "                     exit 0 passed, 1 an expectation failed, 2 error\n"
                 "  --frame-time S     the script's fixed frame time in seconds (default 1/60)\n"
                 "  --real-time        the script's frames last the real time they took, as a player's do\n"
                 "                     (capped at 1 s; for measuring game time per wall second)\n"
                 "  --frames N         quit after N frames (default: when the window closes)\n"
                 "  --size WxH         window size (default 1280x720)\n"
                 "  --fullscreen       start fullscreen (F11 switches)\n"
                 "  --prefs FILE       preferences file (default: $CLASHFIELD_PREFS or the data folder)\n"
                 "  --memory-prefs     keep preferences in memory only\n"
                 "  --log FILE         append log lines to FILE (default: <data folder>/logs/clashfield.log)\n"
                 "  --report-startup   print the time from process start to the first frame shown\n"
                 "  --report-frames N  at exit, print the frame times of the last N frames shown\n"
                 "  --render-scale S   draw the scene at S times the window's size (0.25..1, default 1)\n"
                 "  --dev              developers' keys on (A: the video money without a video)\n",
                 defaultContentFolder().c_str());
}

// Seconds since the process was started by the kernel; negative when unknown.
// Counting from main() alone would leave out loading the program and its libraries.
double secondsSinceProcessStart() {
#ifdef __linux__
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22 (starttime, in clock ticks after boot) follows the command name, which may hold spaces.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    // Skipping the bracket and the space after it makes field 3 the first word read, which is why
    // the count below starts at 3.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i != 22) continue;
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        // Ticks become seconds: at 100 ticks a second, a start time of 12345 is 123.45 s after
        // boot.
        const double started = std::strtod(field.c_str(), nullptr) / double(sysconf(_SC_CLK_TCK));
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - started;
    }
#endif
    return -1.0;
}

bool parseSize(const std::string& s, int& w, int& h) {
    // Both numbers must be read and lie in 1..16384: "1280x720" gives 1280 and 720, while "1280"
    // yields one number and is refused.
    return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

struct Options {
    std::string content = defaultContentFolder();
    std::string scene, script, prefsPath, logPath;
    std::string replay;  // a replay file to play, handed to the game as a dropped file
    double frameTime = 1.0 / 60.0;
    long frames = 0;
    long reportFrames = 0;
    float renderScale = 1.f;
    int width = 1280, height = 720;
    bool fullscreen = false, memoryPrefs = false, reportStartup = false, dev = false, realTime = false;
    bool sizeGiven = false, renderScaleGiven = false;  // these flags hold over the stored settings for the run
};

// Returns -1 to go on, otherwise the exit status.
int parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool takesValue = a == "--content" || a == "--scene" || a == "--script" || a == "--frame-time" ||
                                a == "--frames" || a == "--size" || a == "--prefs" || a == "--log" ||
                                a == "--report-frames" || a == "--render-scale";
        if (takesValue && i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", a.c_str());
            return 2;
        }
        const char* v = takesValue ? argv[++i] : nullptr;
        if (a == "--content") o.content = v;
        else if (a == "--scene") o.scene = v;
        else if (a == "--script") o.script = v;
        else if (a == "--frame-time") {
            const auto t = numberArg(v, 0.0, 1.0);
            if (!t || *t <= 0.0) {
                std::fprintf(stderr, "--frame-time must be in (0, 1], got \"%s\"\n", v);
                return 2;
            }
            o.frameTime = *t;
        } else if (a == "--frames") {
            const auto n = integerArg(v, 0, std::numeric_limits<long>::max());
            if (!n) {
                std::fprintf(stderr, "--frames must be 0 or more, got \"%s\"\n", v);
                return 2;
            }
            o.frames = static_cast<long>(*n);
        }
        else if (a == "--size") {
            o.sizeGiven = true;
            if (!parseSize(v, o.width, o.height)) {
                std::fprintf(stderr, "--size wants WIDTHxHEIGHT, got %s\n", v);
                return 2;
            }
        } else if (a == "--prefs") o.prefsPath = v;
        else if (a == "--log") o.logPath = v;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--memory-prefs") o.memoryPrefs = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--real-time") o.realTime = true;
        else if (a == "--report-startup") o.reportStartup = true;
        else if (a == "--report-frames") {
            const auto n = integerArg(v, 0, std::numeric_limits<long>::max());
            if (!n) {
                std::fprintf(stderr, "--report-frames must be 0 or more, got \"%s\"\n", v);
                return 2;
            }
            o.reportFrames = static_cast<long>(*n);
        } else if (a == "--render-scale") {
            const auto t = numberArg(v, 0.25, 1.0);
            if (!t) {
                std::fprintf(stderr, "--render-scale must be in [0.25, 1], got \"%s\"\n", v);
                return 2;
            }
            o.renderScale = static_cast<float>(*t);
            o.renderScaleGiven = true;
        }
        else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (!a.starts_with("-") && a.ends_with(".cfr") && o.replay.empty()) {
            o.replay = a;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    return -1;
}

}  // namespace

int gameMain(int argc, char** argv) {
    const Clock::time_point mainStart = Clock::now();
    const double beforeMain = std::max(secondsSinceProcessStart(), 0.0);
    Options opt;
    if (int rc = parse(argc, argv, opt); rc >= 0) return rc;

    std::optional<std::string> scriptText;
    if (!opt.script.empty()) {
        std::string error;
        scriptText = readRegularFile(opt.script, error);
        if (!scriptText) {
            std::fprintf(stderr, "cannot read script %s: %s\n", opt.script.c_str(), error.c_str());
            return 2;
        }
    }

    // A script run reports on standard output with frame numbers, as the simulator does.
    auto capture = std::make_shared<CaptureSink>();
    Log::addSink(capture);
    if (scriptText) Log::addSink(std::make_shared<StreamSink>(StreamSink::Target::StdOut, true));
    else Log::addSink(std::make_shared<StreamSink>(StreamSink::Target::StdErr, false));
    if (opt.logPath.empty() && ensureFolder(dataFolder() + "/logs")) opt.logPath = dataFolder() + "/logs/clashfield.log";
    if (!opt.logPath.empty()) Log::addSink(std::make_shared<FileSink>(opt.logPath));

    GlWindowOptions wo;
    wo.width = opt.width;
    wo.height = opt.height;
    wo.vsync = true;
    // Milestones of the start-up, for --report-startup.
    auto sinceMain = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - mainStart).count(); };
    std::unique_ptr<GlWindow> window = GlWindow::create(wo);
    const double windowReady = sinceMain();
    if (!window) {
        std::fprintf(stderr, "clashfield: no window with OpenGL 3.3 could be opened (see the line above); "
                             "clashfield-sim runs the game without one\n");
        return 2;
    }
    // Declared after the window, so its GL objects go while the context is still there.
    std::unique_ptr<GameView> view = GameView::create(makeGameMeshes());
    if (!view) {
        std::fprintf(stderr, "clashfield: the OpenGL renderer could not start (see the line above)\n");
        return 2;
    }
    view->renderer().setRenderScale(opt.renderScale);
    const double rendererReady = sinceMain();
    double contentReady = 0.0;

    registerAllComponents();
    int rc = 0;
    {
        // Before the engine, so that it outlives every use the engine's objects make of it.
        SimulationThread simulation;
        MainThreadRenderer forwardedRenderer(view->renderer(), simulation);
        Engine engine;
        SdlAudioOptions audio;
        audio.baseFolder = opt.content;
        installSystems(engine, createSdlAudioBackend(audio));
        allowDevKeys(engine, opt.dev);
        if (ensureFolder(dataFolder() + "/navmesh")) keepNavMeshesIn(dataFolder() + "/navmesh");
        RenderService::install(engine).setRenderer(&forwardedRenderer);
        if (opt.memoryPrefs) engine.setPrefs(std::make_shared<MemoryPreferences>());
        else engine.setPrefs(openSqlitePreferences(opt.prefsPath.empty() ? defaultPreferencesPath() : opt.prefsPath));
        SdlInput input(engine, *window);
        ClipboardSystem::of(engine).setBackend(
            std::make_shared<MainThreadClipboard>(std::make_shared<SdlClipboard>(), simulation));
        // The player's display settings: applied now (where no flag says otherwise for this run)
        // and again whenever the settings screen changes one; F11 is stored like the screen's switch.
        DisplaySettings& display = DisplaySettings::of(engine);
        double framePeriod = 1.0 / 60.0;
        auto applyDisplay = [&](bool starting) {
            // Fullscreen first: leaving it gives the window its old size back, which the chosen size then replaces.
            input.setFullscreen(display.fullscreen() || (starting && opt.fullscreen));
            if (!(starting && opt.sizeGiven)) window->setSize(display.windowSizePixels().width, display.windowSizePixels().height);
            if (!(starting && opt.renderScaleGiven)) view->renderer().setRenderScale(display.renderScale());
            view->renderer().setShadows(display.shadows());
            view->renderer().setLodDistance(display.lodDistance());
            window->setVsync(display.frameCap() == 0);
            // vsync alone does not hold every driver to the display's rate: the loop paces itself too.
            framePeriod = 1.0 / (display.frameCap() == 0 ? 60.0 : double(display.frameCap()));
        };
        applyDisplay(true);
        // A change made in a step (the settings screen) waits for the steps to finish: the
        // window and the renderer belong to the main thread.
        bool displayChanged = false;
        display.onChanged.subscribe([&] {
            if (simulation.onMainThread()) applyDisplay(false);
            else displayChanged = true;
        });
        auto applyChangedDisplay = [&] {
            if (!displayChanged) return;
            displayChanged = false;
            applyDisplay(false);
        };

        Content assets(engine, opt.content);
        if (!assets.install()) return 2;
        loadSoundClips(engine, assets, defaultSoundFolder());
        installHost(engine, true, assets.jsonAsset("DesktopHost"));
        // The battle screen's odds play their copies of the battle on worker threads, leaving the window a
        // core, and in the background: the window's own threads (the software rasteriser's among them) come first.
        engine.addSystem<OddsService>(std::make_unique<TrialsOdds>(opt.content, TrialsOdds::defaultThreads(), true));
        // Quit on a computer ends the program once the game has sent its exit notification;
        // every preference is already on disk, so leaving after this frame loses nothing.
        bool exitAsked = false;
        onDesktopExit(engine, [&exitAsked] {
            Log::info("desktop host: the game asked to be left; closing");
            exitAsked = true;
        });

        long frameCount = 0;
        std::optional<FrameReport> frameReport;
        if (opt.reportFrames > 0) frameReport.emplace(opt.reportFrames);
        Clock::time_point lastShown = Clock::now(), shownAt = lastShown;
        double lastCpuMs = 0.0, drawMs = 0.0;
        RenderStats shownStats;
        // When a frame's picture was collected (the engine's game time) and how long that took.
        struct Collection {
            double gameSeconds = 0.0, ms = 0.0;
        };
        Collection shownCollection, nextCollection;
        // Draws the collected frame; reads nothing of the engine, which may be running its steps.
        auto present = [&] {
            const Clock::time_point drawStart = Clock::now();
            view->drawCollected(window->drawableWidth(), window->drawableHeight());
            shownStats = view->renderer().lastStats();
            window->swapBuffers();
            shownAt = Clock::now();
            drawMs = std::chrono::duration<double, std::milli>(shownAt - drawStart).count();
            if (++frameCount == 1 && opt.reportStartup) {
                const double shown = sinceMain();
                std::printf("startup: first frame shown %.1f ms after the process started (%.1f ms after main: "
                            "window %.1f, renderer %.1f, engine and scene %.1f, first frame %.1f)\n",
                            beforeMain * 1000.0 + shown, shown, windowReady, rendererReady - windowReady,
                            contentReady - rendererReady, shown - contentReady);
                std::fflush(stdout);
            }
        };
        // The frame shown last, for --report-frames, once its steps are done.
        auto report = [&](double waitMs) {
            if (!frameReport) return;
            timespec cpu{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
            const double cpuMs = double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) * 1e-6;
            if (frameCount > 1)
                frameReport->add(std::chrono::duration<double, std::milli>(shownAt - lastShown).count(), drawMs,
                                 cpuMs - lastCpuMs, shownStats, shownCollection.gameSeconds, shownCollection.ms, waitMs);
            lastShown = shownAt;
            lastCpuMs = cpuMs;
        };

        ScriptRunner runner(engine, capture, opt.frameTime);
        addScriptCommands(runner);
        addScreenshotCommand(runner, [&](std::string&) -> GameView* {
            window->makeCurrent();
            return view.get();
        });
        if (!opt.scene.empty() || !scriptText) {
            if (int r = runner.runText("scene \"" + (opt.scene.empty() ? std::string("0") : opt.scene) + "\""); r != 0)
                return r;
        }
        contentReady = sinceMain();
        // The same road as a file dropped onto the window: the game decides what to do with it.
        if (!opt.replay.empty()) InputSystem::install(engine).input().dropFile(opt.replay);

        // Takes the next frame's picture; on whichever thread has the engine, while no step runs.
        auto collect = [&](Collection& into, int width, int height) {
            const Clock::time_point start = Clock::now();
            view->collect(engine, width, height);
            into.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            into.gameSeconds = engine.time().time();
        };
        bool collected = false;
        auto frame = [&](double dt) {
            if (!collected) {  // the first frame shows the scene as it starts
                collect(shownCollection, window->drawableWidth(), window->drawableHeight());
                view->swapCollected();
                collected = true;
            }
            input.pump();
            const int width = window->drawableWidth(), height = window->drawableHeight();
            simulation.start([&, dt, width, height] {
                engine.frame(dt);
                collect(nextCollection, width, height);
            });
            present();
            const Clock::time_point waitStart = Clock::now();
            simulation.wait();
            const double waitMs = std::chrono::duration<double, std::milli>(Clock::now() - waitStart).count();
            view->swapCollected();
            report(waitMs);
            shownCollection = nextCollection;
            // Lines logged on this thread carry the step the engine has reached, as the steps' own do.
            Log::setFrame(engine.time().frameCount());
            applyChangedDisplay();
            if (input.fullscreen() != display.fullscreen()) display.setFullscreen(input.fullscreen());  // F11
        };

        if (scriptText) {
            Clock::time_point lastFrame = Clock::now();
            runner.setFrameFunction([&](double dt) {
                const Clock::time_point now = Clock::now();
                if (opt.realTime && frameCount > 0)
                    dt = std::clamp(std::chrono::duration<double>(now - lastFrame).count(), 0.0, 1.0);
                lastFrame = now;
                frame(dt);
                if (exitAsked) runner.stop();
            });
            rc = runner.runText(*scriptText);
        } else {
            // vsync does not hold every driver to the display's rate (Xvfb runs
            // hundreds of frames a second), so the loop keeps its own pace.
            auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(framePeriod));
            Clock::time_point last = Clock::now(), next = last + period;
            while (!input.quitRequested() && !exitAsked && (opt.frames == 0 || frameCount < opt.frames)) {
                const Clock::time_point now = Clock::now();
                // The engine turns the frame's real time into fixed steps and caps them, so a
                // long stall (a dragged window, a debugger) slows the game instead of piling up.
                const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 1.0);
                last = now;
                frame(frameCount == 0 ? 1.0 / 60.0 : dt);
                period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(framePeriod));
                std::this_thread::sleep_until(next);
                next += period;
                if (next < Clock::now()) next = Clock::now() + period;  // fell behind: do not race to catch up
            }
        }
        if (frameReport) {
            std::printf("%s\n", frameReport->summary().c_str());
            std::fflush(stdout);
        }
    }
    return rc;
}

}  // namespace cf
