#pragma once
// A game controller on the battle screen. While the field lies under the middle
// of the screen (no panel over it) the pad plays the battle:
//   - the d-pad or the shoulder buttons choose the troop: the next or previous
//     unlocked troop button, across the troop tabs (opening a tab when needed);
//   - A places the chosen troop under the reticle, a tap at the screen's centre;
//   - the reticle shows there while troops can be placed (from a pad's press
//     until the pointer is used again).
// Start runs FIGHT! while placing, pauses during the fight and resumes from the
// pause (the Esc key's way back). Whenever a panel covers the middle, the d-pad
// and A walk and press its controls (UiFocus), and B is Esc as ever.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace cf {

class Input;

class GamepadControl : public Component {
    CF_COMPONENT(GamepadControl)
public:
    /// FIGHT! while placing, and the pause button of the fight.
    Ref<GameObject> fightButton;
    Ref<GameObject> pauseButton;
    /// The pause panel: Start on it resumes, as Esc does there.
    Ref<GameObject> pausePanel;
    /// The troop tabs and, at the same index, the panel whose child buttons are that tab's
    /// troops (a side's tabs that are not shown are passed over).
    std::vector<Ref<GameObject>> troopTabs;
    std::vector<Ref<GameObject>> troopPanels;
    /// A troop button with an active child of this name is locked and is passed over.
    std::string lockMark = "Lock";
    /// Shown at the screen's centre while troops can be placed with the pad.
    Ref<GameObject> reticle;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// The troop choice the pad would make: +1 the next troop, -1 the previous. False when
    /// there is no troop to choose (none shown or all locked).
    bool chooseTroop(int step);
    /// Whether the field (not a panel) is under the screen's centre, so the pad plays the battle.
    bool fieldUnderCentre() const;

private:
    void press(Input& in);
    bool clickable(GameObject* o) const;
    GameObject* m_chosen = nullptr;  // compared only, never dereferenced: the troop last chosen
    bool m_field = false;
    bool m_padInUse = false;  // a pad button was pressed since the pointer was last used
    bool m_tapped = false;    // this component fed a press at the centre for the next frame
};

}  // namespace cf
