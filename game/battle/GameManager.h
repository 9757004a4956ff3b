#pragma once
// The battle scene's controller: the state of one battle, the two modes and
// mission setup, troop placement and the labels, the start and outcome of a
// battle, and the battle screen's commands.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/units/BattleReferee.h"

namespace cf {

class GameManager : public Component, public BattleReferee {
    CF_COMPONENT(GameManager)
public:
    enum class GameState : int { Playing = 0, GameOver = 1, BeforePlay = 2 };
    /// Why a tap on the field before the battle placed nothing. The rules refuse silently;
    /// the screen's notes listen to onTapRefused to tell the player.
    enum class TapRefusal : int { NoTroop, Money, Limit, EnemyHalf, OwnHalf, OutsideField };
    Event<TapRefusal> onTapRefused;

    // Battle state.
    GameState myGameState = GameState::BeforePlay;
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
    /// The command point of a step: a tap on the field this step becomes a placement command.
    void readFieldTap();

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
};

}  // namespace cf
