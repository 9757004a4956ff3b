#pragma once
// Records every battle as a replay and plays replays back.
//
// Recording: when a battle scene (one with a GameManager) loads, the stored values
// it read are kept with a seed for the rules' random numbers; every battle command
// the battle applies is kept with the step it took effect in (the replay listens to
// BattleCommands); at the outcome (or when a fought battle is left) the replay is
// written to the data folder's replays/ (the newest 20 are kept).
//
// Playback (watch): the preferences store is swapped for a memory copy holding the
// recorded values, the battle scene is loaded, and each recorded command is applied
// again at its step through BattleCommands::apply, the road it took the first time.
// The player's own battle input is ignored meanwhile; the camera stays free. Leaving
// the scene puts the real store back, so a replay never changes it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "game/battle/BattleCommands.h"
#include "game/replay/Replay.h"

namespace cf {

class ReplaySystem : public EngineSystem {
public:
    /// How many replays the replays/ folder keeps.
    static constexpr int kKeptReplays = 20;
    /// The folder inside replays/ for the replays a player keeps: pruning never looks into it.
    static constexpr const char* kKeptFolder = "kept";

    /// The engine's replay system, added on first use.
    static ReplaySystem& install(Engine& engine);
    static ReplaySystem* find(const Engine& engine);

    explicit ReplaySystem(Engine& engine);
    ~ReplaySystem() override;

    /// Writes finished recordings to `folder` (default <data folder>/replays); "" writes none.
    void setFolder(std::string folder) { m_folder = std::move(folder); }
    const std::string& folder() const { return m_folder; }
    /// The last battle recorded or played, for "Watch again".
    const std::optional<Replay>& lastReplay() const { return m_last; }

    // --- playback -----------------------------------------------------------------------
    /// Plays `replay` in the battle scene (loaded at the end of this step). False, with one
    /// line in `error`, when the replay names a mission or troop the content does not have.
    bool watch(const Replay& replay, std::string* error = nullptr);
    /// Plays the last battle again; false when there is none.
    bool watchAgain();
    /// True while the battle scene plays a replay: the player's battle input is ignored.
    bool playing() const { return m_playing.has_value(); }

    /// What a finished playback came to.
    struct PlaybackResult {
        std::string outcome;
        std::int64_t step = 0;
        std::uint64_t hash = 0;
        bool matches = false;  ///< same outcome, step and hash as the recording
    };
    const std::optional<PlaybackResult>& playbackResult() const { return m_result; }

    /// Called before every step of a battle being recorded or played, ahead of anything of
    /// that step, with the number of the step before it (whose end state the battle is in):
    /// for state hashes every N steps.
    void setStepObserver(std::function<void(std::int64_t)> fn) { m_stepObserver = std::move(fn); }

    /// The step of the battle the engine is in (or, between steps, the coming one), from 1.
    std::int64_t battleStep() const;

    // --- the viewer ---------------------------------------------------------------------
    // A replay opens at FIGHT: the placement steps run undrawn. The viewer pauses by holding
    // the engine's steps (a step at time scale 0 would still move the rules' state on), picks
    // its own speed and jumps to any step: ahead by running the steps undrawn, back by playing
    // the recording again from its start to that step. Either way the state at a step is the
    // one a straight run reaches there.
    /// The recorded battle's last step, or 0 when none plays.
    std::int64_t lengthSteps() const { return m_playing ? m_playing->endStep : 0; }
    /// The step the recorded battle's fight begins in (1 without a fight).
    std::int64_t fightStep() const;
    /// Holds or releases the shown battle's steps; the camera and the controls stay live.
    void setViewerPaused(bool paused);
    bool viewerPaused() const { return m_viewerPaused; }
    /// The viewer's speed, x0.5 to x16 (others are clamped): not the recorded battle speed.
    void setViewerSpeed(double speed);
    double viewerSpeed() const { return m_viewerSpeed; }
    /// Shows the state at the end of step `step` (1 .. lengthSteps()); false when none plays.
    bool seek(std::int64_t step);
    /// The step a seek is on its way to, if one is.
    std::optional<std::int64_t> seeking() const { return m_seekTarget; }
    /// True inside the steps a seek (or the opening at the fight) runs undrawn (the engine's
    /// Engine::runningAhead).
    bool runningAhead() const { return m_engine.runningAhead(); }

    void stepStarting(Engine& engine) override;
    void beginFrame(Engine& engine) override;

private:
    void sceneLoading(const std::string& name);
    void sceneLoaded();
    void startRecording();
    void commandApplied(const BattleCommand& command, BattleCommands::When when);
    void outcome(const std::string& outcome);
    void finishRecording(const std::string& outcome, std::int64_t endStep, bool before);
    void applyDue(std::int64_t step, bool before);
    void finishPlayback(const std::string& outcome, std::int64_t step);
    void writeFile(const Replay& r);
    void restorePrefs();
    void runAheadTo(std::int64_t step);

    Engine& m_engine;
    Event<const std::string&>::Id m_loadingSub = 0;
    Event<const Scene&>::Id m_loadedSub = 0;
    Event<const BattleCommand&, BattleCommands::When>::Id m_appliedSub = 0;
    Event<const std::string&>::Id m_outcomeSub = 0;
    std::string m_folder;
    std::int64_t m_baseStep = 0;  // frame count when the battle scene came in
    std::uint64_t m_battles = 0;
    bool m_fought = false;

    std::optional<Replay> m_recording;
    std::optional<Replay> m_last;

    std::optional<Replay> m_pending;  // to be played once the battle scene is in
    std::optional<Replay> m_playing;
    std::size_t m_next = 0;
    bool m_viewerPaused = false;
    double m_viewerSpeed = 1.0;
    std::optional<std::int64_t> m_seekTarget;  // the step to open a playback at, once loaded
    std::optional<PlaybackResult> m_result;
    std::shared_ptr<Preferences> m_realPrefs;  // the player's store while a replay plays
    std::function<void(std::int64_t)> m_stepObserver;
};

/// The stored keys a battle reads: the values a replay keeps.
const std::vector<std::string>& battlePrefKeys();

}  // namespace cf
