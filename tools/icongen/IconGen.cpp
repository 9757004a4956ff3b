// clashfield-icongen OUT_FOLDER: renders the application icon with the game's
// own renderer and models (a footknight and a dark orc crossing weapons on a
// patch of meadow), on an off-screen GL context, and writes it as RGBA PNG at
// the sizes desktops look for: OUT_FOLDER/<N>x<N>/apps/<name>.png. The square
// render gets rounded corners (transparent outside) and is box-filtered down,
// so the small sizes stay clean rather than aliased.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Engine.h"
#include "game/models/GameModels.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/GlWindow.h"

using namespace cf;

namespace {

// Draws one large picture of a small posed scene and derives every icon size from it. The hidden
// window exists to supply the GL context; the scene is rendered into a separate target, read back,
// given an alpha channel by the corner mask, then shrunk and written once per size. Nothing steps
// the engine, so poses are set by hand before the single render. Any failure ends the run with a
// non-zero exit code.
constexpr int kRenderSize = 1024;  // rendered once, then filtered down to each size
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

struct Rgba {
    int size = 0;
    std::vector<unsigned char> px;  // size * size * 4, rows from the top
};

// Returns false on any failure, though a partly written file may stay on disk.
bool writeRgbaPng(const std::string& path, const Rgba& img) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // On an error libpng jumps back here with a non-zero value, which turns ok false and falls
    // through to the clean-up. The jump skips destructors, so the writing branch must not create
    // objects that need them.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    else if (ok) {
        png_init_io(png, f);
        png_set_IHDR(png, info, img.size, img.size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < img.size; ++y)
            png_write_row(png, const_cast<png_bytep>(img.px.data() + static_cast<size_t>(y) * img.size * 4));
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // The close comes first in the test so that it happens even after a failure; it also reports
    // data that could not be flushed.
    return std::fclose(f) == 0 && ok;
}

// Alpha of a rounded square of side `size` at pixel centre (x, y), anti-aliased.
float roundedSquareAlpha(int x, int y, int size) {
    // Signed distance to the outline, negative inside, turned into a ramp one pixel wide. At size
    // 1024, r is 184.32 and the straight part reaches 327.68 from the centre. The corner pixel (0,
    // 0) gives hypot(183.82, 183.82) - 184.32 = 75.6, so alpha 0; the edge pixel (0, 512) gives
    // 183.82 - 184.32 = -0.5, so alpha 1.
    const float r = size * 0.18f, half = size * 0.5f;
    const float px = std::fabs(x + 0.5f - half) - (half - r), py = std::fabs(y + 0.5f - half) - (half - r);
    const float outside = std::hypot(std::max(px, 0.f), std::max(py, 0.f)) + std::min(std::max(px, py), 0.f) - r;
    return std::clamp(0.5f - outside, 0.f, 1.f);
}

// Takes the width as the height too, so the picture must be square. Colours are copied unscaled
// even where alpha is 0, which is why shrink has to weight them.
Rgba masked(const RgbImage& rgb) {
    Rgba out{rgb.width, std::vector<unsigned char>(static_cast<size_t>(rgb.width) * rgb.width * 4)};
    for (int y = 0; y < rgb.width; ++y)
        for (int x = 0; x < rgb.width; ++x) {
            const size_t s = rgb.offset(x, y), d = (static_cast<size_t>(y) * rgb.width + x) * 4;
            for (int c = 0; c < 3; ++c) out.px[d + c] = rgb.pixels[s + c];
            out.px[d + 3] = static_cast<unsigned char>(std::lround(255.f * roundedSquareAlpha(x, y, rgb.width)));
        }
    return out;
}

// Box filter by a whole factor, colours weighted by alpha so the clear corners
// do not darken the rim.
Rgba shrink(const Rgba& src, int size) {
    // The size must not exceed the source's, or k becomes 0 and the alpha below divides by zero.
    // For 512 out of 1024, k is 2 and each output pixel averages 4.
    const int k = src.size / size;
    Rgba out{size, std::vector<unsigned char>(static_cast<size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < k; ++j)
                for (int i = 0; i < k; ++i) {
                    const unsigned char* p = &src.px[(static_cast<size_t>(y * k + j) * src.size + (x * k + i)) * 4];
                    const double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    sum[3] += a;
                }
            unsigned char* d = &out.px[(static_cast<size_t>(y) * size + x) * 4];
            // Dividing by the summed alpha undoes the weighting. With k = 2, three opaque pixels
            // of value 200 and one clear one give colour 600 / 3 = 200 and alpha 255 * 3 / 4,
            // rounded to 191. A fully clear block has no weight, so it becomes black instead of
            // dividing by zero.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<unsigned char>(sum[3] > 0 ? std::lround(sum[c] / sum[3]) : 0);
            d[3] = static_cast<unsigned char>(std::lround(255.0 * sum[3] / (k * k)));
        }
    return out;
}

