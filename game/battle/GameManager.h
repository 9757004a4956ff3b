#pragma once
// The battle scene's controller: the state of one battle, the two modes and
// mission setup, troop placement and the labels, the start and outcome of a
// battle, and the battle screen's commands.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleCommand.h"
#include "game/units/BattleReferee.h"

namespace cf {

class GameManager : public Component, public BattleReferee {
    CF_COMPONENT(GameManager)
public:
    enum class GameState : int { Playing = 0, GameOver = 1, BeforePlay = 2 };
    /// Why a tap on the field before the battle placed nothing. The rules refuse silently;
    /// the screen's notes listen to onTapRefused to tell the player.
    enum class TapRefusal : int { NoTroop, Money, Limit, EnemyHalf, OwnHalf, OutsideField, Locked };
    Event<TapRefusal> onTapRefused;
    /// A line or an army was placed: how many of its units stood and how many the rules
    /// refused (the first refusal's reason went to onTapRefused, once).
    Event<int, int> onGroupPlaced;

    /// While on, a drag across the field lays a line of the chosen troop instead of a tap's one unit.
    bool lineMode = false;

    // Battle state.
    GameState myGameState = GameState::BeforePlay;
    /// The most money, gold, reward or price content and scripts may give: a sum or a
    /// difference of two such values stays within an int.
    static constexpr int kMoneyLimit = 1'000'000'000;
    /// The largest troop limit or count of units on a side content and scripts may give.
    static constexpr int kTroopLimit = 1'000'000;

    int currentMis = 0;
    int currentMoney = 0;
    int orcCurrentMoney = 0;
    int sandbmaxTroops = 0;
    int troopsonField = 0;
    int orcsInField = 0;
    int diamonds = 0;
    int currentTroop = 0;
    bool humanspawn = true;
    Ref<GameObject> spawntroop;
    Vec3 pos;
    int rwgold = 0;
    int rwtroops = 0;
    int reward = 0;
    int rewardfromad = 0;
    int tutind = 0;
    /// The sandbox's field holds a mass battle's armies: the counters show what was filled.
    bool massFilled = false;
    std::vector<std::string> missionnames;
    std::vector<std::string> rusmissionnames;
    Ref<AudioSource> audioSource;
    Ref<GameObject> mainCam;

    // Set on the scene object and its templates.
    std::vector<Ref<GameObject>> troops;
    std::vector<Ref<GameObject>> enemies;
    std::vector<int> prices;
    std::vector<int> orcprices;
    std::vector<Ref<GameObject>> missions;
    std::vector<int> missionGold;
    std::vector<int> maxTroops;
    std::vector<Ref<GameObject>> terrains;
    std::vector<Ref<GameObject>> tutorials;
    std::vector<Ref<GameObject>> turnOffUI;
    /// Also off at FIGHT! when the battle is a recorded one being shown: the player's own
    /// battle controls (the potions), which a replay refuses.
    std::vector<Ref<GameObject>> offInReplays;
    std::string pop;
    Ref<GameObject> heallight, killfx;

    // Panels and labels.
    Ref<GameObject> WinPanel, LosePanel, BattleOverHumanWon, BattleOverOrcsWon, youEarned;
    Ref<Text> earnedTxt, earnmultyTxt;
    Ref<GameObject> infernaryPanel, rangedPanel, specialPanel, cavalryPanel, siegePanel;
    Ref<GameObject> infernaryOrc, rangedOrc, speicalOrcs, cavalryOrcs, siegeOrcs;
    Ref<Text> money, fieldTroops, goldOrc, possibleOrcs, healPotTxt, killPottxt;
    Ref<GameObject> missionPanel;
    Ref<Text> missionText;
    Ref<GameObject> enemySelectPanel, possibleOrcsPanel, possibleOrcsGoldPanel, darkWizard, darkOrc;
    Ref<GameObject> loadingScreen, pausePanel, tutorPanel, noteChanges;
    Ref<GameObject> addSomeTroopsTxt, touchpad, pauseBtn, panelGo;
    Ref<Text> rewardAdCoins, rewardAdtroops, waitForad;
    Ref<GameObject> watchadBtngold, watchAdBtnTroops, watchAdMultiply;

    void describe(Fields& f) override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The units' referee: the phase of the battle, and its end when one side is left.
    Phase battlePhase() const override;
    void sideWon(bool humans) override;

