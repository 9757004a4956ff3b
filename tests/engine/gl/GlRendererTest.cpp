// The GL renderer on a real (software) context: what it draws lands where
// the camera says, targets of any size, instancing keeps draw calls flat,
// poses, transparency, shadows and the blur change the picture as they should.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/internal/Gl.h"
#include "tests/engine/gl/GlTestContext.h"

using namespace cf;

namespace {

// Renders small scenes with the GL renderer and judges the pictures by their pixels and the render
// statistics. The fixture builds an engine, a renderer and a tagged main camera; tests add boxes,
// lights and animated figures, shoot a picture, and look at the pixel where the camera projects a
// world point, or compare whole pictures. No engine frame is run, so animation moves only when a
// test advances it by hand. Statistics describe the latest render, so they must be read before the
// next one. A current GL context is needed, except by the final test, which checks its absence.
struct Rgb {
    int r, g, b;
    int brightness() const { return r + g + b; }
};

// Rows count from the top, and the three channels lie side by side from the offset. There is no
// bounds check here, so callers keep x and y inside the picture.
Rgb pixel(const RgbImage& img, int x, int yFromTop) {
    const auto o = img.offset(x, yFromTop);
    return {img.pixels[o], img.pixels[o + 1], img.pixels[o + 2]};
}

// Mean absolute difference per channel between two pictures of one size.
double difference(const RgbImage& a, const RgbImage& b) {
    // A size mismatch fails the test but does not stop it, so the loop below ends at the shorter
    // picture.
    EXPECT_EQ(a.pixels.size(), b.pixels.size());
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) sum += std::abs(a.pixels[i] - b.pixels[i]);
    return sum / static_cast<double>(a.pixels.size());
}

// Sum of the squared differences between horizontal neighbours: edges make it large.
double sharpness(const RgbImage& img) {
    // Squaring makes blur show: one step of 100 counts 10000, while the same step spread over two
    // pixels as 50 and 50 counts 5000. Pixels compare with their left neighbour, so columns start
    // at 1.
    double sum = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 1; x < img.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const double d = img.pixels[img.offset(x, y) + c] - img.pixels[img.offset(x - 1, y) + c];
                sum += d * d;
            }
    return sum;
}

// Takes a plain function pointer, so a matcher can be a free function or a lambda without
// captures.
int countPixels(const RgbImage& img, bool (*match)(Rgb)) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += match(pixel(img, x, y)) ? 1 : 0;
    return n;
}

// Red and blue must each be more than twice green plus 20. Unlit, the figures' colour is about
// (217, 38, 217), and 217 > 96 passes. Grey fails because its channels are equal, and the 20 keeps
// near-black pixels out.
bool magenta(Rgb p) { return p.r > 2 * p.g + 20 && p.b > 2 * p.g + 20; }

