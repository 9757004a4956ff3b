#include "app/EngineSetup.h"

#include <charconv>
#include <cmath>
#include <mutex>
#include <string>

#include "app/game/demo/DemoComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/Resources.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiScriptCommands.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"
#include "platform/image/ImageEncoder.h"
#ifdef CLASHFIELD_HAVE_NAV
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/scene/NavSystem.h"
#endif
#ifdef CLASHFIELD_HAVE_GAME
#include "game/GameComponents.h"
#include "game/adbridge/AdBridge.h"
#include "game/adbridge/HostScriptCommands.h"
#include "host/DesktopHost.h"
#include "game/units/UnitIndex.h"
#include "game/replay/ReplayScriptCommands.h"
#include "game/battle/BattleCommands.h"
#include "game/replay/ReplaySystem.h"
#endif

namespace cf {

void registerAllComponents() {
    // Once per process, whichever thread comes first: battles on other threads may already
    // be looking types up, and registering sets each type's operations.
    static std::once_flag once;
    std::call_once(once, [] {
        registerRenderComponents();
        registerAnimComponents();
        registerAudioComponents();
        registerPhysicsComponents();
        registerUiComponents();
        registerDemoComponents();
#ifdef CLASHFIELD_HAVE_NAV
        registerNavComponents();
#endif
#ifdef CLASHFIELD_HAVE_GAME
        registerGameComponents();
#endif
    });
}

void installSystems(Engine& engine, std::unique_ptr<AudioBackend> audio, bool helperThreads) {
    UiSystem::install(engine);  // installs the input system before itself
    UiFocus::install(engine);   // after the pointer's handling: a pad's press lands on what the pointer left
    if (helperThreads) PhysicsSystem::install(engine);
    else engine.addSystem(std::make_unique<PhysicsSystem>(createBulletPhysicsWorld(0)));
    AnimationSystem::install(engine);
#ifdef CLASHFIELD_HAVE_NAV
    if (helperThreads) {
        NavSystem::install(engine);
    } else {
        NavCrowdSettings crowd;
        crowd.workerThreads = 0;
        engine.addSystem(std::make_unique<NavSystem>(engine, crowd));
    }
#endif
    AudioSystem::install(engine, std::move(audio));
    // Pictures of cameras: black ones headless; the windowed game puts its OpenGL renderer here.
    RenderService& pictures = RenderService::install(engine);
    if (!pictures.renderer()) pictures.adoptRenderer(std::make_unique<NullRenderer>());
    pictures.setEncoder(std::make_shared<ImageEncoder>());
    Resources::of(engine);
#ifdef CLASHFIELD_HAVE_GAME
    UnitIndex::install(engine);
    // After the user interface: a step's command point follows its input, and recorded
    // commands play back where the player's took effect.
    BattleCommands::of(engine);
    ReplaySystem::install(engine);
#endif
}

void keepNavMeshesIn(const std::string& folder) {
#ifdef CLASHFIELD_HAVE_NAV
    NavMeshCache::setFolder(folder);
#else
    (void)folder;
#endif
}

namespace {

// Accepts s only if the whole of it is one finite number: "12.5" passes, while "12.5m" stops at
// the m and "inf" parses but fails isfinite.
bool toFloat(const std::string& s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// tap X Z: tap the screen point where the main camera sees the ground at world (X, Z),
// so the tap travels the same road as a player's: screen point, camera ray, raycast.
ScriptResult tapWorld(ScriptRunner& r, const ScriptLine& l) {
    float x, z;
    if (!toFloat(l.args[0], x) || !toFloat(l.args[1], z))
        return ScriptResult::error("expected world coordinates, got " + l.args[0] + " " + l.args[1]);
    Engine& engine = r.engine();
    Camera* cam = Camera::main(engine);
    if (!cam) return ScriptResult::error("there is no main camera");
    float groundY = 0.f;
    // The ray starts at height 1000 and points down for 2000, so it finds ground between 1000 and
    // -1000; with no physics system or no hit the height stays 0.
    if (auto* physics = engine.system<PhysicsSystem>())
        if (auto hit = physics->raycast({{x, 1000.f, z}, {0, -1, 0}}, 2000.f)) groundY = hit->point.y;
    Vec3 screen = cam->worldToScreenPoint({x, groundY, z});
    // A depth of zero or less means the point is not in front of the camera, so its x and y would
    // be no place to tap.
    if (screen.z <= 0.f) return ScriptResult::error("the main camera does not see (" + l.args[0] + ", " + l.args[1] + ")");
    // The tap is handed on as a tapscreen line carrying the caller's line number, and its result
    // becomes the result of tap.
    ScriptLine tap{l.number, "tapscreen", {std::to_string(screen.x), std::to_string(screen.y)}};
    return r.runLine(tap);
}

}  // namespace

void installHost(Engine& engine, bool desktop, const std::optional<std::string>& desktopSettings) {
#ifdef CLASHFIELD_HAVE_GAME
    AdBridge::installChosenHost(engine, desktop ? HostKind::Desktop : HostKind::None, desktopSettings);
#else
    (void)engine, (void)desktop, (void)desktopSettings;
#endif
}

void onDesktopExit(Engine& engine, std::function<void()> onExit) {
#ifdef CLASHFIELD_HAVE_GAME
    AdBridge* bridge = engine.system<AdBridge>();
    // Without a bridge, or with a host of another kind, desktop is null and onExit is dropped.
    if (auto* desktop = bridge ? dynamic_cast<DesktopHost*>(bridge->host()) : nullptr)
        desktop->setExitHandler(std::move(onExit));
#else
    (void)engine, (void)onExit;
#endif
}

void addScriptCommands(ScriptRunner& runner) {
#ifdef CLASHFIELD_HAVE_GAME
    addHostScriptCommands(runner);
    addReplayScriptCommands(runner);
#endif
    addUiScriptCommands(runner);
    // tapWorld indexes args[0] and args[1] unchecked, so it relies on the two-argument limits
    // given here.
    runner.addCommand("tap", 2, 2, tapWorld);
    // screen W H: the screen (or window) takes that size, as a player's resize does.
    runner.addCommand("screen", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
        // The range counts only once the whole word has parsed: "800" passes, "800px" leaves
        // characters over, and "8" is below 16.
        auto number = [](const std::string& s, int& out) {
            auto res = std::from_chars(s.data(), s.data() + s.size(), out);
            return res.ec == std::errc() && res.ptr == s.data() + s.size() && out >= 16 && out <= 8192;
        };
        int w = 0, h = 0;
        if (!number(l.args[0], w) || !number(l.args[1], h))
            return ScriptResult::error("screen wants a width and a height in pixels, 16 to 8192");
        // Input and the main camera get the same size, since tapWorld turns camera pixels into
        // input coordinates; changing one alone would leave them measuring different screens.
        InputSystem::install(r.engine()).input().setScreenSize(w, h);
        if (Camera* cam = Camera::main(r.engine())) cam->setViewport(w, h);
        return ScriptResult::ok();
    });
}

}  // namespace cf
