// The menu's replay browser on the game's content: what it lists, keeping and deleting,
// a kept replay through the pruning of a new recording, and replay files dropped onto
// the window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/EngineSetup.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "game/battle/PrefKeys.h"
#include "game/browser/ReplayBrowser.h"
#include "game/replay/ReplaySystem.h"

using namespace cf;
namespace fs = std::filesystem;

namespace {

// CLASHFIELD_SOURCE_DIR has to be a string literal: it is joined to the path at compile time, so
// these files are found whatever folder the test runs in.
const std::string kPlayable = CLASHFIELD_SOURCE_DIR "/tests/fuzz/corpus/replay_file/script_battle.cfr";
const std::string kSandbox = CLASHFIELD_SOURCE_DIR "/tests/fuzz/corpus/replay_file/mass_battle.cfr";
const std::string kDamaged = CLASHFIELD_SOURCE_DIR "/tests/fuzz/corpus/replay_file/escape_in_record.cfr";

// The menu as a player past the first run sees it: the home panel first, then MENU.
const std::string kMenu = "scene Menu\nframes 3\nclick HomeMenuButton\nframes 1\n";

// A whole game with its own replay folder. The engine is declared first and so destroyed last,
// after the runner and the content that were built on it. Keep that order when adding members.
struct Game {
    Engine engine;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    std::unique_ptr<Content> assets;
    std::unique_ptr<ScriptRunner> runner;
    fs::path folder;
    Game() {
        char tmpl[] = "/tmp/clashfield-browser-XXXXXX";
        // mkdtemp writes the final name into its argument, so the template is a writable array and
        // not a pointer to a literal. The replay folder is a child of the temporary one, which is
        // why the destructor removes the parent.
        folder = fs::path(mkdtemp(tmpl)) / "replays";
        fs::create_directories(folder);
        registerAllComponents();
        installSystems(engine);
        // The preferences go in before the first-run keys are set, as a store put in later would
        // not hold them.
        engine.setPrefs(std::make_shared<MemoryPreferences>());
        // Past the first run's agreement and consent question: the menu opens as it does later.
        engine.prefs().setInt(keys::kAgreementPassed, 1);
        engine.prefs().setInt(keys::kConsentAnswered, 1);
        Log::addSink(log);
        assets = std::make_unique<Content>(engine, CLASHFIELD_SOURCE_DIR "/content");
        EXPECT_TRUE(assets->install());
        installHost(engine, false);
        // Points recording, listing and pruning at the temporary folder, so a test only meets the
        // replays it put there.
        ReplaySystem::install(engine).setFolder(folder.string());
        // The runner shares the captured log and steps 1/60 s a frame, so "seconds 60" in a script
        // is 3600 frames.
        runner = std::make_unique<ScriptRunner>(engine, log, 1.0 / 60.0);
        addScriptCommands(*runner);
    }
    // The log's sinks outlive a Game, so this one is taken out again; a test that builds several
    // games in a loop would otherwise pile them up. The error_code form of remove_all reports a
    // failed cleanup without throwing, and an exception leaving a destructor would end the whole
    // test run.
    ~Game() {
        Log::removeSink(log);
        std::error_code ec;
        fs::remove_all(folder.parent_path(), ec);
    }
    // Needs no null check because the constructor has installed the system by then.
    ReplaySystem& replays() { return *ReplaySystem::find(engine); }
    // A copy of `from` as the replay recorded at `millis` (names sort by time, as the game's do).
    fs::path put(const std::string& from, long long millis, bool kept = false) {
        const fs::path dir = kept ? folder / ReplaySystem::kKeptFolder : folder;
        fs::create_directories(dir);
        const fs::path to = dir / ("battle-" + std::to_string(millis) + "-1-1.cfr");
        // copy_file without options throws when the target exists, so two replays in one folder
        // need different times.
        fs::copy_file(from, to);
        return to;
    }
    bool active(const char* name) { return engine.find(name) != nullptr; }
    std::string scene() { return engine.scenes().activeScene().name; }
};

// The times set the order: damaged is newest, then sandbox, then oldest, and the kept one is older
// still. Keeping a replay must not move it to the top or the bottom, which the second half checks
// by swapping which files are kept.
TEST(ReplayBrowser, ListsNewestFirstAndKeepsAndDeletes) {
    Game g;
    const fs::path oldest = g.put(kPlayable, 1700000000000);
    const fs::path sandbox = g.put(kSandbox, 1700000100000);
    const fs::path damaged = g.put(kDamaged, 1700000200000);
    const fs::path kept = g.put(kPlayable, 1600000000000, true);
    std::ofstream(g.folder / "notes.txt") << "not a replay";
    EXPECT_EQ(g.runner->runText(kMenu + "click ReplaysBtn\nframes 1\nexpect.active ReplaysPanel true"), 0);
    GameObject* root = g.engine.find("ReplayBrowser");
    ReplayBrowser* b = root ? root->getComponent<ReplayBrowser>() : nullptr;
    ASSERT_NE(b, nullptr);

    struct Row {
        fs::path path;
        bool kept;
        std::string starts;
    };
    // The index here is also the number in the widget names, so ReplayKeep1 belongs to the sandbox
    // battle and ReplayDelete0 to the damaged one.
    const Row rows[] = {{damaged, false, "Unreadable: "},
                        {sandbox, false, "Sandbox · "},
                        {oldest, false, "Mission 1 · Victory · 0:07 · units 8"},
                        {kept, true, "Kept · Mission 1 · Victory · 0:07 · units 8"}};
    ASSERT_EQ(b->entries().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(b->entries()[i].path, rows[i].path.string()) << i;
        EXPECT_EQ(b->entries()[i].kept, rows[i].kept) << i;
        // Only the beginning is compared; whatever follows, such as the reason a file is
        // unreadable, may change freely.
        EXPECT_TRUE(b->rowText(b->entries()[i]).starts_with(rows[i].starts)) << b->rowText(b->entries()[i]);
    }
    // Four replays fill rows 0 to 3. A row 4 would mean that notes.txt had been taken for a
    // replay.
    EXPECT_TRUE(g.active("ReplayRow3"));
    EXPECT_FALSE(g.active("ReplayRow4"));
    EXPECT_FALSE(g.active("ReplayWatch0")) << "a damaged file cannot be watched";
    EXPECT_FALSE(g.active("ReplaysEmpty"));

    // Keep the sandbox battle, let the kept one go, delete the damaged one: by the buttons.
    EXPECT_EQ(g.runner->runText("click ReplayKeep1\nframes 1\nclick ReplayKeep3\nframes 1\nclick ReplayDelete0\nframes 1"), 0);
    // Keeping and letting go move a file between the two folders under the same name, so the row
    // numbers hold for both clicks. The delete comes last because it shifts the later rows up by
    // one.
    EXPECT_TRUE(fs::exists(g.folder / ReplaySystem::kKeptFolder / sandbox.filename()));
    EXPECT_FALSE(fs::exists(sandbox));
    EXPECT_TRUE(fs::exists(g.folder / kept.filename()));
    EXPECT_FALSE(fs::exists(damaged));
    ASSERT_EQ(b->entries().size(), 3u);
    // The order is now sandbox, oldest, and the one let go. The kept replay comes first by its
    // time alone, and the last row has lost its mark.
    EXPECT_TRUE(b->entries()[0].kept);
    EXPECT_FALSE(b->entries()[2].kept);
    EXPECT_TRUE(fs::exists(g.folder / "notes.txt")) << "other files are left alone";

    // Russian, and a list with nothing in it.
    g.engine.prefs().setInt(keys::kRus, 1);
    // No frame runs between setting the key and this call, so rowText has to choose the language
    // when it is called.
    EXPECT_TRUE(b->rowText(b->entries()[0]).starts_with("Хранится · Песочница · "));
    // The list closes up after every delete, so index 0 is the next replay each time. This removes
    // a kept replay as well as the recorded ones, and the empty notice must show without another
    // frame.
    for (int i = 0; i < 3; ++i) b->Delete(0);
    EXPECT_TRUE(b->entries().empty());
    EXPECT_TRUE(g.active("ReplaysEmpty"));
}

// With a single file the replay is row 0. Two frames after the click the system must be playing
// and the scene must have changed from the menu to the battle.
TEST(ReplayBrowser, WatchPlaysTheRowsReplay) {
    Game g;
    g.put(kPlayable, 1700000000000);
    EXPECT_EQ(g.runner->runText(kMenu + "click ReplaysBtn\nframes 1\nclick ReplayWatch0\nframes 2"), 0);
    EXPECT_TRUE(g.replays().playing());
    EXPECT_EQ(g.scene(), "Battle");
}

TEST(ReplayBrowser, AKeptReplaySurvivesThePruningOfANewRecording) {
    Game g;
    const fs::path kept = g.put(kPlayable, 1000000000000, true);  // older than all the rest
    // Fills the folder exactly to its limit, so one new recording pushes out one file, the oldest
    // of these.
    for (int i = 0; i < ReplaySystem::kKeptReplays; ++i) g.put(kPlayable, 1500000000000 + i);
    // The name put() gives to the first file of the loop above, where i is 0.
    const fs::path oldestRecorded = g.folder / "battle-1500000000000-1-1.cfr";
    // Play a battle of mission 1 to its outcome, so a new replay is recorded and the folder pruned.
    const std::string script = R"(
prefs.set missions 1
scene Battle
frames 2
click PlayBtn
frames 1
click TutoNext
click TutoNext
click TutoNext
frames 1
click TutoNext
frames 1
click Troop_Swordsman
tap -3 8
frames 1
tap 3 8
frames 1
click FightBtn
seconds 60
)";
    ASSERT_EQ(g.runner->runText(script), 0);
    // Checked before counting, because the folder already held kKeptReplays files and the count
    // alone would look right if nothing had been recorded.
    ASSERT_TRUE(g.replays().lastReplay().has_value());
    std::size_t recorded = 0;
    // directory_iterator does not go into subfolders, so the kept replay is not counted towards
    // the limit.
    for (auto& e : fs::directory_iterator(g.folder)) recorded += e.path().extension() == ".cfr";
    EXPECT_EQ(recorded, std::size_t(ReplaySystem::kKeptReplays));
    EXPECT_FALSE(fs::exists(oldestRecorded)) << "the folder is pruned as before";
    EXPECT_TRUE(fs::exists(kept));
}