struct GlRendererTest : testing::Test {
    Engine engine;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    std::unique_ptr<GlRenderer> renderer;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        // The context check comes before anything else because creating the renderer needs a
        // current context.
        CF_REQUIRE_GL();
        Log::resetOnce();
        Log::addSink(log);
        registerRenderComponents();
        registerAnimComponents();
        renderer = GlRenderer::create();
        ASSERT_TRUE(renderer);
        cameraObject = engine.createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        camera = cameraObject->addComponent<Camera>();
        // From 9 up and 14 back, tilted down 32 degrees, the middle of the view meets the ground
        // near z = 0.4 (9 / tan 32° is about 14.4), so objects around the origin are in the
        // picture.
        cameraObject->transform().setPosition({0.f, 9.f, -14.f});
        cameraObject->transform().setRotation(Quat::euler(32.f, 0.f, 0.f));
    }
    void TearDown() override { Log::removeSink(log); }

    // Makes an object at once in the scene and returns its renderer, so a test can go on to change
    // flags such as transparent or castShadows. The engine owns both.
    MeshRenderer* thing(const std::string& name, const std::string& mesh, Vec3 pos, Vec3 size, Color color) {
        GameObject* o = engine.createObject(name);
        o->transform().setPosition(pos);
        o->transform().setLocalScale(size);
        auto* mr = o->addComponent<MeshRenderer>();
        mr->mesh = mesh;
        mr->color = color;
        return mr;
    }
    MeshRenderer* box(const std::string& name, Vec3 pos, Vec3 size, Color color) { return thing(name, "box", pos, size, color); }
    // The slab is 0.2 thick and centred at -0.1, which puts its top face at y = 0, the height the
    // tests use for ground points.
    void ground() { box("Ground", {0.f, -0.1f, 0.f}, {60.f, 0.2f, 60.f}, {0.45f, 0.7f, 0.35f, 1.f}); }
    Light* sun(Vec3 euler) {
        GameObject* o = engine.createObject("Sun");
        o->transform().setRotation(Quat::euler(euler));
        return o->addComponent<Light>();
    }
    RgbImage shoot(int w, int h) {
        // The viewport has to match the target, or the projection would not agree with whereSeen
        // for the same size.
        camera->setViewport(w, h);
        auto target = renderer->createTarget(w, h);
        EXPECT_TRUE(target);
        // A failed target has already failed the test; the empty picture only avoids dereferencing
        // null.
        if (!target) return {};
        renderer->render(*camera, *target);
        return renderer->readPixels(*target);
    }
    // The pixel (row from the top) where the camera sees `world` in a picture of `w` × `h`.
    std::pair<int, int> whereSeen(Vec3 world, int w, int h) const {
        // Changes the shared camera's viewport even though the method is const. Screen y counts
        // upwards, so it is flipped: in a picture 180 high, y = 60 becomes row 120. The result can
        // lie outside the picture when the point is out of view.
        camera->setViewport(w, h);
        const Vec3 s = camera->worldToScreenPoint(world);
        return {static_cast<int>(s.x), static_cast<int>(static_cast<float>(h) - s.y)};
    }
};

TEST_F(GlRendererTest, BoxesAppearWhereTheCameraProjectsThem) {
    ground();
    sun({50.f, 30.f, 0.f});
    struct Case {
        const char* name;
        Vec3 pos;
        Color color;
        bool (*isIt)(Rgb);
    };
    // Each matcher asks which channel dominates instead of naming an exact colour, because light
    // and shading change the brightness of a face.
    const Case cases[] = {
        {"Red", {-4.f, 0.75f, 1.f}, {0.9f, 0.1f, 0.1f, 1.f}, [](Rgb p) { return p.r > p.g + 60 && p.r > p.b + 60; }},
        {"Blue", {4.f, 0.75f, 3.f}, {0.1f, 0.2f, 0.95f, 1.f}, [](Rgb p) { return p.b > p.r + 60 && p.b > p.g + 40; }},
        {"Yellow", {0.f, 0.75f, 8.f}, {0.95f, 0.85f, 0.1f, 1.f}, [](Rgb p) { return p.r > p.b + 80 && p.g > p.b + 80; }},
    };
    for (const Case& c : cases) box(c.name, c.pos, {1.5f, 1.5f, 1.5f}, c.color);
    const int w = 320, h = 180;
    const RgbImage img = shoot(w, h);
    test::keepPicture("boxes", img);
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    for (const Case& c : cases) {
        // The middle of the face turned to the camera.
        auto [x, y] = whereSeen(c.pos + Vec3{0.f, 0.f, -0.75f}, w, h);
        // Checked before the pixel is read, since pixel() would index outside the picture.
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << c.name;
        const Rgb p = pixel(img, x, y);
        EXPECT_TRUE(c.isIt(p)) << c.name << " box at " << x << "," << y << " shows " << p.r << "," << p.g << "," << p.b;
    }
    // Sky at the top, ground at the bottom: the picture is not upside down.
    const Rgb top = pixel(img, w / 2, 0), bottom = pixel(img, w / 2, h - 1);
    EXPECT_GT(top.b, top.r) << "sky is blue";
    EXPECT_GT(bottom.g, bottom.b) << "meadow is green";
    const RenderStats& s = renderer->lastStats();
    // The ground and the three boxes.
    EXPECT_EQ(s.instances, 4);
    EXPECT_GT(s.shadowCasters, 0);
}

