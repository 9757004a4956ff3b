// What steps on the simulation thread ask of the renderer and the clipboard is
// done on the main thread, targets included (their GL objects go there too).
#include "app/game/MainThreadServices.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/game/SimulationThread.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"

using namespace cf;

namespace {

// Notes the thread every call came on.
struct ThreadNotingRenderer : Renderer {
    // The destructor writes into owner.threads, so the renderer must outlive each target made for
    // it. The size is 4 by 3 whatever createTarget was asked for.
    struct Target : RenderTarget {
        ThreadNotingRenderer& owner;
        explicit Target(ThreadNotingRenderer& o) : owner(o) {}
        ~Target() override { owner.threads.push_back(std::this_thread::get_id()); }
        int width() const override { return 4; }
        int height() const override { return 3; }
    };
    std::vector<std::thread::id> threads;
    const Camera* drawn = nullptr;
    bool drewIntoItsOwn = false;  // the real target, not a stand-in
    std::unique_ptr<RenderTarget> createTarget(int, int) override {
        threads.push_back(std::this_thread::get_id());
        return std::make_unique<Target>(*this);
    }
    void render(const Camera& camera, RenderTarget& target) override {
        threads.push_back(std::this_thread::get_id());
        drawn = &camera;
        // The pointer form of dynamic_cast gives null for another type, so a wrapper passed on
        // unopened would leave this false.
        drewIntoItsOwn = dynamic_cast<Target*>(&target) != nullptr;
    }
    RgbImage readPixels(const RenderTarget& target) override {
        threads.push_back(std::this_thread::get_id());
        return RgbImage(target.width(), target.height());
    }
};

struct MemoNotingClipboard : MemoryClipboard {
    std::vector<std::thread::id> threads;
    // Notes the thread, then leaves the storage to MemoryClipboard, so a text written can be read
    // back.
    std::string text() override {
        threads.push_back(std::this_thread::get_id());
        return MemoryClipboard::text();
    }
    bool setText(const std::string& t) override {
        threads.push_back(std::this_thread::get_id());
        return MemoryClipboard::setText(t);
    }
};

TEST(MainThreadServicesTest, ATakePictureFromAStepRunsOnTheMainThread) {
    SimulationThread sim;
    ThreadNotingRenderer real;
    MainThreadRenderer renderer(real, sim);
    Engine engine;
    Camera* camera = engine.createObject("Camera")->addComponent<Camera>();
    RgbImage picture;
    // The lambda uses the test's locals by reference, so they are left alone until wait returns.
    // Its target goes out of scope at the closing brace, on the simulation thread, and that
    // destruction is the fourth entry in real.threads.
    sim.start([&] {
        std::unique_ptr<RenderTarget> target = renderer.createTarget(4, 3);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->width(), 4);
        renderer.render(*camera, *target);
        picture = renderer.readPixels(*target);
    });
    // Serves the calls the step hands over; the step cannot get past createTarget until the main
    // thread waits here.
    sim.wait();
    EXPECT_EQ(picture.width, 4);
    EXPECT_EQ(picture.height, 3);
    EXPECT_EQ(real.drawn, camera);
    EXPECT_TRUE(real.drewIntoItsOwn);
    ASSERT_EQ(real.threads.size(), 4u);  // made, drawn, read, gone
    for (std::thread::id t : real.threads) EXPECT_EQ(t, std::this_thread::get_id());

    // A target the stand-in did not make is refused with one log line.
    auto log = std::make_shared<CaptureSink>();
    // Forgets which lines were already logged once, so the refusal shows even if something earlier
    // in the process caused it.
    Log::resetOnce();
    Log::addSink(log);
    // Built directly instead of through createTarget, so nothing is noted now; its destructor adds
    // an entry only after the last count.
    ThreadNotingRenderer::Target foreign(real);
    renderer.render(*camera, foreign);
    // The width is the refused target's own, while the count still at 4 below shows that the real
    // renderer was not called.
    EXPECT_EQ(renderer.readPixels(foreign).width, 4);
    Log::removeSink(log);
    EXPECT_TRUE(log->contains("Renderer: asked to draw into a target it did not make; ignored"));
    EXPECT_EQ(real.threads.size(), 4u);
}

TEST(MainThreadServicesTest, TheClipboardIsReadAndWrittenOnTheMainThread) {
    SimulationThread sim;
    auto real = std::make_shared<MemoNotingClipboard>();
    MainThreadClipboard clipboard(real, sim);
    std::string read;
    bool written = false;
    sim.start([&] {
        written = clipboard.setText("army code 42");
        read = clipboard.text();
    });
    sim.wait();
    EXPECT_TRUE(written);
    EXPECT_EQ(read, "army code 42");
    // One entry for setText and one for text; with an empty list the loop below would pass without
    // checking anything.
    ASSERT_EQ(real->threads.size(), 2u);
    for (std::thread::id t : real->threads) EXPECT_EQ(t, std::this_thread::get_id());
}

}  // namespace
