#pragma once
// The controls of a recorded battle being shown: pause and resume (also the space key),
// the viewer's speeds x0.5 to x16, and a seek bar over the battle's length with its time.
// They stay live while the shown battle's steps are held.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace cf {

class ReplayViewer : public Component {
    CF_COMPONENT(ReplayViewer)
public:
    static constexpr double kSpeeds[6] = {0.5, 1.0, 2.0, 4.0, 8.0, 16.0};

    Ref<GameObject> panel;                    ///< shown while a recorded battle plays
    Ref<Text> pauseLabel;                     ///< "PAUSE" while it runs, "PLAY" while held
    Ref<Slider> seekBar;                      ///< 0..1 over the fight: FIGHT to the recorded end
    Ref<Text> timeText;                       ///< "0:42 / 2:57"
    std::vector<Ref<GameObject>> speedMarks;  ///< one per speed, shown on the chosen one

    void describe(Fields& f) override;
    void start() override;
    void onDestroy() override;
    void update() override;
    bool runsWhileHeld() const override { return true; }

    void TogglePause();
    /// "0.5", "1", "2", "4", "8" or "16"; anything else is logged and ignored.
    void SetViewerSpeed(const std::string& factor);

    static void registerType();

private:
    std::optional<float> m_dragged;  // where the seek bar was let go of, as a fraction
    std::uint64_t m_seekSub = 0;
};

/// "m:ss" of a number of steps.
std::string stepsAsClock(std::int64_t steps);

}  // namespace cf
