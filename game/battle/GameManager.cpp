/*
 * Runs one battle scene from setup to the result panel. awake registers the object as the engine's
 * single GameManager and as the units' referee; start sets up a mission or the sandbox according
 * to a preference. Field taps, the fight button and named buttons become BattleCommands that come
 * back through the apply methods and startFight, which lets a record see and replay them.
 * Placements meet in placeAt, which checks the rules, takes the money and files the unit in
 * m_groups for undo. During play, sideWon or checkBothSidesGone schedules GameWon or GameLost,
 * which pay out and show the panel.
 */
#include "game/battle/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/scene/NavMeshAgent.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/AdLayer.h"
#include "game/battle/PrefKeys.h"
#include "game/battle/BattleCommands.h"
#include "game/units/AI.h"

namespace cf {

// Used by awake when the scene brings no titles of its own; an entry's position is the mission
// index, so mission 0 reads the first.
const std::vector<std::string>& GameManager::chineseMissionTitles() {
    static const std::vector<std::string> t{
        "任务1：开始", "任务2：复仇", "任务3：愤怒", "任务4：战斗", "任务5：前进", "任务6：围攻", "任务7：部落",
        "任务8：为了胜利", "任务9：地狱", "任务10：黑暗萨满", "任务11：新大陆", "任务12：抵抗", "任务13：死亡雪山",
        "任务13：力量", "任务15：皇冠", "任务16：箭雨", "任务17：挑战", "任务18：矛", "任务19：三角形", "任务2：龙",
        "任务21：愤怒", "任务22：爬行", "任务23：更多", "任务23：呼救", "任务25：沉寂"};
    return t;
}

const std::vector<std::string>& GameManager::russianMissionTitles() {
    static const std::vector<std::string> t{
        "Миссия 1 : Разминка", "Миссия 2 : Месть", "Миссия 3 : Гнев", "Миссия 4 : Битва", "Миссия 5 : Март",
        "Миссия 6 : Осада", "Миссия 7 : Орда", "Миссия 8 : Победа ?", "Миссия 9 : Ад", "Миссия 10 : Темный Шаман",
        "Миссия 11 : Новые Земли", "Миссия 12 : Сопротивление", "Миссия 13 : Мертвый снег", "Миссия 14 : Сила",
        "Миссия 15 : корона", "Миссия 16 : Стрелки дождь", "Миссия 17 : вызов", "Миссия 18 : копье",
        "Миссия 19 : треугольник", "Миссия 20 : Дракон", "Миссия 21 : ярость", "Миссия 22 : Крипов",
        "Миссия 23 : Нечто большее", "Миссия 24 : S.O.S!", "Миссия 25 : тишина"};
    return t;
}

namespace {

// Reads a list that may be shorter than the mission or troop count. An index outside it gives the
// fallback, by default 0, an empty text or an empty Ref: a mission absent from maxTroops has limit
// 0, which placeAt's allowance raises to 2.
template <typename T>
T at(const std::vector<T>& v, int i, T fallback = T{}) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : fallback;
}

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void setText(const Ref<Text>& t, std::string s) {
    if (t) t->text = std::move(s);
}

// The scene object of a label, for the labels that are shown and hidden whole.
void showLabel(const Ref<Text>& t, bool on) {
    if (t) t->gameObject().setActive(on);
}

AudioSource* sourceOn(Engine& e, const char* objectName) {
    GameObject* o = e.find(objectName);
    return o ? o->getComponent<AudioSource>() : nullptr;
}

}  // namespace

