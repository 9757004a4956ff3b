// Camera rays and screen points agree with each other and with the view and
// projection matrices the renderer draws with.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Engine.h"

using namespace cf;

namespace {

// The caller's text is attached to each component, so a failure names the vector that was off.
void expectNear(Vec3 a, Vec3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct CameraTest : testing::Test {
    Engine engine;
    GameObject* object = nullptr;
    Camera* camera = nullptr;
    void SetUp() override {
        // The bad-lens test counts exactly one line, so a once-only message used up by an earlier
        // test must be allowed to appear again.
        Log::resetOnce();
        registerRenderComponents();
        // The bad-lens test looks for this name in the log line.
        object = engine.createObject("cam");
        camera = object->addComponent<Camera>();
    }
    // Ground plane y = 0 along `ray`; the ray must point down.
    static Vec3 hitGround(const Ray& ray) {
        EXPECT_LT(ray.direction.y, 0.f);
        // Solves origin.y + t * direction.y = 0 for t. From a height of 17 with direction.y =
        // -0.5, t is 34. A level ray would divide by zero, hence the check above.
        return ray.pointAt(-ray.origin.y / ray.direction.y);
    }
};

TEST_F(CameraTest, CentreRayIsForward) {
    object->transform().setPosition({3, 17, -8});
    object->transform().setRotation(Quat::euler(50, 30, 0));
    // The centre of a 1280 x 720 viewport. No viewport is set here, so the test relies on that
    // being the camera's default size.
    const Ray r = camera->screenPointToRay({640, 360});
    expectNear(r.direction, object->transform().forward(), 1e-5f, "direction");
    // The ray starts on the near plane, 0.3 in front of the camera by default, not at the camera's
    // own position.
    expectNear(r.origin, object->transform().position() + object->transform().forward() * 0.3f, 1e-4f, "origin on near plane");
}

TEST_F(CameraTest, ScreenAxesFollowTheCamera) {
    // Bottom-left origin, y up: a higher pixel looks higher, a pixel to the right looks right.
    object->transform().setRotation(Quat::euler(0, 90, 0));  // looking along +x, right is -z
    const Ray top = camera->screenPointToRay({640, 700});
    const Ray right = camera->screenPointToRay({1270, 360});
    EXPECT_GT(top.direction.y, 0.1f);
    // The pixel is right of centre, and at this yaw right is -z, so the sign must be negative.
    EXPECT_LT(right.direction.z, -0.1f);
    // The top edge is half the vertical field of view above forward.
    const Ray edge = camera->screenPointToRay({640, 720});
    // Forward is +x at this yaw, so the dot product with Vec3::right() is the cosine of the angle
    // to forward. The 30 degrees are half of a default vertical field of view of 60.
    EXPECT_NEAR(std::acos(dot(edge.direction, Vec3::right())) * kRadToDeg, 30.f, 1e-3f);
}

TEST_F(CameraTest, CornerRayRoundTripsThroughTheGround) {
    struct Case {
        int width, height;
        Vec3 position;
        Vec3 euler;
    };
    // Landscape, portrait and rolled views: a width and height swapped in the aspect ratio, or a
    // roll left out of one direction of the mapping, would break the round trip.
    const Case cases[] = {
        {1280, 720, {0, 17, -20}, {45, 0, 0}},
        {640, 960, {5, 10, 3}, {60, -35, 0}},
        {1920, 1080, {-12, 25, 8}, {70, 120, 15}},  // rolled as well as tilted
    };
    for (const Case& c : cases) {
        camera->setViewport(c.width, c.height);
        object->transform().setPosition(c.position);
        object->transform().setRotation(Quat::euler(c.euler));
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        // With y up these are the bottom-left and bottom-right corners, a point low on the left,
        // and the centre. The rays have to point down, as hitGround needs.
        for (Vec2 px : {Vec2{0, 0}, Vec2{w, 0}, Vec2{0.25f * w, 0.1f * h}, Vec2{w / 2, h / 2}}) {
            const Ray ray = camera->screenPointToRay(px);
            const Vec3 ground = hitGround(ray);
            // The ground point lies on the pixel's ray, so projecting it must give the same pixel
            // again, here to within a hundredth of a pixel.
            const Vec3 back = camera->worldToScreenPoint(ground);
            EXPECT_NEAR(back.x, px.x, 1e-2f) << c.width << "x" << c.height << " pixel " << px.x << "," << px.y;
            EXPECT_NEAR(back.y, px.y, 1e-2f) << c.width << "x" << c.height << " pixel " << px.x << "," << px.y;
            // z is depth along the view direction from the camera's position.
            const Vec3 fromEye = ground - c.position;
            EXPECT_NEAR(back.z, dot(fromEye, object->transform().forward()), 1e-3f);
        }
    }
}

TEST_F(CameraTest, ProjectionMapsClipPlanesToGlDepthRange) {
    object->transform().setPosition({1, 2, 3});
    object->transform().setRotation(Quat::euler(20, 40, 0));
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 200.f;
    const Mat4 vp = camera->projectionMatrix() * camera->viewMatrix();
    const Transform& t = object->transform();
    // Points straight ahead at the near and far distances must land on -1 and +1 after the divide
    // by w.
    for (auto [depth, ndcZ] : {std::pair{0.5f, -1.f}, std::pair{200.f, 1.f}}) {
        const Vec4 clip = vp * Vec4(t.position() + t.forward() * depth, 1.f);
        // Clip w carries the view depth, which is what makes the divide shrink distant things.
        EXPECT_NEAR(clip.w, depth, 1e-3f);
        EXPECT_NEAR(clip.z / clip.w, ndcZ, 1e-4f);
        EXPECT_NEAR(clip.x / clip.w, 0.f, 1e-5f);
    }
    // Right of the camera is +x in NDC and up is +y: no axis is mirrored.
    const Vec4 r = vp * Vec4(t.position() + t.forward() * 10.f + t.right(), 1.f);
    const Vec4 u = vp * Vec4(t.position() + t.forward() * 10.f + t.up(), 1.f);
    EXPECT_GT(r.x / r.w, 0.f);
    EXPECT_GT(u.y / u.w, 0.f);
}

TEST_F(CameraTest, BadLensLogsOnceAndStaysFinite) {
    auto sink = std::make_shared<CaptureSink>();
    Log::addSink(sink);
    // Three bad settings at once, and a height of 0 leaves no finite aspect ratio. Together with
    // the three calls below they must still produce a single log line.
    camera->fieldOfView = 0.f;
    camera->nearClipPlane = -1.f;
    camera->pixelHeight = 0;
    for (int i = 0; i < 3; ++i) {
        const Ray r = camera->screenPointToRay({10, 10});
        EXPECT_TRUE(std::isfinite(r.direction.x) && std::isfinite(r.direction.y) && std::isfinite(r.direction.z));
    }
    Log::removeSink(sink);
    ASSERT_EQ(sink->lines().size(), 1u);
    EXPECT_NE(sink->lines()[0].find("Camera on 'cam'"), std::string::npos);
}

TEST_F(CameraTest, MainIsFirstEnabledTaggedCamera) {
    // The camera exists and is enabled, but without the MainCamera tag it doesn't count.
    EXPECT_EQ(Camera::main(engine), nullptr);  // not tagged
    GameObject* second = engine.createObject("second");
    auto* secondCam = second->addComponent<Camera>();
    // The later object is tagged first, so the result below shows that creation order decides, not
    // the order of tagging.
    second->setTag("MainCamera");
    object->setTag("MainCamera");
    EXPECT_EQ(Camera::main(engine), camera);  // creation order
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(engine), secondCam);
    // Its camera component is still enabled; an inactive object is enough to rule it out.
    second->setActive(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
}

TEST(NullRenderer, ReadsBackBlankImageOfTargetSize) {
    NullRenderer renderer;
    auto target = renderer.createTarget(37, 21);
    // The target is dereferenced next, so a null one has to end the test here.
    ASSERT_TRUE(target);
    RgbImage img = renderer.readPixels(*target);
    EXPECT_EQ(img.width, 37);
    EXPECT_EQ(img.height, 21);
    // Three bytes a pixel with rows packed tightly: 37 * 21 * 3 = 2331. A row is 111 bytes, so
    // padding rows to a multiple of four would change the total.
    EXPECT_EQ(img.pixels.size(), 37u * 21u * 3u);
    EXPECT_EQ(std::count(img.pixels.begin(), img.pixels.end(), 0), static_cast<long>(img.pixels.size()));
    // A zero side, or one side a single pixel over the limit, gives null instead of a target.
    EXPECT_EQ(renderer.createTarget(0, 10), nullptr);
    EXPECT_EQ(renderer.createTarget(10, Renderer::kMaxTargetSize + 1), nullptr);
}

}  // namespace
