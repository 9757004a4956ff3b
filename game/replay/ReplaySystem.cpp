#include "game/replay/ReplaySystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "game/battle/AdsManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"
#include "game/battle/TroopUnlock.h"
#include "game/battle/myAdController.h"
#include "game/replay/StateHash.h"

namespace cf {

namespace {

// Commands that leave the battle scene: a replay lets the viewer use them.
bool leavesBattle(const std::string& name) { return name == "restart" || name == "menu"; }

std::uint64_t mixSeed(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

}  // namespace

const std::vector<std::string>& battlePrefKeys() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> k{keys::kMissions, keys::kCurrentMission, keys::kDiamonds, keys::kHeal,
                                   keys::kKillOne,  keys::kRus,            keys::kVideoMoney, keys::kVideoMoneyPending,
                                   keys::kSandboxLock};
        for (int i = 0; i < keys::kTroopCount; ++i) k.push_back(keys::troopKey(i));
        return k;
    }();
    return list;
}

ReplaySystem& ReplaySystem::install(Engine& engine) {
    if (auto* s = engine.system<ReplaySystem>()) return *s;
    return engine.addSystem(std::make_unique<ReplaySystem>(engine));
}

ReplaySystem* ReplaySystem::find(const Engine& engine) { return engine.system<ReplaySystem>(); }

ReplaySystem::ReplaySystem(Engine& engine) : m_engine(engine), m_folder(dataFolder() + "/replays") {
    m_loadingSub = engine.sceneLoading.subscribe([this](const std::string& name) { sceneLoading(name); });
    m_loadedSub = engine.sceneLoaded.subscribe([this](const Scene&) { sceneLoaded(); });
}

ReplaySystem::~ReplaySystem() {
    m_engine.sceneLoading.unsubscribe(m_loadingSub);
    m_engine.sceneLoaded.unsubscribe(m_loadedSub);
    restorePrefs();
}

std::int64_t ReplaySystem::battleStep() const {
    return m_engine.time().frameCount() - m_baseStep + (m_engine.inStep() ? 0 : 1);
}

// --- recording ------------------------------------------------------------------------

void ReplaySystem::startRecording(GameManager&) {
    Replay r;
    for (const std::string& key : battlePrefKeys())
        if (m_engine.prefs().hasKey(key)) r.prefs.emplace_back(key, m_engine.prefs().getInt(key));
    // The seed comes from what the battle starts from and how many battles came before,
    // so a headless run is reproducible and two battles in a row still differ.
    std::uint64_t seed = mixSeed(0x5EEDull, ++m_battles);
    for (const auto& [k, v] : r.prefs) seed = mixSeed(seed, static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    r.seed = seed;
    m_engine.random().seed(seed);
    m_recording = std::move(r);
    m_scale = 1.0;  // the scene's own; a step that starts otherwise records its scale
}

void ReplaySystem::record(ReplayAction a) {
    a.step = battleStep();
    a.before = !m_engine.inStep();
    m_recording->actions.push_back(std::move(a));
}

void ReplaySystem::notePlacement(int troop, bool orc, Vec3 point, bool onBlocker) {
    if (!m_recording) return;
    ReplayAction a;
    a.kind = ReplayAction::Kind::Place;
    a.troop = troop;
    a.orc = orc;
    a.point = point;
    a.onBlocker = onBlocker;
    record(a);
}

void ReplaySystem::noteCommand(const std::string& name) {
    if (!m_recording) return;
    if (leavesBattle(name)) {
        // The battle ends here, before the command changes anything (it resumes a paused game).
        if (m_fought) finishRecording("left", battleStep(), !m_engine.inStep());
        return;
    }
    ReplayAction a;
    a.kind = ReplayAction::Kind::Command;
    a.name = name;
    record(a);
}

void ReplaySystem::noteFight() {
    if (!m_recording) return;
    m_fought = true;
    ReplayAction a;
    a.kind = ReplayAction::Kind::Fight;
    record(a);
}

void ReplaySystem::noteBonus(const std::string& kind) {
    if (!m_recording || (kind != "gold" && kind != "troops" && kind != "multiply")) return;
    ReplayAction a;
    a.kind = ReplayAction::Kind::Bonus;
    a.name = kind;
    record(a);
}

void ReplaySystem::noteVideoMoney() {
    if (!m_recording) return;
    ReplayAction a;
    a.kind = ReplayAction::Kind::VideoMoney;
    record(a);
}

void ReplaySystem::noteUnlock(int troop) {
    if (!m_recording) return;
    ReplayAction a;
    a.kind = ReplayAction::Kind::Unlock;
    a.troop = troop;
    record(a);
}

void ReplaySystem::noteOutcome(const char* outcome) {
    if (m_recording) {
        finishRecording(outcome, battleStep(), !m_engine.inStep());
        return;
    }
    if (m_playing && !m_result) finishPlayback(outcome, battleStep());
}

void ReplaySystem::finishPlayback(const std::string& outcome, std::int64_t step) {
    PlaybackResult res;
    res.outcome = outcome;
    res.step = step;
    res.hash = battleStateHash(m_engine);
    res.matches = res.outcome == m_playing->outcome && res.step == m_playing->endStep && res.hash == m_playing->hash;
    Log::info("replay: played back, " + res.outcome + " at step " + std::to_string(res.step) + ", state hash " +
              hashText(res.hash) + (res.matches ? " (as recorded)" : " (the recording says " + m_playing->outcome +
                                                                         " at step " + std::to_string(m_playing->endStep) +
                                                                         ", state hash " + hashText(m_playing->hash) + ")"));
    m_result = res;
}

void ReplaySystem::finishRecording(const char* outcome, std::int64_t endStep, bool before) {
    Replay r = std::move(*m_recording);
    m_recording.reset();
    r.endStep = endStep;
    r.endsBefore = before;
    r.outcome = outcome;
    r.hash = battleStateHash(m_engine);
    Log::info("replay: recorded, " + r.outcome + " at step " + std::to_string(r.endStep) + ", state hash " +
              hashText(r.hash));
    writeFile(r);
    m_last = std::move(r);
}

void ReplaySystem::writeFile(const Replay& r) {
    if (m_folder.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) {
        Log::once("replay.folder", "replay: cannot create " + m_folder + ": " + ec.message() + "; replays are not kept");
        return;
    }
    // Names sort by time: milliseconds since the epoch, then the process, then a counter.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    char name[96];
    std::snprintf(name, sizeof name, "battle-%013lld-%d-%llu.cfr", static_cast<long long>(ms), static_cast<int>(getpid()),
                  static_cast<unsigned long long>(m_battles));
    const std::string path = m_folder + "/" + name;
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << formatReplay(r);
        if (!out.flush()) {
            Log::once("replay.write", "replay: cannot write " + tmp + "; replays are not kept");
            fs::remove(tmp, ec);
            return;
        }
    }
    fs::rename(tmp, path, ec);  // a reader never sees half a file
    if (ec) {
        Log::once("replay.write", "replay: cannot write " + path + ": " + ec.message());
        fs::remove(tmp, ec);
        return;
    }
    Log::info("replay: saved " + path);
    // Keep the newest; another process may prune at the same time, so errors are ignored.
    std::vector<std::string> files;
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".cfr") files.push_back(it->path().filename().string());
    std::sort(files.begin(), files.end());
    for (std::size_t i = 0; i + kKeptReplays < files.size(); ++i) fs::remove(m_folder + "/" + files[i], ec);
}

