/*
 * Registers a canvas with the engine's UiSystem while it is enabled and works out its size. The
 * size is computed anew on each call from the input's screen size and the scaler, so nothing has
 * to be refreshed when either changes.
 */
#include "engine/ui/Canvas.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace cf {

void Canvas::describe(Fields& f) {
    f("sortingOrder", sortingOrder);
    static const std::vector<std::string_view> modes{"ScreenSpaceOverlay"};
    f.enumeration("renderMode", renderMode, modes);
}

void Canvas::onEnable() { UiSystem::install(engine()).addCanvas(*this); }

void Canvas::onDisable() {
    if (auto* ui = UiSystem::find(engine())) ui->removeCanvas(*this);
}

float Canvas::scaleFactor() const {
    auto* scaler = gameObject().getComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.f;
    return scaler->scaleFactorFor(screenSize());
}

Vec2 Canvas::screenSize() const {
    if (gameObject().hasEngine())
        if (auto* in = InputSystem::find(engine())) return in->input().screenSize();
    return {float(Input::kDefaultWidth), float(Input::kDefaultHeight)};
}

Vec2 Canvas::size() const {
    Vec2 s = screenSize();
    float k = scaleFactor();
    // A 1920 x 1080 screen at scale 1.5 gives 1280 x 720 units.
    return {s.x / k, s.y / k};
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the object's own canvas does not count; a disabled canvas on an
    // ancestor is not told apart.
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

}  // namespace cf
