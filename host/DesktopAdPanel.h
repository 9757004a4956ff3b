#pragma once
// The desktop host's simulated advertisement: a full-screen dark panel with a
// title and a countdown in real seconds, drawn above every other canvas and
// taking every press while it shows. Built in code, kept across scene loads.
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace cf {

class DesktopAdPanel : public Component {
    CF_COMPONENT(DesktopAdPanel)
public:
    /// The overlay with the texts; hidden between advertisements.
    Ref<GameObject> screen;
    Ref<Text> title;
    Ref<Text> countdown;
    Ref<Text> note;

    void describe(Fields& f) override;
    void update() override;

    /// Builds a hidden panel in `engine`'s persistent scene on a canvas at `sortingOrder`.
    static DesktopAdPanel* build(Engine& engine, int sortingOrder);

    /// Shows `heading` and counts down `seconds` of real time (the game's pause does not stop
    /// it); then hides and runs `done`. Replaces whatever was showing, without running its `done`.
    /// [Limit: seconds <= 0 hides at once and runs `done` inside the call]
    void show(const std::string& heading, double seconds, bool rewarded, std::function<void()> done);
    bool showing() const { return m_showing; }
    /// True while a rewarded video is showing (its answer is still to come).
    bool showingRewarded() const { return m_showing && m_rewarded; }
    /// Real seconds left on the countdown (0 when hidden).
    double remaining() const { return m_showing ? m_remaining : 0.0; }

private:
    void finish();
    void refreshCountdown();

    double m_remaining = 0.0;
    bool m_showing = false;
    bool m_rewarded = false;
    std::function<void()> m_done;
};

}  // namespace cf