// Hands the fields to the engine by name. Counts and sums go with a lowest and a highest value,
// such as 0 to kMissionCount - 1 for currentMis, which later serves as a list index.
void GameManager::describe(Fields& f) {
    static const std::vector<std::string_view> states{"Playing", "GameOver", "BeforePlay"};
    f.enumeration("myGameState", myGameState, states);
    f("currentMis", currentMis, 0, keys::kMissionCount - 1);
    f("currentMoney", currentMoney, 0, kMoneyLimit);
    f("orcCurrentMoney", orcCurrentMoney, 0, kMoneyLimit);
    f("sandbmaxTroops", sandbmaxTroops, 0, kTroopLimit);
    f("troopsonField", troopsonField, 0, kTroopLimit);
    f("orcsInField", orcsInField, 0, kTroopLimit);
    f("diamonds", diamonds, 0, kMoneyLimit);
    f("currentTroop", currentTroop);
    f("humanspawn", humanspawn);
    f("spawntroop", spawntroop);
    f("pos", pos);
    f("rwgold", rwgold, 0, kMoneyLimit);
    f("rwtroops", rwtroops, 0, kTroopLimit);
    f("reward", reward, 0, kMoneyLimit);
    f("rewardfromad", rewardfromad, 0, kMoneyLimit);
    f("tutind", tutind, 0, std::numeric_limits<int>::max());
    f("missionnames", missionnames);
    f("rusmissionnames", rusmissionnames);
    f("audioSource", audioSource);
    f("mainCam", mainCam);
    f("troops", troops);
    f("enemies", enemies);
    f("prices", prices, 0, kMoneyLimit);
    f("orcprices", orcprices, 0, kMoneyLimit);
    f("missions", missions);
    f("missionGold", missionGold, 0, kMoneyLimit);
    f("maxTroops", maxTroops, 0, kTroopLimit);
    f("terrains", terrains);
    f("tutorials", tutorials);
    f("turnOffUI", turnOffUI);
    f("offInReplays", offInReplays);
    f("pop", pop);
    f("heallight", heallight);
    f("killfx", killfx);
    f("WinPanel", WinPanel);
    f("LosePanel", LosePanel);
    f("BattleOverHumanWon", BattleOverHumanWon);
    f("BattleOverOrcsWon", BattleOverOrcsWon);
    f("youEarned", youEarned);
    f("earnedTxt", earnedTxt);
    f("earnmultyTxt", earnmultyTxt);
    f("infernaryPanel", infernaryPanel);
    f("rangedPanel", rangedPanel);
    f("specialPanel", specialPanel);
    f("cavalryPanel", cavalryPanel);
    f("siegePanel", siegePanel);
    f("infernaryOrc", infernaryOrc);
    f("rangedOrc", rangedOrc);
    f("speicalOrcs", speicalOrcs);
    f("cavalryOrcs", cavalryOrcs);
    f("siegeOrcs", siegeOrcs);
    f("money", money);
    f("fieldTroops", fieldTroops);
    f("goldOrc", goldOrc);
    f("possibleOrcs", possibleOrcs);
    f("healPotTxt", healPotTxt);
    f("killPottxt", killPottxt);
    f("missionPanel", missionPanel);
    f("missionText", missionText);
    f("enemySelectPanel", enemySelectPanel);
    f("possibleOrcsPanel", possibleOrcsPanel);
    f("possibleOrcsGoldPanel", possibleOrcsGoldPanel);
    f("darkWizard", darkWizard);
    f("darkOrc", darkOrc);
    f("loadingScreen", loadingScreen);
    f("pausePanel", pausePanel);
    f("tutorPanel", tutorPanel);
    f("noteChanges", noteChanges);
    f("addSomeTroopsTxt", addSomeTroopsTxt);
    f("touchpad", touchpad);
    f("pauseBtn", pauseBtn);
    f("panelGo", panelGo);
    f("rewardAdCoins", rewardAdCoins);
    f("rewardAdtroops", rewardAdtroops);
    f("watchadBtngold", watchadBtngold);
    f("watchAdBtnTroops", watchAdBtnTroops);
    f("waitForad", waitForad);
    f("watchAdMultiply", watchAdMultiply);
}

// The delayed calls in sideWon, startFight and checkBothSidesGone name their target by these
// strings, so renaming an entry means changing the invoke as well.
void GameManager::registerType() {
    ComponentRegistry::global()
        .add<GameManager>()
        .op("OnTroopsSpawn", &GameManager::OnTroopsSpawn)
        .op("OnEnemyTroopsSpawn", &GameManager::OnEnemyTroopsSpawn)
        .op("BeginBattle", &GameManager::BeginBattle)
        .op("Turnoferis", &GameManager::Turnoferis)
        .op("GameWon", &GameManager::GameWon)
        .op("GameLost", &GameManager::GameLost)
        .op("BtnClicked", &GameManager::BtnClicked)
        .op("ToggleLine", &GameManager::ToggleLine);
}

bool GameManager::missionMode() const { return engine().prefs().getInt(keys::kMissions) == 1; }

// The mission's gold plus the money earned by videos; the sum is saturated, so a large video total
// cannot wrap to a negative purse. Gold 1000 and video money 500 give 1500.
int GameManager::missionMoney(int mission) const {
    return addSaturated(at(missionGold, mission), engine().prefs().getInt(keys::kVideoMoney));
}

void GameManager::applyTerrainRule(int mission) {
    // Mission indices 10 to 19 stand on the second terrain, 0 to 9 and 20 upward on the first.
    const bool second = mission >= 10 && mission <= 19;
    if (terrains.size() > 1) show(terrains[1], second);
    if (!terrains.empty()) show(terrains[0], !second);
}

void GameManager::setBlur(bool on) {
    if (!mainCam) return;
    if (Component* blur = mainCam->getComponent("BlurEffect")) blur->setEnabled(on);
}

void GameManager::showMissionTitle() {
    const auto& table = engine().prefs().getInt(keys::kRus) == 1 ? rusmissionnames : missionnames;
    setText(missionText, at(table, currentMis));
}