void figure(Engine& engine, const std::string& troop, Vec3 at, float yaw, const std::string& motion, float phase) {
    GameObject* o = engine.createObject(troop);
    o->transform().setPosition(at);
    o->transform().setRotation(Quat::euler(0.f, yaw, 0.f));
    auto* mr = o->addComponent<MeshRenderer>();
    mr->mesh = "troop/" + troop;
    auto* anim = o->addComponent<Animator>();
    anim->stateNames = {motion};
    // A length of 1 makes phase both the seconds advanced and the fraction of the motion.
    anim->stateLengths = {1.f};
    anim->stateLoops = {true};
    anim->advance(0.0);
    anim->advance(phase);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: clashfield-icongen OUT_FOLDER NAME\n");
        return 2;
    }
    const std::string out = argv[1], name = argv[2];
    GlWindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.width = o.height = 64;
    // The context has to exist before the renderer is created. Being declared earlier, the window
    // is also destroyed after it.
    auto window = GlWindow::create(o);
    if (!window) {
        std::fprintf(stderr, "clashfield-icongen: no OpenGL 3.3 context (set SDL_VIDEODRIVER=offscreen without a display)\n");
        return 1;
    }
    auto meshes = std::make_shared<MeshLibrary>();
    meshes->addPrimitives();
    models::addGameModels(*meshes);
    auto renderer = GlRenderer::create(meshes);
    if (!renderer) return 1;
    renderer->setShadowMapSize(2048);

    registerRenderComponents();
    registerAnimComponents();
    Engine engine;
    GameObject* ground = engine.createObject("Ground");
    // For a unit box centred on its origin, this offset and the 0.1 thickness put the top at y =
    // 0, where the figures stand.
    ground->transform().setPosition({0.f, -0.05f, 0.f});
    ground->transform().setLocalScale({12.f, 0.1f, 12.f});
    auto* grass = ground->addComponent<MeshRenderer>();
    grass->mesh = "box";
    grass->color = {0.42f, 0.66f, 0.30f, 1.f};
    // Nearly mirrored positions and opposite yaws turn the two towards each other; different
    // phases of the same motion keep the poses from matching.
    figure(engine, "FootKnight", {-0.7f, 0.f, 0.f}, 115.f, "strike", 0.42f);
    figure(engine, "DarkOrc", {0.75f, 0.f, 0.15f}, -115.f, "strike", 0.9f);

    GameObject* sun = engine.createObject("Sun");
    sun->transform().setRotation(Quat::euler(50.f, 30.f, 0.f));
    auto* light = sun->addComponent<Light>();
    light->skyColor = {0.26f, 0.50f, 0.88f, 1.f};
    light->horizonColor = {0.95f, 0.80f, 0.55f, 1.f};

    GameObject* camObject = engine.createObject("Main Camera");
    camObject->setTag("MainCamera");
    auto* camera = camObject->addComponent<Camera>();
    camera->fieldOfView = 30.f;
    // From 2.6 up and 6.8 back, a 14 degree downward tilt aims at a height of about 0.9 at z = 0
    // (2.6 - 6.8 * tan 14°), around the figures' middle.
    camObject->transform().setPosition({0.f, 2.6f, -6.8f});
    camObject->transform().setRotation(Quat::euler(14.f, 0.f, 0.f));
    // Matches the target's size, so the aspect ratio is 1 rather than that of the window.
    camera->setViewport(kRenderSize, kRenderSize);

    auto target = renderer->createTarget(kRenderSize, kRenderSize);
    if (!target) return 1;
    renderer->render(*camera, *target);
    const RgbImage picture = renderer->readPixels(*target);
    if (picture.empty()) return 1;
    const Rgba full = masked(picture);
    for (int size : kSizes) {
        const std::filesystem::path folder = std::filesystem::path(out) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        // The error code is not examined here; a folder that could not be made shows up as a
        // failed write below.
        std::filesystem::create_directories(folder, ec);
        const std::string path = (folder / (name + ".png")).string();
        // Each size is filtered from the full picture, not from the previous size, so rounding
        // does not build up. The first failure stops the run and leaves the sizes already written.
        if (!writeRgbaPng(path, shrink(full, size))) {
            std::fprintf(stderr, "clashfield-icongen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