    void OnTroopsSpawn(int i);
    void OnEnemyTroopsSpawn(int i);
    /// FIGHT!: submits the fight command.
    void BeginBattle();
    void Turnoferis();
    void GameWon();
    void GameLost();
    /// A battle-screen button: submits its command (BattleCommand::button).
    void BtnClicked(const std::string& name);

    // --- what the battle's commands do (BattleCommands::apply calls these) ------------
    /// Chooses troop `troop` of a side (when the index exists) and runs the placement
    /// rules at ground point `point`; true when a unit was placed. Only before the fight.
    bool applyPlacement(int troop, bool orc, Vec3 point, bool onBlocker);
    /// A battle-screen command, a potion ("heal", "killone") or the tutorial ("tuto").
    void applyButton(const std::string& name);
    /// Starts the fight when both sides have units, else shows "Add some troops".
    void startFight();
    /// The command point of a step: a tap on the field this step becomes a placement command
    /// (with lineMode, a drag becomes a line command when it is let go).
    void readFieldTap();
    /// Places troop `troop` of a side at the ground points from `from` to `to` (see linePoints);
    /// refused points are skipped. The units placed, taken back together by one undo.
    int applyLine(int troop, bool orc, Vec3 from, Vec3 to);
    /// Places each unit of `army` in order under the placement rules, as one group.
    int applyArmy(const std::vector<BattleCommand::ArmyUnit>& army);
    /// Takes back the last group placed (a tap's unit, a line, an army), refunding its price.
    void applyUndo();
    /// Takes back every unit placed, refunding each price.
    void applyClear();

    /// The points a line of troop `troop` (of a side) from `from` to `to` is laid at: one every
    /// spacing (twice the troop's radius and a gap) from `from`, at most kMaxLinePoints.
    std::vector<Vec3> linePoints(int troop, bool orc, Vec3 from, Vec3 to) const;
    static constexpr int kMaxLinePoints = 200;
    /// Metres between neighbours in a line of troop `troop` of a side.
    float lineSpacing(int troop, bool orc) const;
    /// The army on the field as placed (in order): what a kept army stores.
    std::vector<BattleCommand::ArmyUnit> placedArmy() const;
    /// Units placed and still standing that undo and clear can take back.
    int placedCount() const;
    /// While a line is being dragged: its two ends on the ground.
    bool lineDragging() const { return m_lineDragging; }
    Vec3 lineStart() const { return m_lineStart; }
    Vec3 lineEnd() const { return m_lineEnd; }
    /// Toggles lineMode (the battle screen's LINE button).
    void ToggleLine();

    static void registerType();
    /// Mission titles by index, as the game stores them.
    static const std::vector<std::string>& chineseMissionTitles();
    static const std::vector<std::string>& russianMissionTitles();

    bool missionMode() const;
    /// missionGold[mission] plus the video money "nn".
    int missionMoney(int mission) const;
    /// Shows terrains[1] for missions 10..19 and terrains[0] otherwise.
    void applyTerrainRule(int mission);

private:
    /// The placement rules for the chosen troop at ground point `point`; true when placed.
    bool placeAt(Vec3 point, bool onBlocker);
    void setBlur(bool on);
    /// True when the player's own battle input is to be ignored (a record is playing).
    bool inputIgnored() const;
    void showMissionTitle();
    void showGroup(Ref<GameObject>& shown, std::initializer_list<Ref<GameObject>*> all);
    void healPotion();
    void killOnePotion();
    void checkBothSidesGone();
    void noteOutcome(const char* outcome);
    bool m_endReportedByController = false;

    // Every unit placed, grouped as it was placed; undo takes back the last group.
    struct Placed {
        Ref<GameObject> unit;
        int troop = 0, price = 0;
        bool orc = false;
        float x = 0.f, z = 0.f;
    };
    std::vector<std::vector<Placed>> m_groups;
    bool m_groupOpen = false;
    // While a group is placed, refusals are counted and the first one told once at its end.
    bool m_quietRefusals = false;
    std::optional<TapRefusal> m_firstRefusal;
    int m_refusedInGroup = 0;
    void refuse(TapRefusal why);
    void beginGroup();
    int endGroup();
    /// Runs the placement rules for troop `troop` of a side at the ground under (x, z).
    bool placeOnGround(int troop, bool orc, float x, float z);
    void takeBack(const Placed& p);
    bool m_lineDragging = false;
    Vec3 m_lineStart, m_lineEnd;
};

}  // namespace cf