void GameManager::awake() {
    engine().claimSingle(*this, true);
    UnitsBattle::of(engine()).referee = this;
    diamonds = engine().prefs().getInt(keys::kDiamonds);
    // Pause sets the scale to 0 and neither restart nor menu puts it back, so a battle opened from
    // the pause panel would otherwise stand still.
    engine().time().setTimeScale(1.0);
    audioSource = gameObject().getComponent<AudioSource>();
    if (Camera* cam = Camera::main(engine())) mainCam = &cam->gameObject();
    troopsonField = 0;
    myGameState = GameState::BeforePlay;
    currentMis = keys::currentMission(engine().prefs());
    if (missionnames.empty()) missionnames = chineseMissionTitles();
    if (rusmissionnames.empty()) rusmissionnames = russianMissionTitles();
}

void GameManager::onDestroy() {
    engine().releaseSingle(*this);
    // Cleared only if it still points here: the manager of a newly loaded scene may already have
    // put itself in.
    if (UnitsBattle& units = UnitsBattle::of(engine()); units.referee == this) units.referee = nullptr;
}

BattleReferee::Phase GameManager::battlePhase() const {
    switch (myGameState) {
        case GameState::BeforePlay: return Phase::BeforePlay;
        case GameState::Playing: return Phase::Playing;
        case GameState::GameOver: break;
    }
    return Phase::Over;
}

// The result waits one second after the report before GameWon or GameLost pays out and shows its
// panel.
void GameManager::sideWon(bool humans) { invoke(humans ? "GameWon" : "GameLost", 1.0); }

void GameManager::start() {
    Preferences& prefs = engine().prefs();
    // First run: the basic troops are unlocked; "0" stays absent until a video unlocks it.
    if (prefs.getInt(keys::troopKey(keys::kFirstRunTroopMarker)) == 0) {
        // Runs while the marker troop's key reads 0 and writes the whole table, so the marker has
        // to be a troop that firstRunTroop accepts; otherwise each start would wipe the unlocks
        // earned since. Troop 0 is left out of the loop.
        for (int i = 1; i < keys::kTroopCount; ++i) prefs.setInt(keys::troopKey(i), keys::firstRunTroop(i) ? 1 : 0);
    }
    if (currentMis >= 10) {
        show(darkWizard, true);
        show(darkOrc, true);
    }
    if (missionMode()) {
        setBlur(true);
        if (currentMis < static_cast<int>(missions.size())) {
            applyTerrainRule(currentMis);
            showMissionTitle();
            show(missionPanel, true);
            show(missions[currentMis], true);
            currentMoney = missionMoney(currentMis);
        }
    } else {
        show(watchadBtngold, false);
        show(watchAdBtnTroops, false);
        setBlur(false);
        currentMoney = 3500;
        orcCurrentMoney = 3500;
        sandbmaxTroops = 45;
        show(enemySelectPanel, true);
        showLabel(goldOrc, true);
        showLabel(possibleOrcs, true);
        show(possibleOrcsGoldPanel, true);
        show(possibleOrcsPanel, true);
    }
}

void GameManager::update() {
    Preferences& prefs = engine().prefs();
    // A small handshake: 1 asks for the purse to be recomputed, and 2 marks the request as taken
    // so that it is done once.
    if (prefs.getInt(keys::kVideoMoneyPending) == 1) {
        currentMoney = missionMoney(currentMis);
        prefs.setInt(keys::kVideoMoneyPending, 2);
    }
    setText(healPotTxt, std::to_string(keys::potionCount(prefs, keys::kHeal)));
    setText(killPottxt, std::to_string(keys::potionCount(prefs, keys::kKillOne)));
    setText(money, std::to_string(currentMoney) + " $");
    setText(goldOrc, std::to_string(orcCurrentMoney) + " $");
    if (missionMode()) {
        // The + 2 mirrors the allowance in placeAt; change both together, or the counter shows
        // another limit than the rules apply.
        setText(fieldTroops, std::to_string(troopsonField) + "/" + std::to_string(at(maxTroops, currentMis) + 2));
    } else {
        // A mass battle's armies are far past the placement limit: the counters read "filled/filled".
        const std::string humanLimit = std::to_string(massFilled ? troopsonField : sandbmaxTroops + 2);
        const std::string orcLimit = std::to_string(massFilled ? orcsInField : sandbmaxTroops);
        setText(fieldTroops, std::to_string(troopsonField) + "/" + humanLimit);
        setText(possibleOrcs, std::to_string(orcsInField) + "/" + orcLimit);
        currentMoney = missionMoney(currentMis);
    }
    checkBothSidesGone();
}

