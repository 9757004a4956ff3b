/*
 * Carries out player commands and stamps each with the step it counts in. submit turns away live
 * commands while a record plays, apply runs a command against GameManager or another battle system
 * and then fires onApplied. stepStarting clears m_pastCommandPoint and beginFrame sets it once the
 * live input is read; now() looks at that flag to choose the stamp.
 */
#include "game/battle/BattleCommands.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/scene/Engine.h"
#include "game/battle/AdsManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/MassBattle.h"
#include "game/battle/PrefKeys.h"
#include "game/battle/TroopUnlock.h"
#include "game/battle/myAdController.h"

namespace cf {

BattleCommands& BattleCommands::of(Engine& engine) { return engine.ensureSystem<BattleCommands>(); }

BattleCommands::BattleCommands(Engine& engine) : m_engine(engine) {}

BattleCommands::When BattleCommands::now() const {
    // With frame count 10, a command ahead of the command point is stamped {10, false}; one after
    // it, or between steps, {11, true}.
    const std::int64_t frame = m_engine.time().frameCount();
    if (m_engine.inStep() && !m_pastCommandPoint) return {frame, false};
    // Between steps, or late in a step: the effect first counts in the next step.
    return {frame + 1, true};
}

bool BattleCommands::submit(const BattleCommand& command) {
    if (m_playingRecord && !command.leavesBattle()) return false;
    apply(command);
    return true;
}

// Exact comparison is enough because the four speeds have exact binary forms. Choosing the current
// speed again changes and logs nothing.
void BattleCommands::applySpeed(double factor) {
    for (double s : kSpeeds)
        if (factor == s) {
            if (m_speed == s) return;
            m_speed = s;
            // 0.5 is spelled out because the cast to int would print it as 0.
            Log::info("battle speed x" + std::string(s == 0.5 ? "0.5" : std::to_string(static_cast<int>(s))));
            return;
        }
    Log::info("battle speed: no speed " + exactText(factor) + " (0.5, 1, 2 or 4)");
}

void BattleCommands::apply(const BattleCommand& c) {
    // Taken before the command runs, so the stamp names the moment it was applied whatever the
    // command does.
    const When when = now();
    GameManager* gm = m_engine.single<GameManager>();
    using K = BattleCommand::Kind;
    switch (c.kind) {
        case K::Place:
            if (gm) gm->applyPlacement(c.troop, c.orc, c.point, c.onBlocker);
            break;
        case K::MassFill:
            if (auto* mass = m_engine.findObjectOfType<MassBattle>()) mass->fill(c.count);
            break;
        case K::Potion:
        case K::Screen:
        case K::Tutorial:
            if (gm) gm->applyButton(c.buttonName());
            break;
        case K::Fight:
            if (gm) gm->startFight();
            break;
        case K::Bonus:
            if (auto* ads = m_engine.findObjectOfType<AdsManager>()) ads->grantBonus(c.name);
            break;
        case K::VideoMoney:
            myAdController::grantVideoMoney(m_engine.prefs());
            break;
        case K::Unlock:
            TroopUnlock::OnTroopsSpawnCallBack(m_engine.prefs(), keys::troopKey(c.troop));
            break;
        case K::Speed:
            applySpeed(c.value);
            break;
        case K::TimeScale:
            m_engine.time().setTimeScale(c.value);
            break;
        case K::Line:
            if (gm) gm->applyLine(c.troop, c.orc, c.point, c.to);
            break;
        case K::Undo:
            if (gm) gm->applyUndo();
            break;
        case K::Clear:
            if (gm) gm->applyClear();
            break;
        case K::LoadArmy:
            if (gm) gm->applyArmy(c.army);
            break;
    }
    // Fired even when the rules refused the command or no GameManager exists: a listener learns
    // what was ordered, not what succeeded.
    onApplied.invoke(c, when);
}

void BattleCommands::stepStarting(Engine&) { m_pastCommandPoint = false; }

void BattleCommands::beginFrame(Engine&) {
    // The command point: the step's input is in. The player's taps and keys on the
    // battle become commands here, where a recorded command plays back.
    if (!m_playingRecord) {
        if (auto* ad = m_engine.single<myAdController>()) ad->readKeys();
        if (GameManager* gm = m_engine.single<GameManager>()) gm->readFieldTap();
    }
    m_pastCommandPoint = true;
}

}  // namespace cf
