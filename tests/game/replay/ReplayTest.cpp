// Replays of a real mission battle on the game's content: recorded once, played back at
// every frame time and speed to the recorded state hash; and the replay file's errors.
#include <gtest/gtest.h>

#include <map>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/EngineSetup.h"
#include "app/SoundClips.h"
#include "engine/assets/Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ArmyCode.h"
#include "game/battle/BattleCommands.h"
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"
#include "game/replay/ReplayControls.h"
#include "game/replay/ReplaySystem.h"
#include "game/replay/StateHash.h"
#include "tests/support/SanitizerBuild.h"

using namespace cf;

namespace {

struct Game {
    Engine engine;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    std::unique_ptr<Content> assets;  // the scene loader lives as long as the game
    std::unique_ptr<ScriptRunner> runner;
    explicit Game(double frameTime = 1.0 / 60.0) {
        registerAllComponents();
        installSystems(engine);
        engine.setPrefs(std::make_shared<MemoryPreferences>());
        Log::addSink(log);
        assets = std::make_unique<Content>(engine, CLASHFIELD_SOURCE_DIR "/content");
        EXPECT_TRUE(assets->install());
        installHost(engine, false);
        ReplaySystem::install(engine).setFolder("");
        runner = std::make_unique<ScriptRunner>(engine, log, frameTime);
        addScriptCommands(*runner);
    }
    ~Game() { Log::removeSink(log); }
    ReplaySystem& replays() { return *ReplaySystem::find(engine); }
};

// Mission 1 as the first-run script plays it: the battle screen's buttons, taps, a potion
// during the fight, then the fight to its end.
const std::string kMissionOneSetup = R"(
prefs.set missions 1
prefs.set Heal 1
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
tap -1 8
frames 1
tap 1 8
frames 3
click TabRanged
frames 1
click Troop_Archer
tap -3 12
frames 1
tap 3 12
frames 1
click FightBtn
)";
const std::string kMissionOne = kMissionOneSetup + R"(
frames 200
click HealBtn
seconds 60
expect.active WinPanel true
)";

Replay record(const std::string& script) {
    Game g;
    EXPECT_EQ(g.runner->runText(script), 0);
    EXPECT_TRUE(g.replays().lastReplay().has_value());
    return g.replays().lastReplay().value_or(Replay{});
}

// Sounds that play once, started so far in the engine (headless: the recording null backend).
std::size_t onceSounds(Engine& engine) {
    const auto& plays = static_cast<NullAudioBackend&>(engine.system<AudioSystem>()->backend()).plays();
    return static_cast<std::size_t>(std::count_if(plays.begin(), plays.end(), [](const auto& p) { return !p.loop; }));
}

ReplaySystem::PlaybackResult play(const Replay& r, double frameTime, double speed) {
    Game g(frameTime);
    g.replays().setViewerSpeed(speed);
    EXPECT_EQ(g.runner->runText("scene Battle\nframes 1"), 0);
    std::string error;
    EXPECT_TRUE(g.replays().watch(r, &error)) << error;
    for (long i = 0; i < 100000 && !g.replays().playbackResult(); ++i) g.runner->runFrames(1);
    EXPECT_TRUE(g.replays().playbackResult().has_value());
    return g.replays().playbackResult().value_or(ReplaySystem::PlaybackResult{});
}