// Called by BattleCommands::beginFrame at the command point, and not while a record plays. It
// places nothing itself: a good press or a finished drag ends in submit, so the same placement can
// be replayed.
void GameManager::readFieldTap() {
    auto* inputSystem = InputSystem::find(engine());
    if (!inputSystem) return;
    if (lineMode || m_lineDragging) {
        const Input& in = inputSystem->input();
        Camera* cam = Camera::main(engine());
        auto* physics = engine().system<PhysicsSystem>();
        // A drag is dropped if the fight starts or the camera goes while the pointer is down.
        if (!cam || !physics || myGameState != GameState::BeforePlay) {
            m_lineDragging = false;
            return;
        }
        auto hit = physics->raycast(cam->screenPointToRay(in.pointerPosition()), 200.f);
        if (in.pointerPressedThisFrame()) {
            // Tested before the field hit, so pressing a button that covers the field starts no
            // line and reports no refusal.
            if (auto* ui = UiSystem::find(engine()); ui && ui->isPointerOverUi()) return;
            if (!hit) return onTapRefused.invoke(TapRefusal::OutsideField);
            m_lineDragging = true;
            m_lineStart = m_lineEnd = hit->point;
            return;
        }
        if (!m_lineDragging) return;
        // Off the field the last point that hit is kept, so letting go there still draws the line.
        if (hit) m_lineEnd = hit->point;
        if (in.pointerReleasedThisFrame() || !in.pointerHeld()) {
            m_lineDragging = false;
            // Without a chosen troop the command is still sent, with kNoTroop, so the refusal
            // comes from the rules and replays with the record.
            const int troop = spawntroop ? currentTroop : BattleCommand::kNoTroop;
            BattleCommands::of(engine()).submit(BattleCommand::line(troop, !humanspawn, m_lineStart, m_lineEnd));
        }
        return;
    }
    if (!inputSystem->input().pointerPressedThisFrame()) return;
    if (auto* ui = UiSystem::find(engine()); ui && ui->isPointerOverUi()) return;
    if (myGameState != GameState::BeforePlay) return;
    Camera* cam = Camera::main(engine());
    auto* physics = engine().system<PhysicsSystem>();
    if (!cam || !physics) return;
    auto hit = physics->raycast(cam->screenPointToRay(inputSystem->input().pointerPosition()), 200.f);
    if (!hit) return onTapRefused.invoke(TapRefusal::OutsideField);
    const int troop = spawntroop ? currentTroop : BattleCommand::kNoTroop;
    // Ground tagged "blocker" is the orc half; placeAt compares this flag with the chosen side.
    BattleCommands::of(engine()).submit(BattleCommand::place(troop, !humanspawn, hit->point, hit->tag == "blocker"));
}

bool GameManager::applyPlacement(int troop, bool orc, Vec3 point, bool onBlocker) {
    const auto& kinds = orc ? enemies : troops;
    // kNoTroop and other indices outside the list leave the previous choice in place. readFieldTap
    // sends kNoTroop when spawntroop is empty, so placeAt then answers NoTroop.
    if (troop >= 0 && troop < static_cast<int>(kinds.size())) {
        currentTroop = troop;
        spawntroop = kinds[troop];
        humanspawn = !orc;
    }
    return placeAt(point, onBlocker);
}

// Alone, a refusal is announced at once. Within a group it is counted and the first reason kept,
// so a line with twenty bad points gives one message.
void GameManager::refuse(TapRefusal why) {
    if (!m_quietRefusals) return onTapRefused.invoke(why);
    if (!m_firstRefusal) m_firstRefusal = why;
    ++m_refusedInGroup;
}

// Opens a group for placeAt to add to; endGroup must follow, or later refusals stay silent and
// later taps join this group.
void GameManager::beginGroup() {
    m_groups.emplace_back();
    m_groupOpen = true;
    m_quietRefusals = true;
    m_firstRefusal.reset();
    m_refusedInGroup = 0;
}

int GameManager::endGroup() {
    // Closed before the events fire, so a unit placed by a listener gets an undo step of its own.
    m_groupOpen = false;
    m_quietRefusals = false;
    const int placed = m_groups.empty() ? 0 : static_cast<int>(m_groups.back().size());
    // An empty group would cost the player an undo that takes back nothing.
    if (!m_groups.empty() && m_groups.back().empty()) m_groups.pop_back();
    // For a line of 10 points with 3 refused: one refusal event with the first reason, then a
    // group event with 7 placed and 3 refused.
    if (m_firstRefusal) onTapRefused.invoke(*m_firstRefusal);
    onGroupPlaced.invoke(placed, m_refusedInGroup);
    m_firstRefusal.reset();
    return placed;
}

