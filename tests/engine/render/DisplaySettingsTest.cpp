// The display settings: kept in the preferences store across a restart, each
// choice stepped and wrapped, defaults restored, every change announced once;
// a stored value that is none of a setting's choices reads as its default with
// one log line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/DisplaySettings.h"
#include "engine/scene/Engine.h"

using namespace cf;

namespace {

// Drives the display settings through an in-memory store that outlives the engine using it.
// Replacing the engine with another from start() plays the part of a restart: the second engine
// shares nothing with the first but the store, so a choice it shows must have been saved there.
// GoogleTest builds a new fixture for each test, so both tests begin with an empty store and an
// empty log. The sink is attached before the test body and removed after it, which lets the tests
// look for exact log lines.
struct DisplaySettingsTest : testing::Test {
    std::shared_ptr<MemoryPreferences> store = std::make_shared<MemoryPreferences>();
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    void SetUp() override { Log::addSink(log); }
    void TearDown() override { Log::removeSink(log); }
    // A fresh start of the game on the same store.
    std::unique_ptr<Engine> start() {
        auto e = std::make_unique<Engine>();
        e->setPrefs(store);
        return e;
    }
};

TEST_F(DisplaySettingsTest, ChoicesAreKeptAcrossARestartAndDefaultsComeBack) {
    auto engine = start();
    DisplaySettings& s = DisplaySettings::of(*engine);
    EXPECT_FALSE(s.fullscreen());
    EXPECT_EQ(s.windowSizePixels().width, 1280);
    EXPECT_EQ(s.renderScale(), 1.f);
    EXPECT_TRUE(s.shadows());
    EXPECT_EQ(s.lodDistance(), 1.f);
    EXPECT_EQ(s.frameCap(), 0);
    int changes = 0;
    s.onChanged.subscribe([&] { ++changes; });
    EXPECT_TRUE(s.step("fullscreen", 1));
    // Sizes are stepped as whole entries: one step from 1280 × 720 gives 1600 × 900, as the second
    // engine shows below.
    EXPECT_TRUE(s.step("windowSize", 1));
    EXPECT_TRUE(s.step("renderScale", 1));  // 1 wraps round to the smallest scale
    EXPECT_TRUE(s.step("shadows", -1));
    EXPECT_TRUE(s.step("lodDistance", -1));
    EXPECT_TRUE(s.step("frameCap", -1));  // vsync wraps back to the highest cap
    EXPECT_FALSE(s.step("brightness", 1));
    EXPECT_TRUE(log->contains("Settings: no setting named 'brightness'"));
    // Six steps succeeded, one for each setting; the refused "brightness" step must not be
    // announced.
    EXPECT_EQ(changes, 6);

    // The new engine is built before the old one is destroyed by the assignment. The settings are
    // fetched again from the new engine, and s is not used after this point.
    engine = start();
    const DisplaySettings& kept = DisplaySettings::of(*engine);
    EXPECT_TRUE(kept.fullscreen());
    EXPECT_EQ(kept.windowSizePixels().width, 1600);
    EXPECT_EQ(kept.windowSizePixels().height, 900);
    EXPECT_EQ(kept.renderScale(), 0.25f);
    EXPECT_FALSE(kept.shadows());
    EXPECT_EQ(kept.lodDistance(), 0.5f);
    EXPECT_EQ(kept.frameCap(), 144);
    EXPECT_EQ(kept.display("windowSize"), "1600 × 900");
    EXPECT_EQ(kept.display("frameCap"), "144 fps");

    DisplaySettings::of(*engine).resetToDefaults();
    engine = start();
    EXPECT_FALSE(DisplaySettings::of(*engine).fullscreen());
    EXPECT_EQ(DisplaySettings::of(*engine).frameCap(), 0);
    // Read straight from the store: a window size is kept as its width alone, under "settings."
    // plus the setting's name.
    EXPECT_EQ(store->getInt("settings.windowSize"), 1280);
}

TEST_F(DisplaySettingsTest, AStoredValueOutOfRangeFallsBackToItsDefaultWithOneLine) {
    // The value is a float for every case and is cast to int for the whole-number settings;
    // isFloat picks the setter.
    struct Case {
        const char* key;
        bool isFloat;
        float value;
        const char* line;
    };
    const Case cases[] = {
        {"settings.fullscreen", false, 7, "Settings: stored settings.fullscreen 7 is not one of its choices; using the default, Window"},
        {"settings.windowSize", false, 1281, "Settings: stored settings.windowSize 1281 is not one of its choices; using the default, 1280 × 720"},
        {"settings.renderScale", true, 9.5f, "Settings: stored settings.renderScale 9.5 is not one of its choices; using the default, 100 %"},
        {"settings.shadows", false, -1, "Settings: stored settings.shadows -1 is not one of its choices; using the default, On"},
        {"settings.lodDistance", true, 0.f, "Settings: stored settings.lodDistance 0 is not one of its choices; using the default, Normal"},
        {"settings.frameCap", false, 59, "Settings: stored settings.frameCap 59 is not one of its choices; using the default, VSync"},
    };
    for (const Case& c : cases) {
        // Clears the bad value of the case before, so that each engine meets exactly one.
        store->deleteAll();
        if (c.isFloat) store->setFloat(c.key, c.value);
        else store->setInt(c.key, int(c.value));
        // For the frameCap case this writes the same 59 again, so the good 60 never hides the bad
        // value under test.
        store->setInt("settings.frameCap", std::string(c.key) == "settings.frameCap" ? int(c.value) : 60);  // one good value too
        auto engine = start();
        const DisplaySettings& s = DisplaySettings::of(*engine);
        EXPECT_EQ(log->count(c.line), 1) << c.key;
        if (std::string(c.key) != "settings.frameCap") {
            EXPECT_EQ(s.frameCap(), 60) << "a good value beside it stays";
        }
        // Both sides come from the table: substr(9) cuts "settings." off the key, and the text
        // after the last ", " in the log line is the default's display name, such as "VSync".
        EXPECT_EQ(s.display(std::string(c.key).substr(9)), std::string(c.line).substr(std::string(c.line).rfind(", ") + 2));
    }
}

}  // namespace
