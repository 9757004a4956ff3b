#pragma once
// What the player sees: the main camera's view of the scene with the user
// interface's canvases over it, drawn into the window or into an off-screen
// picture of the same make-up (for screenshots). Needs a current GL context.
#include <memory>

#include "app/game/UiDrawList.h"
#include "app/game/UiDrawing.h"
#include "platform/gl/GlRenderer.h"
#include "engine/render/RgbImage.h"

namespace cf {

class Engine;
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

    /// drawToScreen in two halves, so that the engine can run its next steps while a frame
    /// is drawn. collect copies the frame out of `engine` (the scene's draw list, the
    /// canvases' quads and texts) as plain data; it touches no GL, so the thread running
    /// the engine may call it while the main thread draws. swapCollected (with no collect
    /// running) makes the last one collected the one drawCollected draws, on the GL thread,
    /// reading nothing of the engine. Screenshots in between leave both alone.
    void collect(Engine& engine, int width, int height);
    void swapCollected();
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
    // A frame collected: the scene, the canvases, and the backdrop when no camera draws.
    struct Collected {
        ScenePicture scene;
        UiDrawList ui;
        UiDrawing drawing;
        bool noCamera = true;
        int width = 0, height = 0;
    };
    Collected m_collected[2];
    int m_drawn = 0;  // the one drawCollected draws; collect fills the other
};

}  // namespace cf