// Used for lines and kept armies, which name the troop themselves. Such a troop need not have
// passed OnTroopsSpawn, so the human unlock is checked here; orcs need none.
bool GameManager::placeOnGround(int troop, bool orc, float x, float z) {
    const auto& kinds = orc ? enemies : troops;
    if (troop < 0 || troop >= static_cast<int>(kinds.size()) || !kinds[troop]) return refuse(TapRefusal::NoTroop), false;
    if (!orc && engine().prefs().getInt(keys::troopKey(troop)) != 1) return refuse(TapRefusal::Locked), false;
    auto* physics = engine().system<PhysicsSystem>();
    // Straight down from height 1000 to -1000, to find the ground height and which half (x, z)
    // lies in.
    auto hit = physics ? physics->raycast({{x, 1000.f, z}, {0, -1, 0}}, 2000.f) : std::nullopt;
    if (!hit) return refuse(TapRefusal::OutsideField), false;
    currentTroop = troop;
    spawntroop = kinds[troop];
    humanspawn = !orc;
    // Exactly at (x, z): a kept army stands where it was kept, to the bit.
    return placeAt({x, hit->point.y, z}, hit->tag == "blocker");
}

// The agent's diameter plus a gap of 0.6: the default radius 0.5 gives 1.6.
float GameManager::lineSpacing(int troop, bool orc) const {
    const auto& kinds = orc ? enemies : troops;
    float radius = 0.5f;
    if (troop >= 0 && troop < static_cast<int>(kinds.size()) && kinds[troop])
        if (auto* agent = kinds[troop]->getComponent<NavMeshAgent>()) radius = agent->radius;
    return 2.f * radius + 0.6f;
}

std::vector<Vec3> GameManager::linePoints(int troop, bool orc, Vec3 from, Vec3 to) const {
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    const float spacing = lineSpacing(troop, orc);
    std::vector<Vec3> points;
    // Tested before the cast below, as converting an infinite or NaN value to int is undefined.
    if (!std::isfinite(length)) return points;
    // Points stand at whole spacings from the start and are not stretched to the end. Length 10 at
    // spacing 1.6 is 6.25 spacings, so 7 points, the last at 9.6. The 1e-4 keeps a length that is
    // an exact multiple from losing its last point to rounding.
    const int n = std::min(kMaxLinePoints, 1 + static_cast<int>(std::floor(length / spacing + 1e-4f)));
    for (int i = 0; i < n; ++i) {
        // A press without movement has length 0 and gives one point; the test avoids 0 / 0.
        const float t = length > 0.f ? static_cast<float>(i) * spacing / length : 0.f;
        points.push_back({from.x + dx * t, 0.f, from.z + dz * t});
    }
    return points;
}

int GameManager::applyLine(int troop, bool orc, Vec3 from, Vec3 to) {
    if (myGameState != GameState::BeforePlay) return 0;
    beginGroup();
    // Refused once for the whole line instead of once per point.
    if (troop == BattleCommand::kNoTroop) refuse(TapRefusal::NoTroop);
    else
        for (const Vec3& p : linePoints(troop, orc, from, to)) placeOnGround(troop, orc, p.x, p.z);
    return endGroup();
}

int GameManager::applyArmy(const std::vector<BattleCommand::ArmyUnit>& army) {
    if (myGameState != GameState::BeforePlay) return 0;
    beginGroup();
    // Placed in the order given, so when money or the limit is short the earlier units have first
    // claim.
    for (const auto& u : army) placeOnGround(u.troop, u.orc, u.x, u.z);
    return endGroup();
}

void GameManager::takeBack(const Placed& p) {
    // The refund is the price stored at placement, not a fresh look at the price list, so what
    // comes back is what was paid.
    if (p.orc) {
        orcsInField -= 1;
        orcCurrentMoney += p.price;
    } else {
        troopsonField -= 1;
        currentMoney += p.price;
    }
    // Out of every search at once (FIGHT! and a kept army look for units), gone at the frame's end.
    if (p.unit) {
        p.unit->setActive(false);
        engine().destroy(*p.unit);
    }
}

void GameManager::applyUndo() {
    if (myGameState != GameState::BeforePlay || m_groups.empty()) return;
    // One group is one undo step: a single tap's unit, or the whole of a line or army.
    for (const Placed& p : m_groups.back()) takeBack(p);
    m_groups.pop_back();
}

void GameManager::applyClear() {
    // Needed for the loop to end: outside BeforePlay applyUndo returns without removing a group,
    // and m_groups would not run empty.
    if (myGameState != GameState::BeforePlay) return;
    while (!m_groups.empty()) applyUndo();
}

// Listed in the order of placement, which is the order applyArmy follows when it puts the units
// back.
std::vector<BattleCommand::ArmyUnit> GameManager::placedArmy() const {
    std::vector<BattleCommand::ArmyUnit> army;
    for (const auto& g : m_groups)
        for (const Placed& p : g) army.push_back({p.troop, p.orc, p.x, p.z});
    return army;
}

