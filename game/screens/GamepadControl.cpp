#include "game/screens/GamepadControl.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/EscapeKey.h"

namespace cf {

namespace {

Vec2 screenCentre(const Input& in) { return {float(in.screenWidth()) * 0.5f, float(in.screenHeight()) * 0.5f}; }

}  // namespace

void GamepadControl::describe(Fields& f) {
    f("fightButton", fightButton);
    f("pauseButton", pauseButton);
    f("pausePanel", pausePanel);
    f("troopTabs", troopTabs);
    f("troopPanels", troopPanels);
    f("lockMark", lockMark);
    f("reticle", reticle);
}

void GamepadControl::onEnable() {
    if (GameObject* r = reticle.get()) r->setActive(false);
}

void GamepadControl::onDisable() {
    if (auto* focus = UiFocus::find(engine())) focus->releasePad(this);
    if (GameObject* r = reticle.get()) r->setActive(false);
}

bool GamepadControl::clickable(GameObject* o) const {
    if (!o || !o->activeInHierarchy()) return false;
    auto* b = o->getComponent<Button>();
    return b && b->isInteractable();
}

bool GamepadControl::fieldUnderCentre() const {
    auto* in = InputSystem::find(engine());
    auto* ui = UiSystem::find(engine());
    return in && ui && !ui->isOverUi(screenCentre(in->input()));
}

bool GamepadControl::chooseTroop(int step) {
    auto* ui = UiSystem::find(engine());
    if (!ui) return false;
    // Every troop the shown side offers, tab by tab, in the order of the buttons.
    struct Choice {
        GameObject* tab;
        GameObject* button;
    };
    std::vector<Choice> choices;
    for (size_t i = 0; i < troopPanels.size() && i < troopTabs.size(); ++i) {
        GameObject* tab = troopTabs[i].get();
        GameObject* panel = troopPanels[i].get();
        if (!tab || !panel || !tab->activeInHierarchy()) continue;
        for (Transform* t : panel->transform().children()) {
            GameObject& b = t->gameObject();
            auto* button = b.getComponent<Button>();
            if (!b.activeSelf() || !button || !button->interactable() || !button->enabled()) continue;
            bool locked = false;
            for (Transform* c : b.transform().children())
                locked = locked || (c->gameObject().name() == lockMark && c->gameObject().activeSelf());
            if (!locked) choices.push_back({tab, &b});
        }
    }
    if (choices.empty()) return false;
    int at = -1;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].button == m_chosen) at = int(i);
    const int n = int(choices.size());
    const int next = at < 0 ? (step >= 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    const Choice& c = choices[size_t(next)];
    std::string why;
    if (!c.button->activeInHierarchy() && !ui->clickObject(*c.tab, &why)) {
        Log::info("Gamepad: cannot open the troop tab: " + why);
        return false;
    }
    if (!ui->clickObject(*c.button, &why)) {
        Log::info("Gamepad: cannot choose the troop: " + why);
        return false;
    }
    m_chosen = c.button;
    return true;
}

void GamepadControl::press(Input& in) {
    in.pressPointer(screenCentre(in));
    in.releasePointer();
    m_tapped = true;  // the next frame's press is the pad's own, not the pointer taking over
}

void GamepadControl::update() {
    // Steps run ahead undrawn (a replay's seek) take no pad input and show no reticle; the
    // screen check under the centre is the costly part of this update.
    if (engine().runningAhead()) return;
    auto* inputs = InputSystem::find(engine());
    auto* ui = UiSystem::find(engine());
    if (!inputs || !ui) return;
    Input& in = inputs->input();
    UiFocus& focus = UiFocus::install(engine());
    const bool placing = clickable(fightButton.get());

    if (in.keyPressedThisFrame("pad_start")) {
        if (placing) ui->clickObject(*fightButton.get());
        else if (clickable(pauseButton.get()) && fieldUnderCentre()) ui->clickObject(*pauseButton.get());
        else if (GameObject* p = pausePanel.get(); p && p->activeInHierarchy())
            if (auto* esc = engine().findObjectOfType<EscapeKey>()) esc->Escape();  // the pause panel's way back
    }

    // The pad plays the battle while the field is under the centre; a panel there takes the pad
    // back to walking controls. The mode is read after Start, which may just have opened a panel.
    // A press acts here only when the field was already under the centre when the frame began:
    // one that a panel's control took (closing the panel) does not also place a troop.
    const bool wasField = m_field;
    m_field = fieldUnderCentre();
    if (m_field) focus.setPadOwner(this);
    else focus.releasePad(this);
    // The reticle is for pad players: shown from a pad's press until the pointer is used.
    static const char* const padKeys[] = {"pad_a", "pad_b", "pad_x", "pad_y", "pad_back", "pad_start",
                                          "pad_lb", "pad_rb", "pad_up", "pad_down", "pad_left", "pad_right"};
    for (const char* k : padKeys) m_padInUse = m_padInUse || in.keyPressedThisFrame(k);
    if (in.pointerPressedThisFrame() && !m_tapped) m_padInUse = false;
    m_tapped = false;
    const bool aim = m_padInUse && m_field && placing;
    if (GameObject* r = reticle.get(); r && r->activeSelf() != aim) r->setActive(aim);
    if (!m_field || !wasField) return;

    const bool next = in.keyPressedThisFrame("pad_right") || in.keyPressedThisFrame("pad_down") ||
                      in.keyPressedThisFrame("pad_rb");
    const bool previous = in.keyPressedThisFrame("pad_left") || in.keyPressedThisFrame("pad_up") ||
                          in.keyPressedThisFrame("pad_lb");
    if (next != previous) chooseTroop(next ? 1 : -1);
    if (in.keyPressedThisFrame("pad_a") && placing) press(in);
}

}  // namespace cf