TEST_F(GlRendererTest, TargetsOfAnySizeWithinTheLimits) {
    ground();
    struct Size {
        int w, h;
    };
    // Odd sizes test the readback as well: a row 17 pixels wide is 51 bytes, which OpenGL's
    // default 4-byte row alignment would pad to 52. The size check below demands rows without
    // padding.
    for (Size s : {Size{1, 1}, Size{17, 31}, Size{333, 1}, Size{2, 719}}) {
        auto t = renderer->createTarget(s.w, s.h);
        ASSERT_TRUE(t) << s.w << "x" << s.h;
        EXPECT_EQ(t->width(), s.w);
        EXPECT_EQ(t->height(), s.h);
        renderer->render(*camera, *t);
        const RgbImage img = renderer->readPixels(*t);
        EXPECT_EQ(img.width, s.w);
        EXPECT_EQ(img.height, s.h);
        EXPECT_EQ(img.pixels.size(), static_cast<std::size_t>(s.w) * s.h * 3);
        EXPECT_GT(pixel(img, 0, 0).brightness(), 0) << s.w << "x" << s.h << " was drawn";
    }
    // Zero, negative and one past the limit must each give no target.
    for (Size s : {Size{0, 10}, Size{10, 0}, Size{-3, 5}, Size{Renderer::kMaxTargetSize + 1, 8}}) {
        // Cleared for each size, so the single line expected below belongs to this refusal.
        log->clear();
        EXPECT_FALSE(renderer->createTarget(s.w, s.h)) << s.w << "x" << s.h;
        ASSERT_EQ(log->lines().size(), 1u);
        EXPECT_NE(log->lines()[0].find("no render target of " + std::to_string(s.w) + "x" + std::to_string(s.h)),
                  std::string::npos);
    }
}

TEST_F(GlRendererTest, DrawCallsStayFlatInTheNumberOfUnits) {
    ground();
    sun({50.f, 30.f, 0.f});
    const char* states[] = {"idle", "walk", "atk1", "death1"};
    // Kept across both addUnits calls, so the second batch carries on from the eleventh place
    // instead of standing on the first ten.
    int made = 0;
    auto addUnits = [&](int n) {
        for (int i = 0; i < n; ++i, ++made) {
            // Rows of 40, half a unit apart: unit 0 stands at x = -10, unit 39 at 9.5, and unit 40
            // starts the next row. A thousand units fill 25 rows, up to z = 12.
            auto* mr = box("Unit", {static_cast<float>(made % 40) * 0.5f - 10.f, 0.5f, static_cast<float>(made / 40) * 0.5f},
                           {0.3f, 1.f, 0.3f}, {0.8f, 0.2f, 0.2f, 1.f});
            auto* a = mr->gameObject().addComponent<Animator>();
            a->stateNames = {"idle", "walk", "atk1", "death1"};
            a->stateLengths = {1.f, 1.f, 1.f, 1.f};
            a->stateLoops = {true, true, false, false};
            // Neighbours play different states, so units in different poses have to share draw
            // calls too.
            a->play(states[made % 4]);
        }
    };
    addUnits(10);
    shoot(160, 90);
    // Copied, because the next shot replaces the renderer's statistics.
    const RenderStats few = renderer->lastStats();
    addUnits(990);
    shoot(160, 90);
    const RenderStats many = renderer->lastStats();
    // Culled units are added back, so the sum is what the scene holds whatever the camera sees:
    // ten units and the ground here, a thousand and the ground below.
    EXPECT_EQ(few.instances + few.culled, 11);
    EXPECT_EQ(many.instances + many.culled, 1001);
    // A hundred times the units for the same number of draw calls is possible only if units are
    // drawn in batches.
    EXPECT_EQ(many.drawCalls, few.drawCalls);
    EXPECT_LE(many.drawCalls, 10);
}

