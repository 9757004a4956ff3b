#pragma once
// What the player sees: the main camera's view of the scene with the user
// interface's canvases over it, drawn into the window or into an off-screen
// picture of the same make-up (for screenshots). Needs a current GL context.
#include <memory>
#include <vector>

#include "app/game/UiDrawing.h"
#include "platform/gl/UiPainter.h"
#include "engine/render/RgbImage.h"

namespace cf {

class Engine;
class GlRenderer;
class MeshLibrary;
class RenderTarget;
class UiPainter;

class GameView {
public:
    /// A view on the current GL context drawing the meshes of `meshes`; null, with one
    /// log line from the part that failed, when the renderer or the UI painter cannot start.
    static std::unique_ptr<GameView> create(std::shared_ptr<const MeshLibrary> meshes);
    ~GameView();

    /// Draws the frame into the window's framebuffer of `width` × `height` drawable pixels.
    void drawToScreen(Engine& engine, int width, int height);
    /// drawToScreen in two halves: collect takes the frame out of `engine` (the scene's
    /// draw list and the canvases' quads and texts) while the engine is quiet; drawCollected
    /// draws the last frame collected and reads nothing of the engine, so the engine may run
    /// its next steps on another thread meanwhile. Screenshots in between leave it alone.
    void collect(Engine& engine, int width, int height);
    void drawCollected(int width, int height);
    /// Draws the same frame into an off-screen target of `width` × `height` pixels and reads
    /// it back (rows from the top). Empty, with one log line, for sizes no target can have.
    RgbImage capture(Engine& engine, int width, int height);

    GlRenderer& renderer() { return *m_renderer; }

private:
    GameView() = default;
    void queueUi(Engine& engine, int width, int height, bool noCamera);

    std::unique_ptr<GlRenderer> m_renderer;
    std::unique_ptr<UiPainter> m_painter;
    std::unique_ptr<RenderTarget> m_target;  // kept while captures keep the same size
    UiDrawing m_ui;
    std::vector<UiVertex> m_collectedUi;  // the canvases of the collected frame
};

}  // namespace cf
