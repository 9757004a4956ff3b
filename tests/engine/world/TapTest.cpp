// The script's `tap X Z` reaches the world through the same road as a player's
// tap: a screen point, the main camera's ray, a raycast that returns the tag.
#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/script/Script.h"
#include "engine/ui/UiSystem.h"

using namespace cf;

namespace {

// Records where a press's camera ray meets the field, as troop placement does.
class TapProbe : public Component {
    CF_COMPONENT(TapProbe)
public:
    // Parallel lists: the same index in hits and tags belongs to one press.
    std::vector<Vec3> hits;
    std::vector<std::string> tags;
    void update() override {
        Input& in = InputSystem::install(engine()).input();
        // Only the frame in which the press begins counts, so a pointer held over several frames
        // adds one hit.
        if (!in.pointerPressedThisFrame()) return;
        // A press that lands on the UI never reaches the field.
        if (auto* ui = UiSystem::find(engine()); ui && ui->isPointerOverUi()) return;
        Ray ray = Camera::main(engine())->screenPointToRay(in.pointerPosition());
        if (auto hit = PhysicsSystem::install(engine()).raycast(ray, 1000.f)) {
            hits.push_back(hit->point);
            tags.push_back(hit->tag);
        }
    }
};

TEST(Tap, WorldPointThroughTheMainCamerasRay) {
    registerAllComponents();
    Engine engine;
    installSystems(engine);
    auto log = std::make_shared<CaptureSink>();
    ScriptRunner runner(engine, log);
    addScriptCommands(runner);

    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    // Height 30 with a 45-degree downward pitch puts the whole tapped field, z -10 to 20, in front
    // of the camera.
    cam->transform().setPosition({0, 30, -35});
    cam->transform().setEulerAngles({45, 0, 0});
    cam->addComponent<Camera>();
    auto box = [&](const char* name, const char* tag, Vec3 pos, Vec3 size) {
        GameObject* o = engine.createObject(name);
        o->setTag(tag);
        o->transform().setPosition(pos);
        o->transform().setLocalScale(size);
        o->addComponent<Collider>();
    };
    // Centre -0.5 and height 1 put the top face at y 0.
    box("Ground", "Ground", {0, -0.5f, 0}, {60, 1, 60});
    // Covers z 0 to 30 with its top at y 0.1, so z 20 meets the blocker while z -10 meets bare
    // ground. A ray aimed at y 0 would cross that top about 0.18 short in z, outside the 0.05
    // tolerance below.
    box("Blocker", "blocker", {0, 0.05f, 15}, {60, 0.1f, 30});
    auto* probe = engine.createObject("probe")->addComponent<TapProbe>();
    engine.frame(1.0 / 60.0);

    ASSERT_EQ(runner.runText("tap 4 -10\ntap -7 20\n"), 0);
    // Fatal on mismatch, because the checks below index both entries.
    ASSERT_EQ(probe->hits.size(), 2u);
    EXPECT_NEAR(probe->hits[0].x, 4.f, 0.05f);
    EXPECT_NEAR(probe->hits[0].z, -10.f, 0.05f);
    EXPECT_EQ(probe->tags[0], "Ground");
    EXPECT_NEAR(probe->hits[1].x, -7.f, 0.05f);
    EXPECT_NEAR(probe->hits[1].z, 20.f, 0.05f);
    EXPECT_EQ(probe->tags[1], "blocker");
    // Keeps the expected error output out of the test's own; the captured text is discarded.
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner.runText("tap 0 -200\n"), 2);  // behind the camera
    testing::internal::GetCapturedStderr();
}

}  // namespace
