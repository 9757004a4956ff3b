/*
 * Runs a repeating tip: ShowTip shows the panel, locks the confirm button, starts Countdown and
 * schedules itself again by name, and Countdown unlocks the button after three seconds. Confirming
 * opens the pause panel and hides the tip.
 */
#include "game/shell/TipTimer.h"

#include "engine/scene/Engine.h"
#include "game/shell/Pirl_CanvasController.h"

namespace cf {

void TipTimer::start() {
    auto kids = gameObject().children();
    // The first child replaces a panel set beforehand; without children the set one stays.
    if (!kids.empty()) TipPanel = kids.front();
    if (Confirm_btn) Confirm_Text = Confirm_btn->gameObject().getComponentInChildren<Text>(true);
    if (TipPanel) TipPanel->setActive(false);
    if (Confirm_btn) m_confirmId = Confirm_btn->onClick.subscribe([this] { confirmed(); });
    invoke("ShowTip", kFirstTip);
}

void TipTimer::onDestroy() {
    if (Confirm_btn) Confirm_btn->onClick.unsubscribe(m_confirmId);
}

void TipTimer::ShowTip() {
    if (TipPanel) TipPanel->setActive(true);
    if (Confirm_btn) Confirm_btn->setEnabled(false);
    startRoutine(Countdown());
    // The countdown takes 3 s, so it has ended well before the next scheduled tip at 48 s.
    invoke("ShowTip", kRepeat);
}

Routine TipTimer::Countdown() {
    // Game seconds: the countdown halts while the game is paused.
    static constexpr const char* kSteps[] = {"3", "2", "1"};
    for (const char* step : kSteps) {
        if (Confirm_Text) Confirm_Text->text = step;
        co_await waitForSeconds(1.0);
    }
    if (Confirm_Text) Confirm_Text->text = "确认";
    if (Confirm_btn) Confirm_btn->setEnabled(true);
}

void TipTimer::confirmed() {
    Pirl_CanvasController::ShowPausePanel(engine()).invoke("继续游戏");
    if (TipPanel) TipPanel->setActive(false);
}

}  // namespace cf
