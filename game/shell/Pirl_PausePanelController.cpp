/*
 * Stops game time when the panel is enabled and puts the earlier scale back when it is disabled.
 */
#include "game/shell/Pirl_PausePanelController.h"

#include "engine/scene/Engine.h"
#include "game/battle/BattleCommands.h"

namespace cf {

void Pirl_PausePanelController::Reset() {
    if (gameObject().name() != PanelName) gameObject().setName(PanelName);
}

void Pirl_PausePanelController::onEnable() {
    // Must be read before the stop is submitted, because onDisable restores this value.
    PauseTimeScale = float(engine().time().timeScale());
    BattleCommands::of(engine()).submit(BattleCommand::timeScale(0.0));
    m_button = gameObject().getComponentInChildren<Button>(true);
    // Disabled here and enabled again by the routine, so every showing starts a fresh wait.
    if (m_button) m_button->setEnabled(false);
    startRoutine(ButtonCanClick(2.0f));
}

void Pirl_PausePanelController::onDisable() {
    BattleCommands::of(engine()).submit(BattleCommand::timeScale(PauseTimeScale));
}

Routine Pirl_PausePanelController::ButtonCanClick(float time) {
    // Real seconds: the panel itself has stopped game time.
    co_await waitForRealSeconds(time);
    if (m_button) m_button->setEnabled(true);
}

}  // namespace cf
