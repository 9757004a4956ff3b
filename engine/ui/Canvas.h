#pragma once
// The root of a screen of widgets. Its object fills the screen; widgets are
// its descendants, laid out by RectTransform and drawn (and hit) in hierarchy
// order. Canvases draw in ascending sorting order, so a higher order is on top;
// canvases with equal orders stack in creation order (the later on top).
// A canvas under another canvas lays out and sorts as part of that root canvas;
// disabling its component hides its widgets.
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace cf {

class Canvas : public Component {
    CF_COMPONENT(Canvas)
public:
    /// Only screen-space overlay canvases exist: drawn over the scene in screen pixels.
    enum class RenderMode : int { ScreenSpaceOverlay = 0 };

    /// Stacking order among canvases; higher is drawn later (on top).
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// Screen pixels per canvas unit: from an enabled CanvasScaler on this object, else 1.
    float scaleFactor() const;
    /// Screen size in pixels, from the engine's input (1280 x 720 without one).
    Vec2 screenSize() const;
    /// Canvas size in canvas units: screenSize() / scaleFactor().
    Vec2 size() const;
    /// True when no ancestor object carries a canvas.
    bool isRootCanvas() const;
};

}  // namespace cf