TEST_F(GlRendererTest, PosesMoveTheUnitsParts) {
    ground();
    sun({50.f, 30.f, 0.f});
    // A unit of boxes: a torso with a right arm that turns about its shoulder.
    Mesh unit;
    const Color c{0.85f, 0.15f, 0.85f, 1.f};
    // A box 1.6 tall centred at 0.8 stands with its foot on the ground.
    unit.append(MeshLibrary::box({0.8f, 1.6f, 0.5f}, c), Mat4::translation({0.f, 0.8f, 0.f}));
    // The arm reaches from y = 0.4 to 1.6. Its pivot, set below at 1.5, is close to its upper end,
    // so the arm swings from the shoulder and not about its middle.
    unit.append(MeshLibrary::box({0.3f, 1.2f, 0.3f}, c), Mat4::translation({0.6f, 1.0f, 0.f}), {},
                static_cast<int>(MeshPart::RightArm));
    unit.pivots[static_cast<int>(MeshPart::Body)] = {0.f, 0.8f, 0.f};
    unit.pivots[static_cast<int>(MeshPart::RightArm)] = {0.6f, 1.5f, 0.f};
    auto library = std::make_shared<MeshLibrary>();
    // This library replaces the one the renderer had, and the ground still needs the box
    // primitive.
    library->addPrimitives();
    ASSERT_TRUE(library->add("unit", unit));
    renderer->setMeshes(library);
    cameraObject->transform().setPosition({0.f, 2.5f, -6.f});
    cameraObject->transform().setRotation(Quat::euler(10.f, 0.f, 0.f));
    auto* mr = thing("Unit", "unit", {0.f, 0.f, 0.f}, Vec3::one(), {});
    auto* a = mr->gameObject().addComponent<Animator>();
    a->stateNames = {"idle", "walk", "atk1", "atk2", "atkm1", "atkm2", "death1"};
    // Names, lengths and loops are parallel lists, so there must be seven of each. With every
    // length 1 s, the times used below are also fractions of the state.
    a->stateLengths = std::vector<float>(7, 1.f);
    a->stateLoops = {true, true, false, false, false, false, false};

    // The trigger comes before the advance, so that the time given is spent in the new state. The
    // picture is taken straight afterwards, with no frame to move the pose on.
    auto poseAt = [&](const char* state, double t) {
        a->setTrigger(state);
        a->advance(t);
        return shoot(200, 150);
    };
    const RgbImage idle = poseAt("idle", 0.0);
    const int standing = countPixels(idle, magenta);
    // A floor on the standing figure's size gives weight to the last check, which wants under a
    // tenth of it left.
    ASSERT_GT(standing, 500);
    struct Case {
        const char* state;
        double t;
    };
    for (Case k : {Case{"walk", 0.25}, Case{"atk1", 0.45}, Case{"atk2", 0.5}, Case{"atkm1", 0.6}, Case{"atkm2", 0.5}}) {
        const RgbImage posed = poseAt(k.state, k.t);
        test::keepPicture(std::string("pose_") + k.state, posed);
        // The mean runs over the whole picture, mostly unchanged ground and sky. At 200 x 150 with
        // three channels, 0.3 amounts to a total change of 27000.
        EXPECT_GT(difference(idle, posed), 0.3) << k.state << " moves the unit";
    }
    // Fallen and sunk into the ground by the end of the death.
    const RgbImage dead = poseAt("death1", 0.999);
    EXPECT_LT(countPixels(dead, magenta), standing / 10);
}