// --- scene changes -----------------------------------------------------------------------

void ReplaySystem::sceneLoading(const std::string&) {
    // Leaving a fought battle before its outcome still keeps it. The battle screen's commands
    // end it above; other loads happen at a step's end or between steps (a tool): either way
    // where the state is what the next step starts from.
    if (m_recording && m_fought)
        finishRecording("left", m_engine.time().frameCount() - m_baseStep + 1, true);
    m_recording.reset();
    m_fought = false;
    if (m_playing) {
        m_playing.reset();
        if (!m_pending) restorePrefs();  // put the player's store back before the next scene reads it
    }
}

void ReplaySystem::sceneLoaded() {
    m_baseStep = m_engine.time().frameCount();
    GameManager* gm = m_engine.findObjectOfType<GameManager>();
    if (m_pending) {
        m_playing = std::move(m_pending);
        m_pending.reset();
        m_next = 0;
        m_result.reset();
        m_scale = 1.0;
        m_engine.random().seed(m_playing->seed);
        Log::info("replay: playing a recorded battle of " + std::to_string(m_playing->actions.size()) + " actions");
        return;
    }
    if (gm) startRecording(*gm);
}

void ReplaySystem::restorePrefs() {
    if (!m_realPrefs) return;
    m_engine.setPrefs(std::move(m_realPrefs));
    m_realPrefs.reset();
}

// --- playback -------------------------------------------------------------------------------

bool ReplaySystem::watch(const Replay& replay, std::string* error) {
    const int missions = keys::kMissionCount;
    const int mission = replay.pref(keys::kCurrentMission);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Log::info("replay: " + why);
        return false;
    };
    if (mission < 0 || mission >= missions) return fail("mission index " + std::to_string(mission) + " does not exist");
    if (const GameManager* gm = GameManager::instance) {
        for (const ReplayAction& a : replay.actions) {
            const std::size_t count = a.orc ? gm->enemies.size() : gm->troops.size();
            if ((a.kind == ReplayAction::Kind::Place || a.kind == ReplayAction::Kind::Unlock) &&
                static_cast<std::size_t>(a.troop) >= (a.kind == ReplayAction::Kind::Unlock ? gm->troops.size() : count))
                return fail(std::string(a.orc ? "orc" : "human") + " troop index " + std::to_string(a.troop) +
                            " does not exist");
        }
    }
    // The replay plays on a copy of the player's store holding the recorded battle values.
    auto store = std::make_shared<MemoryPreferences>();
    const auto& battleKeys = battlePrefKeys();
    for (const PrefEntry& e : m_engine.prefs().entries())
        if (std::find(battleKeys.begin(), battleKeys.end(), e.key) == battleKeys.end()) store->set(e.key, e.value);
    for (const auto& [k, v] : replay.prefs) store->setInt(k, v);
    if (!m_realPrefs) m_realPrefs = m_engine.sharedPrefs();
    m_engine.setPrefs(store);
    m_pending = replay;
    m_last = replay;
    m_engine.scenes().loadScene("Battle");
    return true;
}

