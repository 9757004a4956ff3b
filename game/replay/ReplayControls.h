#pragma once
// The battle screen's replay controls: the battle speed (x0.5, x1, x2, x4 buttons
// and the keys 1 to 4 during a fight) and "Watch again" on the outcome panels.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace cf {

/// Speed changes how many fixed steps a frame runs, never the step, so a battle ends
/// the same at every speed. It applies while the fight runs; the choice holds until
/// the game is closed.
class BattleSpeed : public Component {
    CF_COMPONENT(BattleSpeed)
public:
    Ref<GameObject> panel;               ///< the speed buttons, shown while the fight runs
    std::vector<Ref<GameObject>> marks;  ///< one per speed, shown on the chosen one
    Ref<GameObject> replayBadge;         ///< shown while a replay plays

    void describe(Fields& f) override;
    void update() override;
    void onDestroy() override;

    /// A speed button: "0.5", "1", "2" or "4" submits the speed command (the choice holds
    /// for the engine's life); anything else is logged and ignored.
    void SetSpeed(const std::string& factor);
    /// The outcome panels' "Watch again": plays the battle just fought (or watched) again.
    void WatchAgain();

    static void registerType();
};

}  // namespace cf