// Figures far off are sprites: each drawn where its mesh would be, about as large and in
// its colours; the same figure falling, or near, stays a mesh.
TEST_F(GlRendererTest, FarFiguresAreSpritesWhereTheirMeshesWouldBe) {
    ground();
    sun({50.f, 30.f, 0.f});
    // A figure of posable parts, with triangles enough to be given coarser levels.
    Mesh figure;
    const Color c{0.85f, 0.15f, 0.85f, 1.f};
    figure.append(MeshLibrary::sphere(0.35f, 12, 8, c), Mat4::translation({0.f, 1.f, 0.f}), {}, static_cast<int>(MeshPart::Body));
    figure.append(MeshLibrary::box({0.3f, 0.3f, 0.3f}, c), Mat4::translation({0.f, 1.55f, 0.f}), {}, static_cast<int>(MeshPart::Head));
    figure.append(MeshLibrary::box({0.2f, 0.8f, 0.2f}, c), Mat4::translation({0.45f, 1.f, 0.f}), {}, static_cast<int>(MeshPart::RightArm));
    figure.append(MeshLibrary::box({0.2f, 0.8f, 0.2f}, c), Mat4::translation({-0.45f, 1.f, 0.f}), {}, static_cast<int>(MeshPart::LeftArm));
    figure.append(MeshLibrary::box({0.2f, 0.7f, 0.2f}, c), Mat4::translation({0.15f, 0.35f, 0.f}), {}, static_cast<int>(MeshPart::RightLeg));
    figure.append(MeshLibrary::box({0.2f, 0.7f, 0.2f}, c), Mat4::translation({-0.15f, 0.35f, 0.f}), {}, static_cast<int>(MeshPart::LeftLeg));
    auto library = std::make_shared<MeshLibrary>();
    // The ground is drawn from this library as well, so it needs the primitives beside the figure.
    library->addPrimitives();
    ASSERT_TRUE(library->add("figure", figure));
    renderer->setMeshes(library);
    // A rank some 40 m off, turned every way.
    std::vector<Animator*> animators;
    // Six figures from x = -7.5 to 7.5, each turned 60 degrees further than the last, so the
    // sprites are tried from several sides in one picture.
    for (int i = 0; i < 6; ++i) {
        auto* mr = thing("Figure", "figure", {-7.5f + 3.f * static_cast<float>(i), 0.f, 25.f}, Vec3::one(), {});
        mr->gameObject().transform().setRotation(Quat::euler(0.f, 60.f * static_cast<float>(i), 0.f));
        auto* a = mr->gameObject().addComponent<Animator>();
        a->stateNames = {"idle", "death1"};
        a->stateLengths = {1.f, 1.f};
        a->stateLoops = {true, false};
        animators.push_back(a);
    }
    const int w = 320, h = 180;
    // Gives the number of magenta pixels and their mean column and row. With none found the means
    // are 0, which avoids dividing by zero.
    auto centroid = [](const RgbImage& img) {
        double x = 0, y = 0, n = 0;
        for (int py = 0; py < img.height; ++py)
            for (int px = 0; px < img.width; ++px)
                if (magenta(pixel(img, px, py))) x += px, y += py, n += 1;
        return std::tuple(n, n > 0 ? x / n : 0.0, n > 0 ? y / n : 0.0);
    };
    // The same scene is shot both ways, and the mesh picture is the reference for the sprite
    // picture.
    renderer->setFarSprites(false);
    const RgbImage meshes = shoot(w, h);
    EXPECT_EQ(renderer->lastStats().sprites, 0);
    renderer->setFarSprites(true);
    const RgbImage sprites = shoot(w, h);
    test::keepPicture("far_sprites", sprites);
    EXPECT_EQ(renderer->lastStats().sprites, 6);

    const auto [meshPixels, meshX, meshY] = centroid(meshes);
    const auto [spritePixels, spriteX, spriteY] = centroid(sprites);
    // Enough pixels for the ratios below to mean something.
    ASSERT_GT(meshPixels, 60.0);
    // The sprites may differ in area, since a few edge pixels weigh heavily at this distance:
    // against 100 mesh pixels, 61 to 159 would pass. Their centre is held more tightly, to within
    // two pixels.
    EXPECT_GT(spritePixels, 0.6 * meshPixels);
    EXPECT_LT(spritePixels, 1.6 * meshPixels);
    EXPECT_NEAR(spriteX, meshX, 2.0);
    EXPECT_NEAR(spriteY, meshY, 2.0);
    // Falling, a figure is its mesh again.
    for (Animator* a : animators) {
        a->setTrigger("death1");
        // Halfway through the death the figures are as far away as before, so only the state can
        // have turned the sprites off.
        a->advance(0.5);
    }
    shoot(w, h);
    EXPECT_EQ(renderer->lastStats().sprites, 0);
    // Near, too: a sprite is never drawn larger than its picture.
    for (Animator* a : animators) {
        // Back to idle, so that the camera's distance is the only thing left that can rule sprites
        // out.
        a->setTrigger("idle");
        a->advance(0.1);
    }
    // Five units in front of the rank instead of 39.
    cameraObject->transform().setPosition({0.f, 3.f, 20.f});
    cameraObject->transform().setRotation(Quat::euler(10.f, 0.f, 0.f));
    shoot(w, h);
    EXPECT_EQ(renderer->lastStats().sprites, 0);
}

