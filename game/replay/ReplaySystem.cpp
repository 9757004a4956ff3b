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
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"
#include "game/replay/StateHash.h"

namespace cf {

namespace {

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
    // The command road comes before this system, so at a step's command point the player's
    // commands are in before the recorded ones of the same point would be applied.
    BattleCommands& commands = BattleCommands::of(engine);
    m_appliedSub = commands.onApplied.subscribe(
        [this](const BattleCommand& c, BattleCommands::When when) { commandApplied(c, when); });
    m_outcomeSub = commands.onOutcome.subscribe([this](const std::string& o) { outcome(o); });
}

ReplaySystem::~ReplaySystem() {
    // The command road is a system of the same engine and goes with it: its events are not
    // fired again, so they are left as they are.
    m_engine.sceneLoading.unsubscribe(m_loadingSub);
    m_engine.sceneLoaded.unsubscribe(m_loadedSub);
    restorePrefs();
}

std::int64_t ReplaySystem::battleStep() const {
    return m_engine.time().frameCount() - m_baseStep + (m_engine.inStep() ? 0 : 1);
}

// --- recording ------------------------------------------------------------------------

void ReplaySystem::startRecording() {
    Replay r;
    // The seed comes from what the battle starts from and how many battles came before,
    // so a headless run is reproducible and two battles in a row still differ.
    std::uint64_t seed = mixSeed(0x5EEDull, ++m_battles);
    for (const std::string& key : battlePrefKeys()) {
        if (!m_engine.prefs().hasKey(key)) continue;
        const int stored = m_engine.prefs().getInt(key);
        seed = mixSeed(seed, static_cast<std::uint64_t>(static_cast<std::uint32_t>(stored)));
        // The replay keeps the values the battle uses: a mission index out of range is read
        // as the nearest mission, so every recorded battle plays back.
        r.prefs.emplace_back(key, key == keys::kCurrentMission ? keys::currentMission(m_engine.prefs()) : stored);
    }
    r.seed = seed;
    m_engine.random().seed(seed);
    m_recording = std::move(r);
}

void ReplaySystem::commandApplied(const BattleCommand& command, BattleCommands::When when) {
    if (!m_recording) return;
    const std::int64_t step = when.frame - m_baseStep;
    if (command.leavesBattle()) {
        // A fought battle ends here, before the scene it leaves for comes in.
        if (m_fought) finishRecording("left", step, when.before);
        return;
    }
    if (command.kind == BattleCommand::Kind::Fight) m_fought = true;
    m_recording->actions.push_back({step, when.before, command});
}

void ReplaySystem::outcome(const std::string& outcome) {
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

void ReplaySystem::finishRecording(const std::string& outcome, std::int64_t endStep, bool before) {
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
    // Only this folder's own files are counted: the kept folder inside it is left alone.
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
        BattleCommands::of(m_engine).setPlayingRecord(false);
        if (!m_pending) {
            restorePrefs();  // put the player's store back before the next scene reads it
            m_viewerPaused = false;
            m_engine.holdSteps(false);
            m_seekTarget.reset();
        }
    }
}

void ReplaySystem::sceneLoaded() {
    m_baseStep = m_engine.time().frameCount();
    if (m_pending) {
        m_playing = std::move(m_pending);
        m_pending.reset();
        m_next = 0;
        m_result.reset();
        BattleCommands::of(m_engine).setPlayingRecord(true);
        m_engine.random().seed(m_playing->seed);
        Log::info("replay: playing a recorded battle of " + std::to_string(m_playing->actions.size()) + " actions");
        // The placement plays at once: the first step drawn is the fight's first, unless a seek
        // asked for another.
        runAheadTo(m_seekTarget ? *m_seekTarget : fightStep() - 1);
        return;
    }
    if (m_engine.single<GameManager>()) startRecording();
}

std::int64_t ReplaySystem::fightStep() const {
    if (m_playing)
        for (const ReplayAction& a : m_playing->actions)
            if (a.command.kind == BattleCommand::Kind::Fight) return a.step;
    return 1;
}

void ReplaySystem::runAheadTo(std::int64_t step) {
    m_seekTarget = step;
    // Between steps battleStep() is the coming step: done once `step` itself has run.
    m_engine.runAhead(
        [this, step] {
            const bool there = !m_playing || m_result || battleStep() > step;
            if (there) m_seekTarget.reset();
            return there;
        },
        std::max<std::int64_t>(0, step - battleStep() + 2));
}

void ReplaySystem::setViewerPaused(bool paused) {
    if (!m_playing) paused = false;
    m_viewerPaused = paused;
    m_engine.holdSteps(paused);
}

void ReplaySystem::setViewerSpeed(double speed) {
    m_viewerSpeed = std::clamp(speed, 0.5, 16.0);
}

bool ReplaySystem::seek(std::int64_t step) {
    if (!m_playing) return false;
    step = std::clamp<std::int64_t>(step, 1, m_playing->endStep);
    // The last step that will have run when the next frame begins.
    const std::int64_t completed = m_engine.inStep() ? battleStep() : battleStep() - 1;
    if (step >= completed && !m_result) {
        runAheadTo(step);
        return true;
    }
    // Back (or on from the outcome): the recording again from its start, on a fresh copy of its
    // stored values, run up to `step`.
    const Replay again = *m_playing;
    m_seekTarget = step;
    return watch(again);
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
    if (const GameManager* gm = m_engine.single<GameManager>()) {
        for (const ReplayAction& a : replay.actions) {
            const BattleCommand& c = a.command;
            const bool orc = c.kind == BattleCommand::Kind::Place && c.orc;
            if (const auto troop = c.troopIndex();
                troop && static_cast<std::size_t>(*troop) >= (orc ? gm->enemies.size() : gm->troops.size()))
                return fail(std::string(orc ? "orc" : "human") + " troop index " + std::to_string(*troop) +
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

// Applies the due actions of this step done `before` it began or inside it, in their order.
void ReplaySystem::applyDue(std::int64_t step, bool before) {
    while (m_next < m_playing->actions.size()) {
        const ReplayAction& next = m_playing->actions[m_next];
        // Before the step, stop at the first action done inside it; missed ones are passed over.
        if (next.step > step || (next.step == step && before && !next.before)) break;
        const ReplayAction a = next;
        ++m_next;
        if (a.step == step && a.before == before) BattleCommands::of(m_engine).apply(a.command);
    }
}

void ReplaySystem::stepStarting(Engine&) {
    if (!m_playing && !m_recording) return;
    const std::int64_t step = battleStep();
    // The state every step before this one left, before anything of this one runs.
    if (m_stepObserver && step > 1) m_stepObserver(step - 1);
    if (!m_playing) return;
    applyDue(step, true);
    if (!m_result && m_playing->endsBefore && m_playing->outcome == "left" && step == m_playing->endStep)
        finishPlayback("left", step);
}

void ReplaySystem::beginFrame(Engine&) {
    // The step's command point: after its input, where the player's commands took effect.
    if (!m_engine.inStep() || !m_playing) return;
    const std::int64_t step = battleStep();
    applyDue(step, false);
    // A battle the player left ends where they left it: after the user interface of that
    // step (where their press landed) and the step's other presses.
    if (!m_result && !m_playing->endsBefore && m_playing->outcome == "left" && step == m_playing->endStep)
        finishPlayback("left", step);
}

}  // namespace cf
