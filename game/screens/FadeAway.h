#pragma once
// A text that says its piece and goes: each time its object is shown it stays
// `holdSeconds`, fades over `fadeSeconds` (real time, so also while paused) and
// hides itself, its colours restored for the next time.
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace cf {

class FadeAway : public Component {
    CF_COMPONENT(FadeAway)
public:
    float holdSeconds = 2.f;
    float fadeSeconds = 0.5f;

    void describe(Fields& f) override {
        f("holdSeconds", holdSeconds);
        f("fadeSeconds", fadeSeconds);
    }
    void onEnable() override;
    void update() override;

private:
    double m_age = 0.0;
    bool m_known = false;
    Color m_color, m_outline;
};

}  // namespace cf
