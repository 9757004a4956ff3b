#pragma once
// The OpenGL 3.3 core renderer. It draws what a Camera sees: every active
// MeshRenderer, grouped by mesh into instanced draws (so the number of draw
// calls does not grow with the number of units), lit by the scene's Light
// with a shadow map, under a sky gradient; transparent meshes after the
// opaque ones, back to front; and the blur when the camera's object has an
// enabled BlurEffect. Units with an Animator are posed in the vertex shader
// from their state and normalised time.
//
// It needs a current GL context (GlWindow makes one) and must be used on the
// thread that owns it.
#include <memory>

#include "engine/render/MeshLod.h"
#include "engine/render/Renderer.h"

namespace cf {

class MeshLibrary;

/// What the last render drew.
struct RenderStats {
    /// glDraw* calls, every pass included (shadow, scene, sky, transparent, blur).
    int drawCalls = 0;
    /// Mesh instances drawn in the main view (after culling).
    int instances = 0;
    /// Instances left out because they were outside the view.
    int culled = 0;
    /// Instances drawn into the shadow map.
    int shadowCasters = 0;
    /// Triangles sent to the main view (opaque and transparent) and to the shadow map.
    long long triangles = 0;
    long long shadowTriangles = 0;
    /// Opaque instances in the main view drawn at each level of detail (0 the full mesh).
    int levelInstances[kLodLevels] = {};
    /// Of those at the coarsest level, the figures drawn as sprites.
    int sprites = 0;
};

/// A camera's view copied out of its engine as plain data (GlRenderer::collect), to be
/// drawn later by a GlRenderer on the GL thread while the engine runs on.
class ScenePicture {
public:
    ScenePicture();
    ~ScenePicture();
    ScenePicture(ScenePicture&&) noexcept;
    ScenePicture& operator=(ScenePicture&&) noexcept;
    /// Nothing collected (or cleared): drawing it draws nothing.
    bool empty() const;
    void clear();

    struct Data;  // defined by the renderer

private:
    friend class GlRenderer;
    std::unique_ptr<Data> m;
};

class GlRenderer : public Renderer {
public:
    /// A renderer on the current GL context (3.3 core or later) drawing the meshes of
    /// `meshes` (the library's primitives when null). Null, with one log line, when
    /// there is no usable context or a shader does not build.
    static std::unique_ptr<GlRenderer> create(std::shared_ptr<const MeshLibrary> meshes = nullptr);
    ~GlRenderer() override;

    std::unique_ptr<RenderTarget> createTarget(int width, int height) override;
    void render(const Camera& camera, RenderTarget& target) override;
    RgbImage readPixels(const RenderTarget& target) override;

    /// Draws `camera`'s view into the window's framebuffer, `width` × `height` pixels
    /// (the drawable size, which differs from the window size on high-DPI screens).
    /// Sizes below 1 draw nothing.
    void renderToScreen(const Camera& camera, int width, int height);

    /// The window's frame in two halves, so that the engine may run on while it is drawn.
    /// collect copies what `camera` sees now (poses between the last two steps, animation
    /// poses, light, blur) into `into` as plain data; it reads the engine only, touches no GL
    /// and nothing of a renderer's, so any thread that may read the engine can run it.
    static void collect(const Camera& camera, ScenePicture& into);
    /// Draws a collected picture like renderToScreen, reading nothing of the engine;
    /// an empty picture draws nothing.
    void drawToScreen(const ScenePicture& picture, int width, int height);

    /// Waits until every command given so far has finished drawing (for timing runs;
    /// a frame never needs it).
    void finish();

    /// Counts of the last render or renderToScreen.
    const RenderStats& lastStats() const;
    /// The meshes MeshRenderer names refer to. Meshes added or replaced later are
    /// uploaded on the next render.
    const MeshLibrary& meshes() const;
    void setMeshes(std::shared_ptr<const MeshLibrary> meshes);
    /// Share of the window's size the scene is drawn at by renderToScreen, then stretched
    /// to fill it (the canvases drawn after it stay sharp). Fewer pixels to shade is the
    /// cheapest frame time on a software rasteriser. [Limit: 0.25..1, clamped; default 1]
    void setRenderScale(float scale);
    float renderScale() const;
    /// Side of the square shadow map in texels. [Limit: 256..8192, clamped; default 1024]
    void setShadowMapSize(int texels);
    /// Whether the sun may cast shadows at all (the scene's Light still decides when on);
    /// off saves the shadow pass. [Default on]
    void setShadows(bool on);
    /// Multiplies the distances at which meshes switch to coarser levels of detail: 2 keeps
    /// the full meshes twice as far. [Limit: 0.25..4, clamped; NaN reads 1; default 1]
    void setLodDistance(float scale);
    /// Whether figures wanted at their coarsest level are drawn as sprites (the default) or
    /// as that level's mesh.
    void setFarSprites(bool on);

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    void drawScaled(const ScenePicture::Data& picture, int width, int height);
    std::unique_ptr<Impl> m;
};

}  // namespace cf
