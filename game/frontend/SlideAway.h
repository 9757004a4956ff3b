#pragma once
// Shows an Animator's leaving state on a widget: while the animator on the
// same object plays `state`, the widget slides by (slideX, slideY) canvas
// units over the state's length, and when the state ends the object hides and
// goes back to where it was laid out. The menu's rate pop-up and promotion
// banner leave this way on "goaway".
#include <string>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace cf {

class SlideAway : public Component {
    CF_COMPONENT(SlideAway)
public:
    std::string state = "goaway";
    float slideX = 0.f;
    float slideY = -400.f;

    void describe(Fields& f) override;
    void start() override;
    void lateUpdate() override;

private:
    Vec2 m_home{0.f, 0.f};
    bool m_leaving = false;
};

}  // namespace cf