int GameManager::placedCount() const {
    int n = 0;
    for (const auto& g : m_groups) n += static_cast<int>(g.size());
    return n;
}

void GameManager::ToggleLine() {
    lineMode = !lineMode;
    m_lineDragging = false;
}

bool GameManager::placeAt(Vec3 point, bool onBlocker) {
    if (myGameState != GameState::BeforePlay) return false;
    pos = point;
    // The checks in the rules' order; the first that fails is the reason given.
    auto refused = [&](int price, int money, int count, int limit) {
        if (!spawntroop) return refuse(TapRefusal::NoTroop), true;
        if (money < price) return refuse(TapRefusal::Money), true;
        if (count >= limit) return refuse(TapRefusal::Limit), true;
        return false;
    };
    int paid = 0;
    Quat rotation;
    // The two matching cases place a unit; a human on the blocker or an orc off it falls to the
    // last branch.
    if (!onBlocker && humanspawn) {
        const int price = at(prices, currentTroop);
        // The limit is the listed number plus 2: a mission with maxTroops 10 takes 12 units, and
        // the 13th is refused because 12 >= 12.
        const int limit = (missionMode() ? at(maxTroops, currentMis) : sandbmaxTroops) + 2;
        if (refused(price, currentMoney, troopsonField, limit)) return false;
        troopsonField += 1;
        currentMoney -= price;
        paid = price;
        if (missionMode()) {
            Log::info("___++_____" + std::to_string(price));
            Log::info("___--___" + std::to_string(currentMoney));
            setText(money, std::to_string(currentMoney) + " $");
        }
        rotation = Quat::euler(0, 180, 0);
    } else if (onBlocker && !humanspawn) {
        const int price = at(orcprices, currentTroop);
        if (refused(price, orcCurrentMoney, orcsInField, sandbmaxTroops + 2)) return false;
        orcsInField += 1;
        orcCurrentMoney -= price;
        paid = price;
    } else {
        refuse(humanspawn ? TapRefusal::EnemyHalf : TapRefusal::OwnHalf);
        return false;
    }
    GameObject* unit = engine().instantiate(*spawntroop, pos, rotation);
    // A unit outside a line or army forms a group of its own, so one undo takes back one tap.
    if (!m_groupOpen) m_groups.emplace_back();
    m_groups.back().push_back({unit, currentTroop, paid, !humanspawn, pos.x, pos.z});
    if (audioSource && !pop.empty()) audioSource->playOneShot(pop);
    return true;
}

bool GameManager::inputIgnored() const { return BattleCommands::of(engine()).playingRecord(); }

void GameManager::checkBothSidesGone() {
    // When the last units of both sides fall in the same frame no unit is left to report;
    // the controller reports the end itself, once, as a loss.
    if (myGameState != GameState::Playing || AI::endReported(engine())) return;
    auto anyLiving = [&](const char* tag) {
        bool found = false;
        engine().forEachWithTag(tag, [&](GameObject& o) {
            if (found) return;
            if (AI* ai = o.getComponent<AI>(); ai && !ai->dead) found = true;
        });
        return found;
    };
    if (anyLiving("Player") || anyLiving("Enemy")) return;
    // Set before the delayed call: the state stays Playing during that second, and update would
    // otherwise schedule GameLost again on each frame.
    AI::setEndReported(engine());
    invoke("GameLost", 1.0);
}

// Chooses a troop for later taps without placing anything. A troop whose key is not 1 leaves the
// choice unchanged and leads to the unlock offer.
void GameManager::OnTroopsSpawn(int i) {
    if (inputIgnored()) return;
    if (engine().prefs().getInt(keys::troopKey(i)) == 1) {
        currentTroop = i;
        spawntroop = at(troops, i);
        humanspawn = true;
        if (noteChanges && noteChanges->activeSelf()) show(noteChanges, false);
    } else {
        AdLayer::of(engine()).offerTroopUnlock(i);
    }
}

void GameManager::OnEnemyTroopsSpawn(int i) {
    if (inputIgnored()) return;
    currentTroop = i;
    spawntroop = at(enemies, i);
    humanspawn = false;
}

void GameManager::BeginBattle() { BattleCommands::of(engine()).submit(BattleCommand::fight()); }