// A drop is handled by the frames that follow it, so every case drops one file, runs two frames
// and then reads the state, the scene and the log. A refused file must leave the player in the
// menu.
TEST(ReplayDrop, ADroppedReplayFilePlaysAndOtherFilesAreLeftAlone) {
    struct Case {
        std::string file;
        bool plays;
        std::string logStarts;
    };
    const Case cases[] = {
        {kPlayable, true, "replay: playing "},
        {CLASHFIELD_SOURCE_DIR "/content/build.json", false, "dropped file "},
        {kDamaged, false, "replay " + kDamaged + ": line 4: unknown record"},
        {"/tmp/clashfield-no-such-replay.cfr", false, "replay /tmp/clashfield-no-such-replay.cfr: "},
    };
    for (const Case& c : cases) {
        // A new game for every case: a replay started by the first one would leave the next in the
        // battle scene.
        Game g;
        ASSERT_EQ(g.runner->runText(kMenu), 0);
        // Drops the lines logged while the menu opened, so a match below can only come from the
        // dropped file.
        g.log->clear();
        InputSystem::install(g.engine).input().dropFile(c.file);
        EXPECT_EQ(g.runner->runText("frames 2"), 0);
        EXPECT_EQ(g.replays().playing(), c.plays) << c.file;
        EXPECT_EQ(g.scene(), c.plays ? "Battle" : "Menu") << c.file;
        bool found = false;
        // Matches beginnings, since the lines go on with details. For the missing file only the
        // path is fixed and the reason after it is left open.
        for (const std::string& line : g.log->lines()) found = found || line.starts_with(c.logStarts);
        EXPECT_TRUE(found) << c.file << ": no line starting " << c.logStarts;
    }
}

}  // namespace
