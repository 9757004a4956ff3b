// The battle camera's two views, as the shipped scene wires them: the
// battle's controls coming up swoop the camera down to the battle view and
// hold it there (a fight refused for want of troops leaves it alone); the
// view buttons over the right stick move between the views. And its
// screenshots: the PHOTO button takes one into the data folder's screenshots.
#include <unistd.h>

#include <cstdlib>

#include "../support/ShippedContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/PrefKeys.h"
#include "game/camera/PhotoTaking.h"

using namespace cf;

namespace {

struct BattleCamera : test::ShippedContent {
    GameObject* camera = nullptr;
    void SetUp() override {
        ShippedContent::SetUp();
        if (HasFatalFailure()) return;
        engine.prefs().setInt(keys::kMissions, 1);
        engine.scenes().loadScene("Battle");
        engine.endOfFrame();
        camera = engine.find("Main Camera");
        ASSERT_NE(camera, nullptr);
        run(0.2);
    }
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) engine.frame(1.0 / 60.0);
    }
    float pitch() const { return camera->transform().localRotation().eulerAngles().x; }
    void press(const std::string& path) {
        GameObject* b = engine.findIncludingInactive(path);
        ASSERT_NE(b, nullptr) << path;
        b->getComponent<Button>()->click();
    }
};

TEST_F(BattleCamera, TheBattleStartSwoopsToTheBattleViewAndTheViewButtonsMoveBetweenViews) {
    const float overview = pitch();
    EXPECT_NEAR(overview, 48.f, 0.1f);
    press("FightBtn");
    run(1.5);
    EXPECT_NEAR(pitch(), overview, 0.01f) << "no troops, no battle, no swoop";
    // What the battle start shows first.
    engine.findIncludingInactive("touchpad")->setActive(true);
    run(0.7);
    EXPECT_LT(pitch(), overview - 2.f) << "on its way down";
    EXPECT_GT(pitch(), 34.5f);
    run(1.5);
    EXPECT_NEAR(pitch(), 34.f, 0.1f) << "holds the battle view";
    run(3.0);
    EXPECT_NEAR(pitch(), 34.f, 0.1f);
    press("ViewHigh");
    run(1.2);
    EXPECT_NEAR(pitch(), 48.f, 0.1f);
    press("ViewLow");
    run(1.6);
    EXPECT_NEAR(pitch(), 34.f, 0.1f);
}

TEST_F(BattleCamera, ThePhotoButtonTakesAPictureOfTheFieldWithoutThePlacementZone) {
    char tmpl[] = "/tmp/clashfield-battle-photo-XXXXXX";
    const std::filesystem::path dataDir = mkdtemp(tmpl);
    const char* old = std::getenv("CLASHFIELD_DATA_DIR");
    const std::string oldDataDir = old ? old : "";
    setenv("CLASHFIELD_DATA_DIR", dataDir.c_str(), 1);

    auto* photo = camera->getComponent<PhotoTaking>();
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(photo->hideObject);
    EXPECT_EQ(photo->hideObject->tag(), "blocker");  // the red half where no troop may stand
    GameObject* control = engine.find("CaptureBtn");
    ASSERT_NE(control, nullptr);
    std::string why;
    ASSERT_TRUE(UiSystem::install(engine).clickObject(*control, &why)) << why;  // a player can press it
    run(2.0 / 60.0);
    ASSERT_NE(photo->writer(), nullptr);
    photo->writer()->flush();
    const auto file = dataDir / "screenshots" / "screen_3840x2160_0.png";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(log->contains("Wrote screenshot " + file.string() + " of size " +
                              std::to_string(std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0)));
    EXPECT_TRUE(photo->hideObject->activeSelf());
    EXPECT_EQ(photo->counter, 1);

    if (old) setenv("CLASHFIELD_DATA_DIR", oldDataDir.c_str(), 1);
    else unsetenv("CLASHFIELD_DATA_DIR");
    std::filesystem::remove_all(dataDir);
}

}  // namespace