void GameManager::startFight() {
    // Both sides need a unit; otherwise the state stays BeforePlay and Turnoferis hides the
    // message after 1.5 seconds.
    if (engine().findWithTag("Player").empty() || engine().findWithTag("Enemy").empty()) {
        show(addSomeTroopsTxt, true);
        invoke("Turnoferis", 1.5);
        Log::info("Add some troops!");
        return;
    }
    myGameState = GameState::Playing;
    // A recorded battle has the viewer's pause and none of the player's controls.
    const bool replayed = BattleCommands::of(engine()).playingRecord();
    show(touchpad, true);
    show(pauseBtn, !replayed);
    if (replayed)
        for (auto& o : offInReplays) show(o, false);
    // Gathered first and retargeted afterwards, so nothing Retarget does to the scene can disturb
    // the walk over its objects.
    std::vector<AI*> units;
    for (GameObject* o : engine().allObjects())
        if (o->activeInHierarchy())
            if (AI* ai = o->getComponent<AI>()) units.push_back(ai);
    for (AI* ai : units)
        if (ai->alive()) ai->Retarget();
    for (auto& o : turnOffUI) show(o, false);
    if (missionMode()) show(panelGo, true);
}

void GameManager::Turnoferis() { show(addSomeTroopsTxt, false); }

void GameManager::GameWon() {
    Preferences& prefs = engine().prefs();
    const bool mission = missionMode();
    if (mission) {
        const int stored = keys::currentMission(prefs);
        // Progress moves only when the mission won is the stored one or a later one, and stops at
        // the last. With 25 missions and 2 stored, winning 2 stores 3; replaying 1 fails 2 < 2 and
        // stores nothing.
        if (stored < static_cast<int>(missions.size()) - 1 && stored < currentMis + 1) {
            currentMis += 1;
            Log::info(std::to_string(currentMis));
            prefs.setInt(keys::kCurrentMission, stored + 1);
        }
        // Worked out after currentMis has moved on: winning index 2 for the first time gives 4 * 3
        // + 20 = 32, a replay of it 28.
        const int n = 4 * currentMis + 20;
        diamonds = addSaturated(diamonds, n);
        setText(earnedTxt, "+ " + std::to_string(n));
        setText(earnmultyTxt, "+ " + std::to_string(n));
        rewardfromad = n;
        reward = n;
        show(WinPanel, true);
        Log::info("胜利");
    } else {
        diamonds = addSaturated(diamonds, 10);
        show(BattleOverHumanWon, true);
        setText(earnedTxt, "+ 10");
        setText(earnmultyTxt, "+ 20");
        rewardfromad = 20;
        reward = 10;
    }
    show(youEarned, !inputIgnored());  // a shown record earns nothing: no rewards to offer
    setBlur(true);
    prefs.setInt(keys::kDiamonds, diamonds);
    noteOutcome("won");
}

void GameManager::GameLost() {
    diamonds = addSaturated(diamonds, 10);
    if (missionMode()) {
        show(LosePanel, true);
        Log::info("失败");
    } else {
        show(BattleOverOrcsWon, true);
    }
    rewardfromad = 20;
    reward = 10;
    setText(earnmultyTxt, "+ 20");
    setText(earnedTxt, "+ 10");
    show(youEarned, !inputIgnored());  // a shown record earns nothing: no rewards to offer
    setBlur(true);
    engine().prefs().setInt(keys::kDiamonds, diamonds);
    noteOutcome("lost");
}

void GameManager::noteOutcome(const char* outcome) {
    BattleCommands& commands = BattleCommands::of(engine());
    commands.onOutcome.invoke(outcome);
    if (!commands.playingRecord()) AdLayer::of(engine()).showAdOnFinish();  // a shown record's end is no new battle's end
}

// Panels are compared by address, so `shown` has to be one of the members listed in `all`, not a
// copy.
void GameManager::showGroup(Ref<GameObject>& shown, std::initializer_list<Ref<GameObject>*> all) {
    for (Ref<GameObject>* g : all)
        if (g != &shown) show(*g, false);
    show(shown, true);
}

void GameManager::BtnClicked(const std::string& name) { BattleCommands::of(engine()).submit(BattleCommand::button(name)); }

