/*
 * Fills the sandbox field with two facing armies of a requested size. Fill only submits a command;
 * the lower-case fill does the work, and only before a battle outside mission mode. It picks a
 * field by its number of standing slots, clears the old units, switches the fields, then has each
 * side placed by casting rays onto the ground. The numbers that really stood go to GameManager,
 * and the camera is fitted last.
 */
#include "game/battle/MassBattle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"
#include "game/battle/BattleCommands.h"

namespace cf {

namespace {

// Rows of the field kept clear at its edges, in metres.
constexpr float kEdge = 3.f;
// Orc kinds hidden from the sandbox until the campaign reaches the dark ones.
constexpr int kDarkWizard = 9, kDarkOrc = 10, kDarkFromMission = 10;

// Climbs the parent chain from the object, so root itself counts as a match and a null object
// gives false.
bool isUnder(const GameObject* o, const GameObject& root) {
    for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

void MassBattle::describe(Fields& f) {
    // Paired by index with fieldSides: entry i there is the side length in metres of field i.
    f("fields", fields);
    f("fieldSides", fieldSides);
    f("panel", panel);
    f("hideWhenFilled", hideWhenFilled);
    f("camera", camera);
    f("cameraRig", cameraRig);
}

void MassBattle::registerType() { ComponentRegistry::global().add<MassBattle>().op("Fill", &MassBattle::Fill); }

void MassBattle::start() {
    const GameManager* gm = engine().single<GameManager>();
    if (panel) panel->setActive(gm && !gm->missionMode());
}

// Hides the panel once the battle leaves BeforePlay; nothing here shows it again.
void MassBattle::update() {
    const GameManager* gm = engine().single<GameManager>();
    if (panel && panel->activeSelf() && gm && gm->myGameState != GameManager::GameState::BeforePlay) panel->setActive(false);
}

// Takes the first field that is big enough, so sides should run from small to large. If none is,
// the last index is returned and fewer units will stand; an empty list gives -1, which fill
// rejects. Counting the human slots is enough because the orc slots mirror them.
int MassBattle::fieldFor(int perSide, const std::vector<float>& sides) {
    for (std::size_t i = 0; i < sides.size(); ++i)
        if (static_cast<int>(slots(sides[i], true).size()) >= perSide) return static_cast<int>(i);
    return static_cast<int>(sides.size()) - 1;
}

// Slots run row by row from the front line backwards, humans towards +z and orcs towards -z. They
// are centred on the origin and placeSide uses them as world positions, so a field has to be
// centred there too.
std::vector<Vec3> MassBattle::slots(float side, bool humans) {
    std::vector<Vec3> out;
    const float half = side * 0.5f - kEdge;
    if (!(half > kFrontGap)) return out;
    // The extra one counts both ends of a row. For example, a side of 46 gives a half of 20; at a
    // spacing of 2 that would be 21 columns starting at x = -20.
    const int perRow = static_cast<int>(std::floor(2.f * half / kSpacing)) + 1;
    const float x0 = -0.5f * kSpacing * static_cast<float>(perRow - 1);
    const float towards = humans ? 1.f : -1.f;
    for (float depth = kFrontGap; depth <= half; depth += kSpacing)
        for (int c = 0; c < perRow; ++c) out.push_back({x0 + kSpacing * static_cast<float>(c), 0.f, towards * depth});
    return out;
}

std::vector<int> MassBattle::humanKinds() const {
    std::vector<int> kinds;
    const GameManager* gm = engine().single<GameManager>();
    for (int i = 0; gm && i < static_cast<int>(gm->troops.size()); ++i)
        if (engine().prefs().getInt(keys::troopKey(i)) == 1 && gm->troops[i]) kinds.push_back(i);
    return kinds;
}

// With currentMis at 9, indices 9 and 10 are left out; from 10 on they are included.
std::vector<int> MassBattle::orcKinds() const {
    std::vector<int> kinds;
    const GameManager* gm = engine().single<GameManager>();
    const bool dark = gm && gm->currentMis >= kDarkFromMission;
    for (int i = 0; gm && i < static_cast<int>(gm->enemies.size()); ++i)
        if (gm->enemies[i] && (dark || (i != kDarkWizard && i != kDarkOrc))) kinds.push_back(i);
    return kinds;
}

int MassBattle::placeSide(GameObject& ground, float side, bool humans, int perSide) {
    GameManager* gm = engine().single<GameManager>();
    auto* physics = engine().system<PhysicsSystem>();
    const std::vector<int> kinds = humans ? humanKinds() : orcKinds();
    if (!gm || !physics || kinds.empty()) return 0;
    const std::vector<Vec3> spots = slots(side, humans);
    // Must give the same row length as slots, or the blocks of one kind would drift across rows.
    const int perRow = static_cast<int>(std::floor((side - 2.f * kEdge) / kSpacing)) + 1;
    // Humans turn half round to face the orcs, as placed troops do.
    const Quat facing = humans ? Quat::euler(0, 180, 0) : Quat::identity();
    int placed = 0;
    // A refused slot is skipped and the next one tried, so bad ground pushes the army further
    // back. When the slots run out, fewer than perSide stand.
    for (std::size_t i = 0; i < spots.size() && placed < perSide; ++i) {
        // Only the field's own ground: a ray from above that meets a rock, a tree or nothing is no place to stand.
        const Vec3 above = spots[i] + Vec3{0.f, 50.f, 0.f};
        // The ray covers heights from 50 down to -50. A normal with y below 0.9 means a slope
        // steeper than about 26 degrees.
        auto hit = physics->raycast(Ray{above, Vec3{0.f, -1.f, 0.f}}, 100.f);
        if (!hit || !isUnder(hit->object, ground) || hit->normal.y < 0.9f) continue;
        // A kind a row, rows in turn: the army stands in blocks of one troop.
        const int kind = kinds[(i / static_cast<std::size_t>(perRow)) % kinds.size()];
        const Ref<GameObject>& troop = humans ? gm->troops[kind] : gm->enemies[kind];
        if (engine().instantiate(*troop, hit->point, facing)) ++placed;
    }
    return placed;
}

void MassBattle::fitCamera(float side) {
    onFieldFilled.invoke(side);
    if (cameraRig) {
        // Behind the human army, looking over it at the orcs.
        Vec3 p = cameraRig->transform().position();
        // A side of 100 puts the rig at z = 45; sides under about 67 stay at the minimum of 30.
        p.z = std::max(30.f, side * 0.5f * 0.9f);
        cameraRig->transform().setPosition(p);
    }
}

void MassBattle::Fill(int perSide) { BattleCommands::of(engine()).submit(BattleCommand::massFill(perSide)); }

// Every check comes before the first change, so a refused request leaves the field as it was.
void MassBattle::fill(int perSide) {
    GameManager* gm = engine().single<GameManager>();
    if (!gm || gm->missionMode() || gm->myGameState != GameManager::GameState::BeforePlay) return;
    if (perSide < 1 || perSide > kMaxPerSide) {
        Log::info("MassBattle: " + std::to_string(perSide) + " a side is outside 1.." + std::to_string(kMaxPerSide));
        return;
    }
    const int f = fieldFor(perSide, fieldSides);
    if (f < 0 || f >= static_cast<int>(fields.size()) || !fields[f]) {
        Log::info("MassBattle: no field for " + std::to_string(perSide) + " a side");
        return;
    }
    // Units already standing on either side are removed, so a fill replaces them instead of adding
    // to them.
    for (const char* tag : {"Player", "Enemy"})
        for (GameObject* o : engine().findWithTag(tag)) engine().destroy(*o);
    for (auto& o : hideWhenFilled)
        if (o) o->setActive(false);
    // This comes before placeSide, whose rays have to meet the chosen field's ground.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i]) fields[i]->setActive(static_cast<int>(i) == f);
    GameObject& field = *fields[f];
    const float side = fieldSides[f];
    const int humans = placeSide(field, side, true, perSide);
    const int orcs = placeSide(field, side, false, perSide);
    gm->troopsonField = humans;
    gm->orcsInField = orcs;
    gm->massFilled = true;
    fitCamera(side);
    Log::info("MassBattle: " + std::to_string(humans) + " humans and " + std::to_string(orcs) + " orcs on the " +
              std::to_string(static_cast<int>(side)) + " m field");
}

}  // namespace cf
