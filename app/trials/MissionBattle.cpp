#include "app/trials/MissionBattle.h"

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/EngineSetup.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "game/adbridge/AdBridge.h"
#include "game/battle/BattleCommands.h"
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"
#include "game/replay/ReplaySystem.h"
#include "game/replay/StateHash.h"
#include "game/screens/BattleRecorder.h"
#include "game/units/AI.h"
#include "host/HostFactory.h"

namespace cf {

namespace {

int livingUnits(Engine& engine, const char* tag) {
    int n = 0;
    engine.forEachWithTag(tag, [&](GameObject& o) {
        if (AI* ai = o.getComponent<AI>(); ai && !ai->dead && ai->health > 0.f) ++n;
    });
    return n;
}

bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

// A placement command at the ground point under (x, z): the placement rules of a tap, with
// the troops the player has unlocked. True when a unit was placed.
bool placeDirect(Engine& engine, GameManager& gm, const ArmyPlacement& p) {
    const auto& kinds = p.orc ? gm.enemies : gm.troops;
    if (p.troop < 0 || p.troop >= static_cast<int>(kinds.size()) || !kinds[p.troop]) return false;
    if (!p.orc && engine.prefs().getInt(keys::troopKey(p.troop)) != 1) return false;
    auto* physics = engine.system<PhysicsSystem>();
    if (!physics) return false;
    auto hit = physics->raycast({{p.x, 1000.f, p.z}, {0, -1, 0}}, 2000.f);
    if (!hit) return false;
    const bool onBlocker = hit->tag == "blocker";
    // Humans stand on their own half, orcs on the blocker's; the rules refuse the rest.
    if (onBlocker != p.orc) return false;
    int& count = p.orc ? gm.orcsInField : gm.troopsonField;
    const int before = count;
    BattleCommands::of(engine).submit(BattleCommand::place(p.troop, p.orc, hit->point, onBlocker));
    return count > before;
}

}  // namespace

const char* resultName(BattleOutcome::Result r) {
    switch (r) {
        case BattleOutcome::Result::Won: return "won";
        case BattleOutcome::Result::Lost: return "lost";
        case BattleOutcome::Result::Timeout: return "timeout";
        case BattleOutcome::Result::NotStarted: return "not_started";
        case BattleOutcome::Result::Error: break;
    }
    return "error";
}

std::optional<std::vector<ArmyPlacement>> parseArmy(const std::string& text, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_array()) {
        error = "expected a list of {\"troop\", \"x\", \"z\"}";
        return std::nullopt;
    }
    std::vector<ArmyPlacement> army;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        const std::string where = "element " + std::to_string(i);
        if (!e.is_object()) {
            error = where + ": expected an object";
            return std::nullopt;
        }
        for (const char* k : {"troop", "x", "z"})
            if (!e.contains(k) || !e[k].is_number()) {
                error = where + ": \"" + k + "\" missing or not a number";
                return std::nullopt;
            }
        // Read wide: a troop of 2^32 + 8 must not pass as troop 8.
        const auto& troop = e["troop"];
        if (!troop.is_number_integer() || (troop.is_number_unsigned() && troop.get<std::uint64_t>() >= keys::kTroopCount) ||
            troop.get<std::int64_t>() < 0 || troop.get<std::int64_t>() >= keys::kTroopCount) {
            error = where + ": \"troop\" must be an index 0.." + std::to_string(keys::kTroopCount - 1);
            return std::nullopt;
        }
        const double x = e["x"].get<double>(), z = e["z"].get<double>();
        if (!std::isfinite(x) || !std::isfinite(z) || std::abs(x) > 1000.0 || std::abs(z) > 1000.0) {
            error = where + ": position out of range";
            return std::nullopt;
        }
        bool orc = false;
        if (e.contains("orc")) {
            if (!e["orc"].is_boolean()) {
                error = where + ": \"orc\" must be true or false";
                return std::nullopt;
            }
            orc = e["orc"].get<bool>();
        }
        army.push_back({e["troop"].get<int>(), static_cast<float>(x), static_cast<float>(z), orc});
    }
    return army;
}