// Carries out a button by its exact name; a name that matches no branch does nothing. The two
// lists hold the addresses of the panel members, so showGroup can hide the rest of one side.
void GameManager::applyButton(const std::string& name) {
    auto humans = {&infernaryPanel, &rangedPanel, &specialPanel, &cavalryPanel, &siegePanel};
    auto orcs = {&infernaryOrc, &rangedOrc, &speicalOrcs, &cavalryOrcs, &siegeOrcs};
    if (name == "restart") {
        engine().scenes().loadScene(engine().scenes().activeScene().buildIndex);
    } else if (name == "play") {
        show(missionPanel, false);
        setBlur(false);
        // Both rewards are cut down to whole numbers: 1500 gold gives 225, and 25 troops give 2.5
        // + 1 = 3.5, so 3. The added 1 means at least one troop is offered.
        rwgold = static_cast<int>(static_cast<float>(at(missionGold, currentMis)) * 0.15f);
        rwtroops = static_cast<int>(static_cast<float>(at(maxTroops, currentMis)) * 0.1f + 1.f);
        setText(rewardAdCoins, "+ " + std::to_string(rwgold));
        setText(rewardAdtroops, "+ " + std::to_string(rwtroops));
        if (currentMis == 0) {
            show(tutorPanel, true);
            setBlur(true);
        }
        if (currentMis == 10) {
            show(noteChanges, true);
            show(infernaryPanel, false);
            show(specialPanel, true);
        }
    } else if (name == "tuto") {
        const int pages = static_cast<int>(tutorials.size());
        // Each tap hides one page and moves on; closing takes a tap of its own. With 3 pages, taps
        // one to three hide them and the fourth shuts the panel.
        if (tutind == pages) {
            show(tutorPanel, false);
            setBlur(false);
        }
        if (tutind < pages) {
            show(tutorials[tutind], false);
            tutind += 1;
        }
    } else if (name == "menu") {
        show(loadingScreen, true);
        engine().scenes().loadScene(0);
    } else if (name == "Pause") {
        show(pausePanel, true);
        setBlur(true);
        if (AudioSource* music = sourceOn(engine(), "music")) music->pause();
        engine().time().setTimeScale(0.0);
        Log::info("暂停");
        AdLayer::of(engine()).showAdOnPause();
    } else if (name == "closePause") {
        show(pausePanel, false);
        if (AudioSource* music = sourceOn(engine(), "music")) music->unPause();
        setBlur(false);
        engine().time().setTimeScale(1.0);
    } else if (name == "Infernary") {
        showGroup(infernaryPanel, humans);
    } else if (name == "Ranged") {
        showGroup(rangedPanel, humans);
    } else if (name == "Cavalry") {
        showGroup(cavalryPanel, humans);
    } else if (name == "Special") {
        showGroup(specialPanel, humans);
    } else if (name == "Siege") {
        showGroup(siegePanel, humans);
    } else if (name == "orcInf") {
        showGroup(infernaryOrc, orcs);
    } else if (name == "orcRang") {
        showGroup(rangedOrc, orcs);
    } else if (name == "orcCavalry") {
        showGroup(cavalryOrcs, orcs);
    } else if (name == "orcSpecial") {
        showGroup(speicalOrcs, orcs);
    } else if (name == "orcSiege") {
        showGroup(siegeOrcs, orcs);
    } else if (name == "Next" || name == "Prev") {
        const bool next = name == "Next";
        const int count = static_cast<int>(missions.size());
        if ((next && currentMis < count - 1) || (!next && currentMis >= 1)) {
            currentMis += next ? 1 : -1;
            showMissionTitle();
            for (auto& m : missions) show(m, false);
            show(missions[currentMis], true);
            applyTerrainRule(currentMis);
        }
        currentMoney = missionMoney(currentMis);
    } else if (name == "heal") {
        healPotion();
    } else if (name == "killone") {
        killOnePotion();
    }
}

void GameManager::healPotion() {
    Preferences& prefs = engine().prefs();
    const int owned = keys::potionCount(prefs, keys::kHeal);
    if (owned < 1) return;
    if (AudioSource* sfx = sourceOn(engine(), "healsfx")) sfx->play();
    std::vector<GameObject*> humans = engine().findWithTag("Player");
    // The light goes to the second unit found; with one unit, to that one; with none, nowhere.
    if (heallight && !humans.empty()) {
        GameObject* at = humans[humans.size() >= 2 ? 1 : 0];
        if (GameObject* fx = engine().instantiate(*heallight, at->transform().position(), Quat::identity()))
            engine().destroy(*fx, 3.5);
    }
    // Each human with an AI gets full health, not just the one under the light.
    for (GameObject* h : humans)
        if (AI* ai = h->getComponent<AI>()) ai->health = ai->maxhp;
    prefs.setInt(keys::kHeal, owned - 1);
}

void GameManager::killOnePotion() {
    Preferences& prefs = engine().prefs();
    std::vector<GameObject*> orcs = engine().findWithTag("Enemy");
    const int owned = keys::potionCount(prefs, keys::kKillOne);
    if (owned < 1 || orcs.empty()) return;
    for (GameObject* o : orcs) {
        AI* ai = o->getComponent<AI>();
        if (!ai || ai->health <= 0.f) continue;
        // 300 points of damage, not a certain kill: 250 health falls to -50, 500 to 200. The loop
        // stops after this one orc, and the potion is used up either way.
        ai->health -= 300.f;
        if (killfx)
            if (GameObject* fx = engine().instantiate(*killfx, o->transform().position(), Quat::identity()))
                engine().destroy(*fx, 0.5);
        if (AudioSource* sfx = sourceOn(engine(), "dirtexpl")) sfx->play();
        break;
    }
    prefs.setInt(keys::kKillOne, owned - 1);
}

}  // namespace cf
