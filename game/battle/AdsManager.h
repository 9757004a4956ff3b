#pragma once
// The battle screen's three bonus buttons: money, troop places, and the
// battle's diamonds once more. Each button's bonus is paid at the next frame
// and the button is hidden, so each bonus is taken once per scene.
#include <string>

#include "engine/scene/GameObject.h"

namespace cf {

class AdsManager : public Component {
    CF_COMPONENT(AdsManager)
public:
    /// Kind of the last bonus asked for: "gold", "troops" or "multiply".
    std::string reward;
    bool adwatched1 = false;  ///< money bonus due
    bool adwatched2 = false;  ///< troop-place bonus due
    bool adwatched3 = false;  ///< multiply bonus due

    void describe(Fields& f) override;
    void start() override;

    /// A bonus button: shows the wait note for 1.5 game seconds and marks the bonus of
    /// `scenario` ("gold", "troops", "multiply"; any other text marks none) as due.
    /// A rewarded video's bonus: submits the bonus command.
    void PlayRewardedAd(const std::string& scenario);
    /// What the bonus command does: marks the bonus due and shows the wait note.
    void grantBonus(const std::string& scenario);
    /// Hides the wait note.
    void Off();

    static void registerType();

private:
    Routine checker();
    void payDueBonuses();
};

}  // namespace cf