BattleOutcome playBattle(const std::string& content, const BattleSetup& setup, const BattleRunOptions& options) {
    BattleOutcome out;
    Engine engine;
    installSystems(engine, nullptr, options.helperThreads);
    engine.setPrefs(std::make_shared<MemoryPreferences>());
    Content assets(engine, content);
    if (!assets.install()) return out;
    // No host whatever the environment says: a headless battle shows and asks for nothing.
    AdBridge::install(engine, makeHost(HostKind::None, engine));
    // Headless battles are no player's battles: the player's kept replays must not make way for them.
    ReplaySystem* replays = ReplaySystem::find(engine);
    if (replays) replays->setFolder("");
    if (options.prepared) options.prepared(engine);

    Preferences& prefs = engine.prefs();
    for (const auto& [key, value] : setup.stored) prefs.setInt(key, value);
    prefs.setInt(keys::kMissions, setup.sandbox ? 0 : 1);
    prefs.setInt(keys::kCurrentMission, setup.mission);
    if (setup.allTroops)
        for (int i = 0; i < keys::kTroopCount; ++i) prefs.setInt(keys::troopKey(i), 1);

    ScriptRunner runner(engine, std::make_shared<CaptureSink>(), setup.frameTime);
    addScriptCommands(runner);
    // The set-up runs whole steps, so the fight begins at the same step at every frame time
    // and the battle (its outcome, its hash) does not depend on the frame time.
    auto steps = [&engine](int n) {
        for (int i = 0; i < n; ++i) engine.frame(Time::kStepSeconds);
    };
    if (runner.runText("scene Battle") != 0) return out;
    // The scene's load seeded the rules from the battle's start; a trial of its own replaces that.
    if (options.seed) engine.random().seed(*options.seed);
    steps(2);
    auto* gm = engine.findObjectOfType<GameManager>();
    if (!gm) return out;
    BattleCommands& commands = BattleCommands::of(engine);
    if (!setup.sandbox) {
        commands.submit(BattleCommand::button("play"));
        steps(1);
        if (gm->currentMis != setup.mission) return out;
    } else if (setup.massFill > 0) {
        commands.submit(BattleCommand::massFill(setup.massFill));
        steps(1);
    }

    for (const ArmyPlacement& p : setup.army) {
        if (!placeDirect(engine, *gm, p)) ++out.refused;
    }
    // A mass fill's humans count as placed too.
    out.humansPlaced = gm->troopsonField;
    out.moneyLeft = gm->currentMoney;
    steps(1);
    out.orcsAtStart = livingUnits(engine, "Enemy");
    commands.submit(BattleCommand::fight());
    if (gm->myGameState != GameManager::GameState::Playing) {
        out.result = BattleOutcome::Result::NotStarted;
        out.humansLeft = livingUnits(engine, "Player");
        out.orcsLeft = out.orcsAtStart;
        out.randomDraws = engine.random().draws();
        return out;
    }
    const double start = engine.time().time();
    out.result = BattleOutcome::Result::Timeout;
    while (engine.time().time() - start < setup.timeLimit) {
        if (options.stop && options.stop()) {
            out.result = BattleOutcome::Result::Error;
            return out;
        }
        runner.runFrames(1);
        // The sandbox ends on panels of its own.
        if (shown(gm->WinPanel) || shown(gm->BattleOverHumanWon)) {
            out.result = BattleOutcome::Result::Won;
            break;
        }
        if (shown(gm->LosePanel) || shown(gm->BattleOverOrcsWon)) {
            out.result = BattleOutcome::Result::Lost;
            break;
        }
    }
    out.duration = engine.time().time() - start;
    out.humansLeft = livingUnits(engine, "Player");
    out.orcsLeft = livingUnits(engine, "Enemy");
    out.randomDraws = engine.random().draws();
    // At the step of the outcome, whatever the frame time: the hash its replay ends with.
    const bool ended = out.result == BattleOutcome::Result::Won || out.result == BattleOutcome::Result::Lost;
    out.hash = ended && replays && replays->lastReplay() ? replays->lastReplay()->hash : battleStateHash(engine);
    // The panel's report closes in the frame after the result shows; close it here for the same figures.
    if (options.report)
        if (auto* recorder = engine.findObjectOfType<BattleRecorder>()) {
            recorder->finish();
            *options.report = recorder->report();
        }
    return out;
}

}  // namespace cf
