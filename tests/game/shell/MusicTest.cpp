// The background music: its stored switch and volume step, the settings
// widgets that change them, and one player across scene loads.
#include "ShellFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/shell/Pirl_BgmManager.h"
#include "game/shell/Pirl_MusicSetting.h"

using namespace cf;
using namespace cf::test;

namespace {

// A plain struct rather than a gtest fixture, so that one test can build it twice over the same
// preferences and compare the two runs. The player, the settings component and its three widgets
// share one scene.
struct MusicRun : ShellScene {
    Pirl_BgmManager* player = nullptr;
    Pirl_MusicSetting* settings = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    Text* value = nullptr;

    explicit MusicRun(std::shared_ptr<Preferences> prefs) : ShellScene(std::move(prefs)) {
        player = spawn("shell/BgmManager")->getComponent<Pirl_BgmManager>();
        GameObject* canvas = engine.createObject("Settings");
        canvas->addComponent<cf::Canvas>();
        auto widget = [&](const char* name) {
            GameObject* o = engine.createObject(name, canvas);
            o->addComponent<RectTransform>();
            o->addComponent<Image>();
            return o;
        };
        toggle = widget("MusicToggle")->addComponent<Toggle>();
        slider = widget("MusicSlider")->addComponent<Slider>();
        value = engine.createObject("MusicValue", canvas)->addComponent<Text>();
        settings = engine.createObject("MusicSetting")->addComponent<Pirl_MusicSetting>();
        // The widgets are handed over before the one frame below runs. By the end of that frame
        // the settings component has set the slider's range to 10 and written the stored choices
        // into the widgets, so the tests can read them as soon as the constructor returns.
        settings->_BGMController = toggle;
        settings->_volumeSlider = slider;
        settings->_volumeValue = value;
        frames(1);
    }
    bool playing() const { return player->_aud->isPlaying(); }
};

// Both runs share one store, and the inner block destroys the first engine before the second is
// built, so what the second run shows can only come from the preferences.
TEST(Music, FreshInstallPlaysAtStepSixAndTheChoicesOutliveARestart) {
    auto prefs = std::make_shared<MemoryPreferences>();
    {
        MusicRun run(prefs);
        EXPECT_TRUE(run.playing());
        // The fallback of -1 tells a missing key from a stored 0 or 1.
        EXPECT_EQ(prefs->getInt("BGM_TYPE", -1), 1);
        EXPECT_TRUE(run.toggle->isOn());
        EXPECT_EQ(run.slider->maxValue(), 10.f);
        EXPECT_EQ(run.slider->value(), 6.f);
        EXPECT_EQ(run.value->text, "音量：6");
        EXPECT_FLOAT_EQ(run.player->_aud->volume, 0.6f);

        run.slider->setValue(7.9f);  // not whole numbers here: the step is truncated, the volume is not
        EXPECT_EQ(prefs->getInt("BGM_VOLUME_TYPE", -1), 7);
        EXPECT_EQ(run.value->text, "音量：7");
        EXPECT_FLOAT_EQ(run.player->_aud->volume, 0.79f);

        run.toggle->setIsOn(false);
        EXPECT_FALSE(run.playing());
        EXPECT_EQ(prefs->getInt("BGM_TYPE", -1), 0);
        EXPECT_TRUE(run.log->contains("BGM 关闭"));
    }
    MusicRun again(prefs);
    EXPECT_FALSE(again.playing());
    EXPECT_FALSE(again.toggle->isOn());
    // Only the whole step was stored: 7.9 was kept as 7, so the restart puts the slider at 7 and
    // the volume at 7 / 10 = 0.7, not at the 0.79 last set.
    EXPECT_EQ(again.slider->value(), 7.f);
    EXPECT_FLOAT_EQ(again.player->_aud->volume, 0.7f);
    again.toggle->setIsOn(true);
    EXPECT_TRUE(again.playing());
    EXPECT_TRUE(again.log->contains("BGM 开启"));
}

TEST(Music, OnePlayerPlaysOnAcrossSceneLoads) {
    MusicRun run(nullptr);
    auto loader = std::make_shared<SlowLoader>();
    run.engine.scenes().setLoader(loader);
    run.engine.scenes().setBuildList({"Menu", "Battle"});
    run.engine.scenes().loadScene("Battle");
    run.frames(1);
    EXPECT_EQ(run.engine.single<Pirl_BgmManager>(), run.player);
    EXPECT_TRUE(run.playing());
    // The next scene brings its own player: that one goes, the music does not restart.
    Ref<GameObject> second = run.spawn("shell/BgmManager");
    // Counted before the two frames in which the second player starts and goes, so a play begun in
    // them would raise the number. The Ref turns false once its object is destroyed.
    const size_t playsBefore = run.audio->plays().size();
    run.frames(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(run.engine.single<Pirl_BgmManager>(), run.player);
    EXPECT_EQ(run.audio->plays().size(), playsBefore);
    EXPECT_TRUE(run.playing());
    // One handler is left, the first player's; one left behind by the second would make it 2.
    EXPECT_EQ(Pirl_BgmManager::BGM_ON(run.engine).size(), 1u);
}

TEST(Music, WidgetsDoNothingWithoutAPlayer) {
    ShellScene scene;
    GameObject* canvas = scene.engine.createObject("Settings");
    canvas->addComponent<cf::Canvas>();
    auto* slider = scene.engine.createObject("S", canvas)->addComponent<Slider>();
    auto* setting = scene.engine.createObject("M")->addComponent<Pirl_MusicSetting>();
    // Only the slider is wired; the toggle and the text stay unset. With no player in the scene
    // the range is not widened to 10 and moving the slider stores nothing.
    setting->_volumeSlider = slider;
    scene.frames(1);
    slider->setValue(0.5f);
    EXPECT_FALSE(scene.engine.prefs().hasKey("BGM_VOLUME_TYPE"));
    EXPECT_EQ(slider->maxValue(), 1.f);
}

}  // namespace
