#pragma once
// A timed tip with a countdown on its confirm button.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace cf {

/// A timed tip of its own: its first child is the tip panel, shown 60 s after
/// start and every 48 s of game time after that, with a 3-2-1 countdown on the
/// confirm button; confirming hands over to the shell canvas's pause panel.
/// A tip that falls due while a battle's outcome panel or a replay is up waits
/// and shows once they have closed.
class TipTimer : public Component {
    CF_COMPONENT(TipTimer)
public:
    static constexpr double kFirstTip = 60.0;
    static constexpr double kRepeat = 48.0;

    Ref<GameObject> TipPanel;
    Ref<Button> Confirm_btn;
    Ref<Text> Confirm_Text;

    void describe(Fields& f) override {
        f("TipPanel", TipPanel);
        f("Confirm_btn", Confirm_btn);
        f("Confirm_Text", Confirm_Text);
    }
    void start() override;
    void update() override;
    void onDestroy() override;
    void ShowTip();
    /// True while a tip is due but held back behind an outcome panel or a replay.
    bool waiting() const { return m_waiting; }

private:
    Routine Countdown();
    void confirmed();
    void reveal();
    bool heldBack() const;
    Event<>::Id m_confirmId = 0;
    bool m_waiting = false;
};

}  // namespace cf
