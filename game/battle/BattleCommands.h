#pragma once
// The one road by which player actions reach a battle. Taps, buttons, keys, game
// scripts, the headless army runner and the playback of a recorded battle submit BattleCommand
// values; `apply` carries each out, and `onApplied` tells whoever keeps a record.
//
// When a command takes effect:
//  - between steps (a script line, a tool, the army runner): at once, before the next
//    step; such a command is marked "before" that step;
//  - inside a step: commands that come in with the step's input (button presses, host
//    answers) and the player's taps and keys, which are read at the command point,
//    take effect at that point: after the step's input, before its physics;
//  - anything submitted later in a step (a routine, a delayed call) takes effect at
//    once and is marked "before" the next step, where its effect first counts.
// Playing the recorded commands back at those two points gives the same battle.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/EngineSystem.h"
#include "game/battle/BattleCommand.h"

namespace cf {

class Engine;

class BattleCommands : public EngineSystem {
public:
    /// Where a command took effect: in the step of engine frame count `frame`, or, with
    /// `before`, between steps, ahead of that step.
    struct When {
        std::int64_t frame = 0;
        bool before = false;
    };

    /// The engine's command road, made on first use.
    static BattleCommands& of(Engine& engine);
    explicit BattleCommands(Engine& engine);

    /// A player's (or a script's, a tool's) command: applied, unless the battle is being
    /// played from a record, where only the commands that leave the battle get through.
    /// True when it was applied.
    bool submit(const BattleCommand& command);
    /// Carries `command` out now, whoever sent it; then fires onApplied.
    void apply(const BattleCommand& command);
    /// Fired after each applied command.
    Event<const BattleCommand&, When> onApplied;

    /// While set, the battle is shown from recorded commands: the player's own battle input
    /// is ignored, and the battle's end earns and advertises nothing new.
    void setPlayingRecord(bool on) { m_playingRecord = on; }
    bool playingRecord() const { return m_playingRecord; }

    /// Fired when a battle's outcome panel comes up: "won" or "lost".
    Event<const std::string&> onOutcome;

    /// The battle speeds a player may choose, slowest first.
    static constexpr double kSpeeds[4] = {0.5, 1.0, 2.0, 4.0};
    /// The battle speed the player chose (one of kSpeeds); it holds until the engine goes.
    double chosenSpeed() const { return m_speed; }

    void stepStarting(Engine&) override;
    void beginFrame(Engine&) override;

private:
    When now() const;
    void applySpeed(double factor);

    Engine& m_engine;
    bool m_playingRecord = false;
    bool m_pastCommandPoint = false;
    double m_speed = 1.0;
};

}  // namespace cf
