// What a screenshot costs the frame it is taken in, on what a player meets:
// the shipped battle scene drawn by the OpenGL renderer (software Mesa here).
// For each format a 3840 × 2160 capture frame is timed against a frame
// without one, as a ratio, beside the bound the capture must stay within (the
// frame plus a 4K render plus two read-backs; encoding and writing happen on
// the writer thread). Then "v" is held for 60 frames and the process's peak
// memory growth is printed with how many pictures were written and skipped.
//
//   screenshot_bench [--frames N] [--out DIR]
// Needs an OpenGL 3.3 context: a display, or SDL_VIDEODRIVER=offscreen.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/EngineSetup.h"
#include "app/game/GameMeshes.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "game/camera/PhotoTaking.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/GlWindow.h"

using namespace cf;

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Resident memory now, in kB (VmRSS of /proc/self/status).
long rssKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Samples the resident memory every 2 ms on a thread of its own and keeps the highest.
struct PeakSampler {
    std::atomic<bool> stop{false};
    std::atomic<long> peak{0};
    std::thread thread{[this] {
        while (!stop) {
            peak = std::max(peak.load(), rssKb());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }};
    long finish() {
        stop = true;
        thread.join();
        return peak;
    }
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 5;
    std::string out = (std::filesystem::temp_directory_path() / "clashfield-screenshot-bench").string();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--frames") frames = std::max(3, std::atoi(argv[i + 1]));
        else if (a == "--out") out = argv[i + 1];
    }
    std::filesystem::remove_all(out);

    GlWindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    auto window = GlWindow::create(wo);
    if (!window) {
        std::fprintf(stderr, "screenshot_bench: no OpenGL 3.3 context\n");
        return 2;
    }
    auto renderer = GlRenderer::create(makeGameMeshes());
    if (!renderer) return 2;

    registerAllComponents();
    Engine engine;
    installSystems(engine);
    RenderService::install(engine).setRenderer(renderer.get());
    Content content(engine, CLASHFIELD_SOURCE_DIR "/content");
    if (!content.install()) return 2;
    engine.prefs().setInt("missions", 1);
    engine.scenes().loadScene("Battle");
    engine.endOfFrame();
    Camera* camera = Camera::main(engine);
    PhotoTaking* photo = camera ? camera->gameObject().getComponent<PhotoTaking>() : nullptr;
    if (!photo) {
        std::fprintf(stderr, "screenshot_bench: the battle camera has no PhotoTaking\n");
        return 2;
    }
    Input& input = InputSystem::install(engine).input();

    // One frame as the game runs it: the engine's frame, then the window's picture, finished.
    auto frame = [&] {
        const auto t = Clock::now();
        engine.frame(1.0 / 60.0);
        renderer->renderToScreen(*camera, 1280, 720);
        renderer->finish();
        return msSince(t);
    };
    for (int i = 0; i < 5; ++i) frame();  // warm up: meshes uploaded, shaders built

    std::vector<double> plain;
    for (int i = 0; i < frames; ++i) plain.push_back(frame());
    const double plainMs = median(plain);

    // The parts of the bound: a 4K render and one read-back.
    auto target = renderer->createTarget(3840, 2160);
    std::vector<double> render4k, readback;
    for (int i = 0; i < frames; ++i) {
        auto t = Clock::now();
        renderer->render(*camera, *target);
        renderer->finish();
        render4k.push_back(msSince(t));
        t = Clock::now();
        RgbImage img = renderer->readPixels(*target);
        readback.push_back(msSince(t));
    }
    const double boundMs = plainMs + median(render4k) + 2.0 * median(readback);
    std::printf("frame without capture %.1f ms; 4K render %.1f ms, read-back %.1f ms; bound %.1f ms (x%.2f)\n",
                plainMs, median(render4k), median(readback), boundMs, boundMs / plainMs);

    const struct {
        PhotoTaking::Format format;
        const char* name;
    } formats[] = {{PhotoTaking::Format::RAW, "RAW"}, {PhotoTaking::Format::JPG, "JPG"},
                   {PhotoTaking::Format::PNG, "PNG"}, {PhotoTaking::Format::PPM, "PPM"}};
    for (const auto& f : formats) {
        photo->format = f.format;
        photo->folder = out + "/" + f.name;
        std::filesystem::create_directories(photo->folder);
        photo->counter = 0;
        std::vector<double> capture;
        for (int i = 0; i < frames; ++i) {
            if (photo->writer()) photo->writer()->flush();  // each timed frame really captures
            photo->CaptureScreenshot();
            capture.push_back(frame());
        }
        if (photo->writer()) photo->writer()->flush();
        const double ms = median(capture);
        std::printf("%s: capture frame %.1f ms = x%.2f of a plain frame (%s the bound)\n", f.name, ms, ms / plainMs,
                    ms <= boundMs * 1.1 ? "within" : "OVER");
    }

    for (const auto& f : {formats[2], formats[3]}) {
        photo->format = f.format;
        photo->folder = out + "/held_" + f.name;
        std::filesystem::create_directories(photo->folder);
        photo->counter = 0;
        if (photo->writer()) photo->writer()->flush();
        const long before = rssKb();
        PeakSampler sampler;
        input.keyDown("v");
        const auto t = Clock::now();
        for (int i = 0; i < 60; ++i) frame();
        input.keyUp("v");
        const double heldMs = msSince(t);
        photo->writer()->flush();
        const long after = sampler.finish();
        std::printf("\"v\" held 60 frames (%s, %.1f s): %d pictures written, %d skipped; peak memory +%.0f MB "
                    "over the %.0f MB before\n",
                    f.name, heldMs / 1000.0, photo->counter, 60 - photo->counter, double(after - before) / 1024.0,
                    double(before) / 1024.0);
    }
    std::filesystem::remove_all(out);
    return 0;
}
