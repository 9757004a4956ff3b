// The battle's rewards for videos: the locked-troop unlock, the three bonus
// buttons, the video money, and the ad notifications of pause and finish.
#include "../support/BattleFixture.h"
#include "engine/ui/Button.h"
#include "game/adbridge/AdBridge.h"
#include "game/battle/AdsManager.h"
#include "game/battle/PanelManager.h"
#include "game/battle/myAdController.h"
#include "host/NoHost.h"
#include "host/ScriptedHost.h"

using namespace cf;
using namespace cf::test;

namespace {

// A battle whose videos are answered on demand: the scripted host counts the requests, and nothing
// is paid until a test has it answer. The base class is constructed first, so the engine exists
// when the host is made, and the bridge is in place before a test calls build.
struct RewardScene : BattleScene {
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>(engine);
    RewardScene() { AdBridge::install(engine, host); }

    /// The host reports the latest video watched; its answer arrives with the next frame.
    void watchVideo() {
        // A failed assertion here leaves only this helper; the test goes on to its own checks.
        ASSERT_TRUE(host->answerLast("ShowVideo"));
        frames(1);
    }
    // The object is staged so that the panel and button are wired up before commit brings the
    // component to life. The scene owns the result.
    PanelManager* unlockPanel() {
        GameObject* o = engine.createStaged("UnlockPanel");
        auto* pm = o->addComponent<PanelManager>();
        pm->VideoPanel = engine.createStaged("VideoPanel", o);
        pm->VideoButton = engine.createStaged("VideoButton", pm->VideoPanel)->addComponent<Button>();
        engine.commit(*o);
        return pm;
    }
    // Call after build, since it fills in the manager's widgets. They have to be set before the
    // component's first frame.
    AdsManager* bonuses() {
        gm->waitForad = label("waitForad");
        // Hidden at first, so a test can see a bonus request bring it up.
        gm->waitForad->gameObject().setActive(false);
        gm->watchadBtngold = object("watchadBtngold");
        gm->watchAdBtnTroops = object("watchAdBtnTroops");
        gm->watchAdMultiply = object("watchAdMultiply");
        auto* ads = object("AdsManager")->addComponent<AdsManager>();
        frames(1);  // its first frame: flags cleared, checker started
        return ads;
    }
};

TEST(RewardedUnlock, ASecondLockedTroopReplacesTheOfferAndOnlyItIsUnlocked) {
    RewardScene s;
    s.build(1);
    PanelManager* pm = s.unlockPanel();
    // Committing the component put the offer away; it comes up when a locked troop is chosen.
    EXPECT_FALSE(pm->VideoPanel->activeSelf());
    ASSERT_EQ(s.engine.prefs().getInt("5"), 0);
    ASSERT_EQ(s.engine.prefs().getInt("7"), 0);

    s.gm->OnTroopsSpawn(5);
    EXPECT_EQ(s.logCount("看视频解锁人物5"), 1);
    EXPECT_TRUE(pm->VideoPanel->activeSelf());
    s.gm->OnTroopsSpawn(7);
    EXPECT_EQ(s.logCount("看视频解锁人物7"), 1);
    // Two offers so far and no request to the host. The press below makes a single one, for the
    // troop offered last.
    EXPECT_EQ(s.host->count("ShowVideo"), 0);  // no video until the button is pressed

    pm->VideoButton->click();
    EXPECT_FALSE(pm->VideoPanel->activeSelf());
    EXPECT_EQ(s.host->count("ShowVideo"), 1);
    s.watchVideo();
    EXPECT_EQ(s.engine.prefs().getInt("7"), 1);
    EXPECT_EQ(s.engine.prefs().getInt("5"), 0);
    EXPECT_EQ(s.logCount("解锁人物成功"), 1);
    EXPECT_EQ(s.gm->currentTroop, 0);  // unlocked, not chosen
    s.gm->OnTroopsSpawn(7);
    EXPECT_EQ(s.gm->currentTroop, 7);

    // A second answer pays nothing more.
    s.watchVideo();
    EXPECT_EQ(s.logCount("解锁人物成功"), 1);
}

TEST(RewardedUnlock, MoneyAndTroopBonusesArePaidOnceAtTheNextFrame) {
    RewardScene s;
    s.build(1);
    AdsManager* ads = s.bonuses();
    s.gm->BtnClicked("play");
    ASSERT_EQ(s.gm->currentMoney, 1000);
    s.frames(1);
    ASSERT_EQ(s.gm->fieldTroops->text, "0/12");

    // The doubled request falls within one frame and pays once: 1000 + 150 = 1150. The troop bonus
    // lifts the limit from 12 to 14.
    ads->PlayRewardedAd("gold");
    ads->PlayRewardedAd("gold");
    ads->PlayRewardedAd("troops");
    EXPECT_TRUE(s.gm->waitForad->gameObject().activeSelf());
    s.frames(2);
    EXPECT_EQ(s.gm->currentMoney, 1150);
    EXPECT_EQ(s.gm->fieldTroops->text, "0/14");
    EXPECT_FALSE(s.gm->watchadBtngold->activeSelf());
    EXPECT_FALSE(s.gm->watchAdBtnTroops->activeSelf());
    EXPECT_TRUE(s.gm->watchAdMultiply->activeSelf());
    // The field holds just the latest request, yet the gold was paid as well, so an earlier bonus
    // is not lost when another follows before the frame.
    EXPECT_EQ(ads->reward, "troops");
    s.seconds(1.5);
    EXPECT_FALSE(s.gm->waitForad->gameObject().activeSelf());
    EXPECT_EQ(s.gm->currentMoney, 1150);
    // These bonuses are paid without asking the host for a video.
    EXPECT_EQ(s.host->count("ShowVideo"), 0);
}

TEST(RewardedUnlock, MultiplyPaysTheBattlesDiamondsOnceMore) {
    struct Case { bool won; const char* earned; int stored; };
    // The win pays 24 and the bonus 24 more, 48 in all; the loss pays 10 and the bonus 20, which
    // makes 30. The label shows the total, not the added part.
    for (Case c : {Case{true, "+ 48", 48}, Case{false, "+ 30", 30}}) {
        SCOPED_TRACE(c.won ? "won" : "lost");
        RewardScene s;
        s.build(1);
        AdsManager* ads = s.bonuses();
        if (c.won) s.gm->GameWon();
        else s.gm->GameLost();
        ads->PlayRewardedAd("multiply");
        s.frames(3);
        EXPECT_EQ(s.gm->earnedTxt->text, c.earned);
        EXPECT_EQ(s.engine.prefs().getInt(keys::kDiamonds), c.stored);
        EXPECT_FALSE(s.gm->watchAdMultiply->activeSelf());
    }
}

TEST(RewardedUnlock, VideoMoneyFromKeyAAndFromAVideoAddsThirtyToTheMissionMoney) {
    RewardScene s;
    s.build(1);
    auto* controller = s.object("myAdController")->addComponent<myAdController>();
    Input& in = InputSystem::install(s.engine).input();
    for (int press = 1; press <= 2; ++press) {
        // A frame after the press and one after the release make the second round a new key press
        // and not a held key.
        in.keyDown("a");
        s.frames(1);
        in.keyUp("a");
        s.frames(1);
        EXPECT_EQ(s.logCount("增加"), press);
        EXPECT_EQ(s.engine.prefs().getInt(keys::kVideoMoney), 30 * press);
    }
    // The mission's 1000 plus two times 30.
    EXPECT_EQ(s.gm->currentMoney, 1060);
    // 2 marks the video money as already taken into the battle's money; 1 would mean that it still
    // waits.
    EXPECT_EQ(s.engine.prefs().getInt(keys::kVideoMoneyPending), 2);

    controller->Jili();
    EXPECT_EQ(s.logCount("增加"), 2);  // nothing until the video is reported
    s.watchVideo();
    // The answer arrives in the frame run by watchVideo; one more lets the battle pick up the new
    // sum, 1000 + 90.
    s.frames(1);
    EXPECT_EQ(s.engine.prefs().getInt(keys::kVideoMoney), 90);
    EXPECT_EQ(s.gm->currentMoney, 1090);
}

TEST(RewardedUnlock, PauseAndFinishReachTheDispatcher) {
    BattleScene s;
    // This host implements neither notification, so the dispatcher's log lines prove that the
    // calls got as far as the bridge.
    AdBridge::install(s.engine, std::make_shared<NoHost>());
    s.build(1);
    s.gm->BtnClicked("Pause");
    EXPECT_EQ(s.logCount("接口：ShowADOnPause()没有实现"), 1);
    s.gm->GameLost();
    EXPECT_EQ(s.logCount("接口：ShowADOnFinish()没有实现"), 1);
    // With a bridge installed the battle's own fallback line must not appear beside the
    // dispatcher's.
    EXPECT_EQ(s.logCount("ad layer: pause notification"), 0);
}

}  // namespace
