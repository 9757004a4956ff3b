#pragma once
// Turns the engine's user interface into the UI painter's quads and texts:
// every enabled graphic of the active canvases, bottom to top, at its screen
// rectangle. Images become tinted sprites (a plain rectangle without one),
// darker while their control is held and faded when it is not interactable;
// texts keep their size in canvas units, so they grow with the canvas scale.
// A controller's focus (UiFocus) is framed on top.
#include <vector>

#include "app/game/UiDrawList.h"

namespace cf {

class Engine;
class Graphic;
class UiPainter;

class UiDrawing {
public:
    /// Queues the canvases of `engine` on `painter`, laid out for the engine's current
    /// screen size (the input's); the caller flushes. Returns the graphics queued.
    int queue(const Engine& engine, UiPainter& painter);
    /// The same into `list`, reading only the engine: any thread that may read it can run this.
    int queue(const Engine& engine, UiDrawList& list);

private:
    std::vector<Graphic*> m_graphics;  // kept between frames so the list does not reallocate
    UiDrawList m_list;                 // for queueing on a painter
};

}  // namespace cf