TEST(Replay, AMissionBattleReplaysToItsHashAtEveryFrameTimeAndSpeed) {
    const Replay recorded = record(kMissionOne);
    ASSERT_EQ(recorded.outcome, "won");
    ASSERT_GE(recorded.actions.size(), 8u);
    struct Case {
        double frameTime, speed;
    };
    for (Case c : {Case{1.0 / 60, 1}, Case{1.0 / 20, 1}, Case{1.0 / 30, 1}, Case{1.0 / 144, 1}, Case{1.0 / 60, 4},
                   Case{1.0 / 30, 0.5}}) {
        if (kSanitizerBuild && (c.frameTime == 1.0 / 144 || c.frameTime == 1.0 / 30)) continue;
        const auto result = play(recorded, c.frameTime, c.speed);
        EXPECT_TRUE(result.matches) << "frame time " << c.frameTime << " speed " << c.speed << ": " << result.outcome
                                    << " at " << result.step << " hash " << hashText(result.hash) << ", recorded "
                                    << recorded.outcome << " at " << recorded.endStep << " hash "
                                    << hashText(recorded.hash);
    }
    // The file says the same as the recording.
    std::string error;
    auto again = parseReplay(formatReplay(recorded), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(formatReplay(*again), formatReplay(recorded));
}

// A press as a player's lands: the pointer goes down on the widget and the next step's user
// interface takes it (a script's click acts between steps instead).
void press(Game& g, const char* name) {
    GameObject* o = g.engine.find(name);
    UiLayout l;
    ASSERT_TRUE(o && uiLayoutOf(*o, l)) << name;
    Input& in = InputSystem::find(g.engine)->input();
    in.pressPointer(l.screenRect().center());
    in.releasePointer();
    g.runner->runFrames(1);
}

// A battle left before its end is kept too and replays to the state it was left in: left
// from the pause panel by a tool between steps, by a player inside a step, or by loading a
// scene between steps. The player's pause and menu presses are recorded inside their steps.
TEST(Replay, ABattleLeftMidFightReplaysToWhereItWasLeft) {
    enum class Leave { ClickPauseMenu, PressPauseMenu, LoadMenu };
    for (Leave leave : {Leave::ClickPauseMenu, Leave::PressPauseMenu, Leave::LoadMenu}) {
        Replay recorded;
        {
            Game g;
            ASSERT_EQ(g.runner->runText(kMissionOneSetup + "frames 150"), 0);
            if (leave == Leave::ClickPauseMenu) {
                ASSERT_EQ(g.runner->runText("click pauseBtn\nframes 1\nclick PauseMenu\nframes 2"), 0);
            } else if (leave == Leave::PressPauseMenu) {
                press(g, "pauseBtn");
                press(g, "PauseMenu");
                g.runner->runFrames(2);
            } else {
                ASSERT_EQ(g.runner->runText("scene 0\nframes 1"), 0);
            }
            ASSERT_TRUE(g.replays().lastReplay());
            recorded = *g.replays().lastReplay();
        }
        const int k = static_cast<int>(leave);
        EXPECT_EQ(recorded.outcome, "left") << k;
        EXPECT_GT(recorded.endStep, 150) << k;
        const std::string text = formatReplay(recorded);
        EXPECT_EQ(text.find("step " + std::to_string(recorded.endStep - 1) + " command Pause") != std::string::npos,
                  leave == Leave::PressPauseMenu)
            << text;
        const auto result = play(recorded, 1.0 / 20, 2);
        EXPECT_TRUE(result.matches) << k << ": " << result.outcome << " at " << result.step << " hash "
                                    << hashText(result.hash) << ", recorded at " << recorded.endStep << " hash "
                                    << hashText(recorded.hash);
    }
}

// A pause from a panel outside the battle screen (the shell's pause panel sets the time
// scale itself) is in the recording; a viewer's own pause during the playback is not let in.
TEST(Replay, PausesFromAnyPanelAreReplayedAndTheViewersAreNot) {
    Replay recorded;
    {
        Game g;
        ASSERT_EQ(g.runner->runText(kMissionOneSetup + "frames 120"), 0);
        BattleCommands::of(g.engine).submit(BattleCommand::timeScale(0.0));
        g.runner->runFrames(90);
        BattleCommands::of(g.engine).submit(BattleCommand::timeScale(1.0));
        ASSERT_EQ(g.runner->runText("seconds 60\nexpect.active WinPanel true"), 0);
        recorded = g.replays().lastReplay().value_or(Replay{});
    }
    const std::string text = formatReplay(recorded);
    EXPECT_NE(text.find(" timescale 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" timescale 1\n"), std::string::npos) << text;

    Game g(1.0 / 30);
    ASSERT_EQ(g.runner->runText("scene Battle\nframes 1"), 0);
    ASSERT_TRUE(g.replays().watch(recorded));
    g.runner->runFrames(100);
    EXPECT_FALSE(BattleCommands::of(g.engine).submit(BattleCommand::timeScale(0.0)));  // the viewer's pause panel
    for (long i = 0; i < 100000 && !g.replays().playbackResult(); ++i) g.runner->runFrames(1);
    ASSERT_TRUE(g.replays().playbackResult());
    EXPECT_TRUE(g.replays().playbackResult()->matches)
        << "played " << g.replays().playbackResult()->step << " " << hashText(g.replays().playbackResult()->hash)
        << ", recorded " << recorded.endStep << " " << hashText(recorded.hash);
}

TEST(Replay, PlaybackLeavesThePlayersStoreAsItWas) {
    const Replay recorded = record(kMissionOne);
    Game g;
    ASSERT_EQ(g.runner->runText("prefs.set Diamonds 7\nprefs.set Heal 3\nscene Battle\nframes 1"), 0);
    ASSERT_TRUE(g.replays().watch(recorded));
    for (long i = 0; i < 100000 && !g.replays().playbackResult(); ++i) g.runner->runFrames(1);
    EXPECT_TRUE(g.replays().playbackResult()->matches);
    ASSERT_EQ(g.runner->runText("click WinPanelRestart\nframes 2"), 0);  // leaving puts the real store back
    EXPECT_EQ(g.engine.prefs().getInt("Diamonds"), 7);
    EXPECT_EQ(g.engine.prefs().getInt("Heal"), 3);
    EXPECT_EQ(g.engine.prefs().getInt("currentMission"), 0);
}

TEST(BattleSpeed, KeysAndButtonsChooseTheSpeedOfTheFightOnly) {
    Game g;
    ASSERT_EQ(g.runner->runText(R"(
prefs.set missions 1
prefs.set currentMission 3
scene Battle
frames 2
click PlayBtn
frames 1
key down 4
frames 1
key up 4
frames 1
expect.active SpeedPanel false
click Troop_Swordsman
tap 0 8
frames 1
click FightBtn
frames 1
expect.active SpeedPanel true
key down 3
frames 1
key up 3
frames 1
)"), 0);
    // Keys 1 to 4 are the buttons in their order: the third is x2; the 4 before the fight did nothing.
    EXPECT_EQ(BattleCommands::of(g.engine).chosenSpeed(), 2.0);
    EXPECT_EQ(g.engine.speed(), 2.0);
    EXPECT_EQ(g.engine.stepsLastFrame(), 2);
    // The buttons, pressed where they are drawn (none lies under another button), then arguments
    // no button sends.
    for (auto [line, speed] : {std::pair{"click Speed05", 0.5}, std::pair{"click Speed4", 4.0},
                               std::pair{"call ReplayCanvas BattleSpeed.SetSpeed 3", 4.0},
                               std::pair{"call ReplayCanvas BattleSpeed.SetSpeed x", 4.0}}) {
        ASSERT_EQ(g.runner->runText(std::string(line) + "\nframes 1"), 0) << line;
        EXPECT_EQ(BattleCommands::of(g.engine).chosenSpeed(), speed) << line;
    }
    EXPECT_TRUE(g.log->contains("battle speed x4"));
    EXPECT_TRUE(g.log->contains("battle speed: no speed 3 (0.5, 1, 2 or 4)"));
}

// Every kind of command a battle can take is recorded where it took effect and plays back to
// the recorded state: the mass fill at every size, a tutorial page, both potions, the speed,
// the battle's pause and a panel's, bonuses, the video money and an unlock. A battle left a
// short way into its fight ends as a recording too, so the big fills stay quick.
TEST(Replay, EveryKindOfCommandRoundTrips) {
    const std::string leave = "frames 40\nclick pauseBtn\nframes 1\nclick PauseMenu\nframes 2\n";
    auto sandboxFill = [&](int n) {
        return "prefs.set missions 0\nscene Battle\nframes 2\nclick Mass" + std::to_string(n) +
               "\nframes 1\nclick FightBtn\n" + leave;
    };
    struct Case {
        std::string what, script;
        std::vector<std::string> lines;  // recorded, each after "step N " or "before N "
    };
    const std::vector<Case> cases{
        {"mass 250", sandboxFill(250), {"fill 250", "fight"}},
        {"mass 1000", sandboxFill(1000), {"fill 1000"}},
        {"mass 2500", sandboxFill(2500), {"fill 2500"}},
        {"mass 5000", sandboxFill(5000), {"fill 5000"}},
        {"tutorial, potions, speed and pauses",
         "prefs.set KillOne 2\n" + kMissionOneSetup +
             "\nframes 30\nclick HealBtn\nclick KillOneBtn\nframes 1\nclick Speed2\nframes 5\nkey down 1\nframes 1\n"
             "key up 1\nclick pauseBtn\nframes 20\nclick Resume\nframes 10\n" +
             leave,
         {"tutorial", "potion heal", "potion killone", "speed 2", "speed 0.5", "command Pause", "command closePause"}},
        {"bonuses, video money and an unlock",
         "prefs.set missions 1\nprefs.set currentMission 3\nscene Battle\nframes 2\nclick PlayBtn\nframes 1\n"
         "call AdsManager.PlayRewardedAd gold\ncall AdsManager.PlayRewardedAd troops\nframes 5\n"
         "call myAdController.JiliCallBack\nframes 2\nclick Troop_Swordsman\ntap 0 8\nframes 1\n"
         "click FightBtn\nframes 1\ncall AdsManager.PlayRewardedAd multiply\n" + leave,
         {"bonus gold", "bonus troops", "video", "place 8 human", "bonus multiply"}},
        {"a line across the stream into the orc half, undo, an army code, clear",
         kMissionOneSetup.substr(0, kMissionOneSetup.find("tap -3 8")) +
             "frames 5\ncall ArmyTools.PlaceLine -4,14,2,-6\nframes 2\n"
             "click ArmyUndo\nframes 1\ncall ArmyTools.PasteCode " +
             *armyCode({{8, false, -2.5f, 9.f}, {8, false, 2.5f, 9.f}}) +
             "\nframes 1\nclick ArmyClear\nframes 1\ncall ArmyTools.PlaceLine -6,10,6,10\nframes 1\n"
             "click FightBtn\nframes 30\n" + leave,
         {"line 8 human -4 14 2 -6", "undo", "army 2 8 human -2.5 9 8 human 2.5 9", "clear", "line 8 human -6 10 6 10",
          "fight"}},
    };
    for (const Case& c : cases) {
        if (kSanitizerBuild && (c.what == "mass 2500" || c.what == "mass 5000")) continue;
        SCOPED_TRACE(c.what);
        Replay recorded;
        {
            Game g;
            ASSERT_EQ(g.runner->runText(c.script), 0);
            ASSERT_TRUE(g.replays().lastReplay());
            recorded = *g.replays().lastReplay();
        }
        const std::string text = formatReplay(recorded);
        for (const std::string& line : c.lines) EXPECT_NE(text.find(" " + line), std::string::npos) << line << "\n" << text;
        EXPECT_EQ(recorded.outcome, "left");
        const auto result = play(recorded, 1.0 / 30, 1);
        EXPECT_TRUE(result.matches) << result.outcome << " at " << result.step << " hash " << hashText(result.hash)
                                    << ", recorded at " << recorded.endStep << " hash " << hashText(recorded.hash)
                                    << "\n" << text;
    }
}

// A panel outside the battle screen pauses through a time-scale command: it is recorded, and a
// troop unlocked by a video (a host's answer, after the battle scene may be gone) is a command too.
TEST(Replay, APanelsPauseAndAnUnlockAreCommands) {
    Game g;
    ASSERT_EQ(g.runner->runText(kMissionOneSetup + "frames 10"), 0);
    BattleCommands& commands = BattleCommands::of(g.engine);
    commands.submit(BattleCommand::timeScale(0.0));
    EXPECT_EQ(g.engine.time().timeScale(), 0.0);
    commands.submit(BattleCommand::unlock(5));
    EXPECT_EQ(g.engine.prefs().getInt("5"), 1);
    ASSERT_EQ(g.runner->runText("call GameManager.BtnClicked menu\nframes 2"), 0);
    const std::string text = formatReplay(g.replays().lastReplay().value_or(Replay{}));
    EXPECT_NE(text.find(" timescale 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" unlock 5\n"), std::string::npos) << text;
}

// A stored mission index out of range is read as the last mission; the recording keeps the
// index the battle used, so the battle plays back.
TEST(Replay, ABattleFromAnOutOfRangeStoredMissionReplays) {
    const Replay recorded = record(R"(
prefs.set missions 1
prefs.set currentMission 25
scene Battle
frames 2
click PlayBtn
frames 1
click Troop_Swordsman
tap 0 8
frames 1
click FightBtn
frames 30
click pauseBtn
frames 1
click PauseMenu
frames 2
)");
    EXPECT_EQ(recorded.pref("currentMission"), keys::kMissionCount - 1);
    const auto result = play(recorded, 1.0 / 60, 1);
    EXPECT_TRUE(result.matches) << result.outcome << " at " << result.step;
}

// The viewer: a replay opens at its fight, with the armies placed and the first drawn step
// the fight's first; a seek forward, back and forward again shows a straight run's state at
// each point; a pause holds the steps while the controls stay live; x16 ends as recorded.
TEST(ReplayViewer, OpensAtTheFightSeeksPausesAndRunsAtSixteen) {
    const Replay recorded = record(kMissionOne);
    ASSERT_EQ(recorded.outcome, "won");
    const std::int64_t end = recorded.endStep;
    const std::vector<std::int64_t> points{end / 2, end / 4, end - 20};
    std::map<std::int64_t, std::uint64_t> straight;
    {
        Game g;
        loadSoundClips(g.engine, *g.assets, "/nonexistent");  // clips known, files silent
        ASSERT_EQ(g.runner->runText("scene Battle\nframes 1"), 0);
        g.replays().setStepObserver([&](std::int64_t step) {
            if (std::find(points.begin(), points.end(), step) != points.end()) straight[step] = battleStateHash(g.engine);
        });
        ASSERT_TRUE(g.replays().watch(recorded));
        for (long i = 0; i < 100000 && !g.replays().playbackResult(); ++i) g.runner->runFrames(1);
        ASSERT_EQ(straight.size(), points.size());
        EXPECT_GT(onceSounds(g.engine), 10u);  // the fight is heard when it is shown
    }

    Game g;
    loadSoundClips(g.engine, *g.assets, "/nonexistent");
    ASSERT_EQ(g.runner->runText("scene Battle\nframes 1"), 0);
    ASSERT_TRUE(g.replays().watch(recorded));
    g.runner->runFrames(1);  // the load
    g.runner->runFrames(1);  // the placement undrawn, then the fight's first step
    EXPECT_EQ(g.replays().battleStep() - 1, g.replays().fightStep());
    const GameManager* gm = g.engine.single<GameManager>();
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->myGameState, GameManager::GameState::Playing);
    EXPECT_EQ(g.engine.findWithTag("Player").size(), 5u);
    // The bar and its clock span the fight, from FIGHT to the recorded end.
    const std::int64_t fightSteps = end - (g.replays().fightStep() - 1);
    auto clock = [](std::int64_t steps) {
        const long long s = std::llround(static_cast<double>(steps) / 60.0);
        return std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
    };
    auto bar = [&](const std::string& value, std::int64_t shown) {
        return g.runner->runText("expect.field ViewerSeek Slider.value " + value + "\nexpect.field ViewerTime Text.text \"" +
                                 clock(shown) + " / " + clock(fightSteps) + "\"");
    };
    EXPECT_EQ(bar("0", 0), 0);
    // A tap on the bar's middle (pressed and let go in one frame) jumps to the fight's middle.
    ASSERT_EQ(g.runner->runText("click ViewerSeek\nframes 3"), 0);
    EXPECT_NEAR(static_cast<double>(g.replays().battleStep() - g.replays().fightStep()), fightSteps / 2.0, 4.0);

    // Paused, the seeks land exactly on their step and stay there; the steps on the way, undrawn,
    // start no sound that plays once (they would all begin together when the step is shown).
    ASSERT_EQ(g.runner->runText("click ViewerPause\nframes 1"), 0);
    ASSERT_TRUE(g.replays().viewerPaused());
    ASSERT_TRUE(g.replays().seek(g.replays().fightStep() - 1 + fightSteps / 2));
    g.runner->runFrames(3);
    EXPECT_EQ(bar(std::to_string(static_cast<double>(fightSteps / 2) / static_cast<double>(fightSteps)), fightSteps / 2), 0);
    const std::size_t heard = onceSounds(g.engine);
    for (std::int64_t p : points) {
        ASSERT_TRUE(g.replays().seek(p));
        g.runner->runFrames(3);
        EXPECT_EQ(g.replays().battleStep() - 1, p);
        EXPECT_EQ(battleStateHash(g.engine), straight[p]) << "at step " << p;
        EXPECT_FALSE(g.replays().runningAhead()) << "at step " << p;
    }
    EXPECT_EQ(onceSounds(g.engine), heard);
    // The controls work while the steps are held: the pause button resumes.
    ASSERT_EQ(g.runner->runText("click ViewerPause\nframes 1"), 0);
    EXPECT_FALSE(g.replays().viewerPaused());
    EXPECT_EQ(g.replays().battleStep() - 1, points.back() + 1);

    // Back to the start of the fight, then to the end at x16.
    ASSERT_TRUE(g.replays().seek(g.replays().fightStep()));
    ASSERT_EQ(g.runner->runText("frames 2\nclick ViewerSpeed16\nframes 2"), 0);
    EXPECT_EQ(g.engine.speed(), 16.0);
    EXPECT_EQ(g.engine.stepsLastFrame(), 16);
    for (long i = 0; i < 100000 && !g.replays().playbackResult(); ++i) g.runner->runFrames(1);
    ASSERT_TRUE(g.replays().playbackResult());
    EXPECT_TRUE(g.replays().playbackResult()->matches);
    // A shown battle's outcome earns nothing: no rewards offered.
    EXPECT_EQ(g.runner->runText("frames 80\nexpect.active WinPanel true\nexpect.active youEarned false"), 0);
}

Replay smallReplay();

// The script's seek: lands on its step ahead and back, the steps on the way run undrawn (and
// only those), and what is not a step of a playing battle is an error line.
TEST(ReplayViewer, TheSeekCommandLandsOnItsStepAndRefusesWhatIsNotAStep) {
    Game g;
    ASSERT_EQ(g.runner->runText("scene Battle\nframes 1"), 0);
    EXPECT_EQ(g.runner->runText("replay.seek 10"), 2);  // nothing plays
    ASSERT_TRUE(g.replays().watch(smallReplay()));
    g.runner->runFrames(2);
    g.replays().setViewerPaused(true);
    for (const char* bad : {"0", "-3", "abc", "12x", "99999999999999999999"})
        EXPECT_EQ(g.runner->runText(std::string("replay.seek ") + bad), 2) << bad;

    std::int64_t undrawn = 0, drawn = 0;
    g.replays().setStepObserver([&](std::int64_t) { ++(g.replays().runningAhead() ? undrawn : drawn); });
    struct Case {
        const char* line;
        std::int64_t lands;
    };
    for (const Case& c : {Case{"replay.seek 60", 60}, Case{"replay.seek 25", 25}, Case{"replay.seek 100000", 100}}) {
        ASSERT_EQ(g.runner->runText(std::string(c.line) + "\nframes 3"), 0) << c.line;
        EXPECT_EQ(g.replays().battleStep() - 1, c.lands) << c.line;
        EXPECT_FALSE(g.replays().runningAhead()) << c.line;
    }
    EXPECT_EQ(drawn, 0);  // held: every step ran on the way to a seek's step
    EXPECT_GT(undrawn, 100);
}

Replay smallReplay() {
    Replay r;
    r.seed = 9;
    r.prefs = {{"missions", 1}, {"currentMission", 0}};
    r.actions = {{5, false, BattleCommand::button("play")},
                 {20, false, BattleCommand::place(8, false, {1.5f, 0.f, 8.25f}, false)},
                 {40, false, BattleCommand::fight()}};
    r.endStep = 100;
    r.outcome = "won";
    r.hash = 0x0123456789abcdefull;
    return r;
}

TEST(Replay, DamagedOrForeignFilesGiveOneClearError) {
    const std::string good = formatReplay(smallReplay());
    std::string error;
    ASSERT_TRUE(parseReplay(good, error)) << error;

    std::string otherVersion = good;
    otherVersion.replace(otherVersion.find(" 2\n"), 3, " 7\n");
    std::string flipped = good;
    flipped[flipped.find("8.25")] = '9';
    Replay late = smallReplay();
    late.actions.back().step = 101;
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    for (const Case& c : {Case{"another version", otherVersion, "format version 7, this game reads versions 1 to 2"},
                          Case{"truncated", good.substr(0, good.size() / 2), "the file ends early (truncated)"},
                          Case{"a changed byte", flipped, "the file is damaged (its checksum does not match)"},
                          Case{"not a replay", "hello\n", "not a replay file"},
                          Case{"a step after the end", formatReplay(late),
                               "an action at step 101 lies beyond the battle's end at step 100"}}) {
        error.clear();
        EXPECT_FALSE(parseReplay(c.text, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(Replay, ContentThatDoesNotExistIsRefusedBeforePlaying) {
    Game g;
    ASSERT_EQ(g.runner->runText("scene Battle\nframes 1"), 0);
    Replay badTroop = smallReplay();
    badTroop.actions[1].command.troop = 99;
    Replay badMission = smallReplay();
    badMission.prefs[1].second = 40;
    std::string error;
    EXPECT_FALSE(g.replays().watch(badTroop, &error));
    EXPECT_EQ(error, "human troop index 99 does not exist");
    EXPECT_FALSE(g.replays().watch(badMission, &error));
    EXPECT_EQ(error, "mission index 40 does not exist");
    EXPECT_FALSE(g.replays().playing());
}

}  // namespace