TEST_F(GlRendererTest, TransparentMeshesBlendOverOpaqueOnes) {
    ground();
    sun({50.f, 30.f, 0.f});
    box("Blue", {0.f, 1.f, 2.f}, {2.f, 2.f, 2.f}, {0.1f, 0.2f, 0.9f, 1.f});
    const int w = 200, h = 120;
    // The blue box is 2 deep around z = 2, so this point is the middle of the face nearest the
    // camera. Its colour is taken before the glass exists.
    auto [x, y] = whereSeen({0.f, 1.f, 1.f}, w, h);
    const Rgb plain = pixel(shoot(w, h), x, y);

    // The sphere stands between camera and box: the line of sight to the chosen pixel passes about
    // 0.47 from its centre.
    auto* glass = thing("Glass", "sphere", {0.f, 1.f, 0.f}, {1.5f, 1.5f, 1.5f}, {1.f, 1.f, 1.f, 1.f});
    glass->transparent = true;
    glass->alpha = 0.5f;
    glass->emissive = 1.f;
    const Rgb veiled = pixel(shoot(w, h), x, y);
    EXPECT_GT(veiled.r, plain.r + 40) << "half-white over blue";
    EXPECT_GT(veiled.b, veiled.r) << "the blue box still shows through";

    glass->additive = true;
    // Only red is left to add, so green and blue at this pixel should stay as they were without
    // the sphere.
    glass->color = {0.6f, 0.f, 0.f, 1.f};
    const RgbImage lit = shoot(w, h);
    test::keepPicture("additive", lit);
    const Rgb glow = pixel(lit, x, y);
    EXPECT_GT(glow.r, plain.r + 60) << "additive red adds light";
    EXPECT_NEAR(glow.b, plain.b, 12) << "and takes none away";
}

TEST_F(GlRendererTest, TheSunCastsShadowsOnTheGround) {
    ground();
    // A tall pole and a sun 45 degrees up in the west: the shadow falls towards +x.
    box("Pole", {0.f, 2.f, 2.f}, {0.6f, 4.f, 0.6f}, {0.8f, 0.8f, 0.8f, 1.f});
    // Yaw 90 points the light along +x and pitch 45 tilts it down, so the pole, 4 high, throws a
    // shadow 4 long, from x = 0 to 4. The sample at x = 2.5 lies inside it; the one at -2.5, on
    // the other side, is in the sun.
    Light* light = sun({45.f, 90.f, 0.f});
    const int w = 320, h = 180;
    auto [sx, sy] = whereSeen({2.5f, 0.f, 2.f}, w, h);
    auto [lx, ly] = whereSeen({-2.5f, 0.f, 2.f}, w, h);
    const RgbImage withShadows = shoot(w, h);
    test::keepPicture("shadow", withShadows);
    const Rgb shaded = pixel(withShadows, sx, sy), lit = pixel(withShadows, lx, ly);
    EXPECT_LT(shaded.brightness(), lit.brightness() * 0.8) << "ground in the pole's shadow is darker";
    light->shadows = false;
    const RgbImage without = shoot(w, h);
    // The limit of 6 is on the sum of the three channels, about 2 for each.
    EXPECT_NEAR(pixel(without, sx, sy).brightness(), pixel(without, lx, ly).brightness(), 6);
    // Without shadows the flat ground is lit a vertex at a time: the sunlit ground looks as
    // it did lit a pixel at a time.
    const Rgb litWithout = pixel(without, lx, ly);
    EXPECT_NEAR(litWithout.r, lit.r, 2);
    EXPECT_NEAR(litWithout.g, lit.g, 2);
    EXPECT_NEAR(litWithout.b, lit.b, 2);
    // The player's "shadows off" wins over the scene's sun, and skips the shadow pass.
    light->shadows = true;
    renderer->setShadows(false);
    const RgbImage switchedOff = shoot(w, h);
    EXPECT_EQ(renderer->lastStats().shadowCasters, 0);
    // Exactly equal, not merely close: the player's switch and the light's own flag must lead to
    // the same picture.
    EXPECT_EQ(difference(switchedOff, without), 0.0);
    renderer->setShadows(true);
    // Switching back on has to bring the shadow back, so the setting leaves nothing behind.
    EXPECT_GT(difference(shoot(w, h), without), 0.0);
}