bool ReplaySystem::watchAgain() {
    if (!m_last) {
        Log::info("replay: no battle to watch again");
        return false;
    }
    const Replay r = *m_last;
    return watch(r);
}

std::vector<ReplayAction> ReplaySystem::placementsDue() const {
    std::vector<ReplayAction> out;
    if (!m_playing) return out;
    const std::int64_t step = battleStep();
    for (const ReplayAction& a : m_playing->actions)
        if (a.step == step && a.kind == ReplayAction::Kind::Place && !a.before) out.push_back(a);
    return out;
}

void ReplaySystem::apply(const ReplayAction& a) {
    GameManager* gm = GameManager::instance;
    m_applying = true;
    switch (a.kind) {
        case ReplayAction::Kind::Command:
            if (gm) gm->BtnClicked(a.name);
            break;
        case ReplayAction::Kind::Fight:
            if (gm) gm->BeginBattle();
            break;
        case ReplayAction::Kind::Bonus:
            if (AdsManager* ads = m_engine.findObjectOfType<AdsManager>()) ads->PlayRewardedAd(a.name);
            break;
        case ReplayAction::Kind::VideoMoney:
            if (myAdController::_AdController) myAdController::_AdController->JiliCallBack();
            break;
        case ReplayAction::Kind::Unlock:
            TroopUnlock::OnTroopsSpawnCallBack(m_engine.prefs(), keys::troopKey(a.troop));
            break;
        case ReplayAction::Kind::TimeScale:
            m_scale = a.scale;
            m_engine.time().setTimeScale(a.scale);
            break;
        case ReplayAction::Kind::Place:
            // Inside a step the placement code applies it in its own phase; between steps a
            // tool placed it directly.
            if (gm && a.before && a.troop < static_cast<int>((a.orc ? gm->enemies : gm->troops).size())) {
                gm->currentTroop = a.troop;
                gm->spawntroop = (a.orc ? gm->enemies : gm->troops)[a.troop];
                gm->humanspawn = !a.orc;
                gm->placeAt(a.point, a.onBlocker);
            }
            break;
    }
    m_applying = false;
}

// Applies the due actions of this step done `before` it began or inside it, in their order.
void ReplaySystem::applyDue(std::int64_t step, bool before) {
    while (m_next < m_playing->actions.size()) {
        const ReplayAction& next = m_playing->actions[m_next];
        // Before the step, stop at the first action done inside it; missed ones are passed over.
        if (next.step > step || (next.step == step && before && !next.before)) break;
        const ReplayAction a = next;
        ++m_next;
        if (a.step == step && a.before == before) apply(a);
    }
}

void ReplaySystem::stepStarting(Engine&) {
    if (!m_playing && !m_recording) return;
    const std::int64_t step = battleStep();
    // The state every step before this one left, before anything of this one runs.
    if (m_stepObserver && step > 1) m_stepObserver(step - 1);
    // The time scale this step advances at, whoever set it (the battle's pause, a shell panel).
    const double scale = m_engine.time().timeScale();
    if (m_recording) {
        if (scale != m_scale) {
            ReplayAction a;
            a.kind = ReplayAction::Kind::TimeScale;
            a.scale = scale;
            record(a);
            m_scale = scale;
        }
        return;
    }
    applyDue(step, true);
    // The recorded scale holds: a panel the viewer opens does not pause the battle being shown.
    if (m_engine.time().timeScale() != m_scale) m_engine.time().setTimeScale(m_scale);
    if (!m_result && m_playing->endsBefore && m_playing->outcome == "left" && step == m_playing->endStep)
        finishPlayback("left", step);
}

void ReplaySystem::beginFrame(Engine&) {
    // After the input and the user interface: where a player's button press lands.
    if (!m_engine.inStep() || !m_playing) return;
    const std::int64_t step = battleStep();
    applyDue(step, false);
    // A battle the player left ends where they left it: after the user interface of that
    // step (where their press landed) and the step's other presses.
    if (!m_result && !m_playing->endsBefore && m_playing->outcome == "left" && step == m_playing->endStep)
        finishPlayback("left", step);
}

}  // namespace cf