TEST_F(GlRendererTest, ShadowsFallOnALargeGroundDrawnInChunks) {
    // A terrain big enough to be drawn chunk by chunk, a pole on it and a sun in the west:
    // the chunk the shadow falls on is drawn with the shadow lookup, the rest without, and
    // the picture is the one shadows give.
    std::vector<float> flat(61 * 61, 0.f);
    auto library = std::make_shared<MeshLibrary>();
    library->addPrimitives();
    // All heights are zero, so brightness differences on the ground cannot come from slopes.
    ASSERT_TRUE(library->add("terrain", MeshLibrary::heightfield(flat, 61, 61, 2.f)));
    renderer->setMeshes(library);
    // With the ground casting nothing, the pole is the only caster.
    thing("Ground", "terrain", {0.f, 0.f, 0.f}, Vec3::one(), {0.45f, 0.7f, 0.35f, 1.f})->castShadows = false;
    box("Pole", {0.f, 2.f, 2.f}, {0.6f, 4.f, 0.6f}, {0.8f, 0.8f, 0.8f, 1.f});
    Light* light = sun({45.f, 90.f, 0.f});
    const int w = 320, h = 180;
    auto [sx, sy] = whereSeen({2.5f, 0.f, 2.f}, w, h);
    auto [lx, ly] = whereSeen({-2.5f, 0.f, 2.f}, w, h);
    // Well to the west of the pole and 18 units beyond it, far outside a shadow that runs from x =
    // 0 to 4.
    auto [fx, fy] = whereSeen({-14.f, 0.f, 20.f}, w, h);
    const RgbImage withShadows = shoot(w, h);
    test::keepPicture("chunked-shadow", withShadows);
    // The scene holds only the ground and the pole.
    EXPECT_GT(renderer->lastStats().drawCalls, 4) << "the ground goes in more than one draw";
    const Rgb shaded = pixel(withShadows, sx, sy), lit = pixel(withShadows, lx, ly);
    EXPECT_LT(shaded.brightness(), lit.brightness() * 0.8) << "ground in the pole's shadow is darker";
    light->shadows = false;
    const RgbImage without = shoot(w, h);
    // Far from the pole the ground looks the same with shadows and without.
    EXPECT_NEAR(pixel(withShadows, fx, fy).brightness(), pixel(without, fx, fy).brightness(), 3);
    EXPECT_LT(pixel(without, sx, sy).brightness(), pixel(without, lx, ly).brightness() + 12) << "the shadow was the pole's";
}

TEST_F(GlRendererTest, TheDetailDistanceKeepsFullMeshesFurtherOut) {
    // A row of poles running away from the camera: a longer detail distance draws more of
    // them at the full mesh, a shorter one fewer.
    for (int i = 0; i < 24; ++i)
        thing("Pole" + std::to_string(i), "sphere", {0.f, 1.f, 4.f + 6.f * float(i)}, {1.f, 1.f, 1.f}, {0.8f, 0.8f, 0.8f, 1.f});
    // Sets the distance factor, renders, and returns how many instances were drawn at level 0, the
    // full mesh. The spheres stand from z = 4 to z = 142, so the change of level falls somewhere
    // along the row.
    auto fullLevel = [&](float distance) {
        renderer->setLodDistance(distance);
        shoot(1280, 720);
        return renderer->lastStats().levelInstances[0];
    };
    const int normal = fullLevel(1.f);
    EXPECT_GT(fullLevel(4.f), normal);
    EXPECT_LT(fullLevel(0.25f), normal);
    EXPECT_EQ(fullLevel(std::nanf("")), normal) << "NaN reads as the normal distance";
}

TEST_F(GlRendererTest, BlurChangesThePictureAndOffRestoresIt) {
    ground();
    sun({50.f, 30.f, 0.f});
    for (int i = 0; i < 5; ++i)
        box("Box", {static_cast<float>(i) * 2.f - 4.f, 0.5f, 2.f}, Vec3::one(), {0.9f, 0.2f * i, 0.1f, 1.f});
    const RgbImage sharp = shoot(256, 144);
    // Adding the component to the camera's object is enough to turn the blur on for the next shot.
    auto* blur = cameraObject->addComponent<BlurEffect>();
    const RgbImage blurred = shoot(256, 144);
    test::keepPicture("blurred", blurred);
    EXPECT_GT(difference(sharp, blurred), 1.0);
    // The difference above shows only that something changed; losing over 70 percent of the edge
    // energy shows that it was smoothing.
    EXPECT_LT(sharpness(blurred), sharpness(sharp) * 0.3);
    blur->setEnabled(false);
    // Compared byte for byte, so a disabled effect may leave no trace, and the same scene must
    // render the same way twice.
    EXPECT_EQ(shoot(256, 144).pixels, sharp.pixels);
}

TEST_F(GlRendererTest, UnknownMeshIsLoggedOnceAndSkipped) {
    ground();
    thing("Ghost", "nosuchmesh", {0.f, 1.f, 0.f}, Vec3::one(), {});
    shoot(64, 64);
    // The second shot meets the same unknown mesh, and the count below shows that it adds no
    // second line.
    shoot(64, 64);
    EXPECT_EQ(log->count("GlRenderer: MeshRenderer on 'Ghost' names mesh 'nosuchmesh', which the mesh library does not "
                         "have; it is not drawn"),
              1);
    // Only the ground is counted; the ghost is left out of the statistics too.
    EXPECT_EQ(renderer->lastStats().instances, 1);
}

// The window's pipeline: a picture collected on the engine's thread is drawn later on the GL
// thread as the camera saw it then, whatever the engine did since; one never collected draws nothing.
TEST_F(GlRendererTest, ACollectedPictureDrawsWhatTheCameraSawWhenCollected) {
    ground();
    MeshRenderer* cube = box("Cube", {0.f, 1.f, 0.f}, {2.f, 2.f, 2.f}, {0.9f, 0.1f, 0.9f, 1.f});
    const RgbImage before = shoot(64, 64);
    ASSERT_GT(countPixels(before, magenta), 20);

    ScenePicture picture;
    EXPECT_TRUE(picture.empty());
    // A new thread has no GL context, so collecting has to work without one. Joining before the
    // scene changes keeps the two threads from touching it at once.
    std::thread([&] { GlRenderer::collect(*camera, picture); }).join();
    EXPECT_FALSE(picture.empty());
    // Both place and colour change, so a picture that still referred to the live scene would be
    // caught. The shot below confirms that no magenta is left in it.
    cube->gameObject().transform().setPosition({40.f, 1.f, 0.f});
    cube->color = {0.1f, 0.9f, 0.1f, 1.f};
    const RgbImage after = shoot(64, 64);
    EXPECT_EQ(countPixels(after, magenta), 0);

    // Reads the window's framebuffer, number 0, into the same layout as readPixels. OpenGL returns
    // the bottom row first, so row y goes to 63 - y, and the alpha byte of each pixel is dropped.
    auto screen = [] {
        std::vector<std::uint8_t> rgba(64 * 64 * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        RgbImage img(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                for (int c = 0; c < 3; ++c)
                    img.pixels[img.offset(x, 63 - y) + c] = rgba[(static_cast<std::size_t>(y) * 64 + x) * 4 + c];
        return img;
    };
    // No camera is passed: the view has to come from the picture itself.
    renderer->drawToScreen(picture, 64, 64);
    EXPECT_EQ(renderer->lastStats().instances, 2);
    EXPECT_LT(difference(screen(), before), 2.0);

    // A cleared picture is like one never collected, and drawing it must issue no draw calls.
    picture.clear();
    renderer->drawToScreen(picture, 64, 64);
    EXPECT_EQ(renderer->lastStats().drawCalls, 0);
}

TEST(GlRendererContextTest, WithoutAContextThereIsNoRendererAndOneLogLine) {
    auto log = std::make_shared<CaptureSink>();
    Log::addSink(log);
    // Starts as true, so only a null result from the thread can make the check below pass.
    bool made = true;
    // GL contexts are current per thread: a new thread has none.
    std::thread([&] { made = GlRenderer::create() != nullptr; }).join();
    Log::removeSink(log);
    EXPECT_FALSE(made);
    EXPECT_TRUE(log->contains("GlRenderer: cannot draw with OpenGL (no current OpenGL context)"));
}

}  // namespace
