// Frame cost of a battle under software OpenGL at 1280 × 720: the simulation
// (engine frame: units pick states, walk, animators advance) and the render
// split into submission (the renderer's CPU work and the driver's vertex
// work) and completion (until the picture is finished), for 500 and 2,000
// animated units. Prints draw calls per frame, and the cost of a 3840 × 2160
// screenshot (draw, read back, PNG).
//
//   render_bench [--frames N] [--units A,B,...] [--png PATH] [--no-shadows] [--close]
// Units are drawn as plain boxes (12 triangles), as soldiers of 13 boxes
// with posed arms, legs and weapons (156 triangles), then as the game's own
// troop models, every kind in turn (378-1,122 triangles). --png writes the
// last frame of the largest troop run to PATH.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <ctime>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshLod.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Engine.h"
#include "game/models/GameModels.h"
#include "game/models/TroopModels.h"
#include "platform/gl/GlRenderer.h"
#include "platform/image/PngFile.h"
#include "platform/sdl/GlWindow.h"

using namespace cf;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// CPU time of the calling thread (or of the whole process, the rasteriser's worker
// threads included): steadier than wall time on a shared machine.
double cpuMs(clockid_t clock) {
    // Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2000 + 500
    // = 2500. The zero point of these clocks means nothing here, so callers take a reading before
    // and after and use the difference.
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}
double threadMs() { return cpuMs(CLOCK_THREAD_CPUTIME_ID); }
double processMs() { return cpuMs(CLOCK_PROCESS_CPUTIME_ID); }

// Places a part at p without scaling it; the optional angles are in degrees.
Mat4 at(Vec3 p, Vec3 euler = {}) { return Mat4::trs(p, Quat::euler(euler), Vec3::one()); }

// A troop of boxes with pose parts, feet at the origin, facing +z.
Mesh soldier(bool orc) {
    Mesh m;
    const Color skin = orc ? Color{0.36f, 0.62f, 0.22f, 1.f} : Color{0.93f, 0.76f, 0.62f, 1.f};
    const Color armour = orc ? Color{0.45f, 0.28f, 0.16f, 1.f} : Color{0.70f, 0.73f, 0.78f, 1.f};
    const Color cloth = orc ? Color{0.62f, 0.14f, 0.12f, 1.f} : Color{0.16f, 0.36f, 0.85f, 1.f};
    const Color legs = orc ? Color{0.30f, 0.22f, 0.15f, 1.f} : Color{0.32f, 0.34f, 0.42f, 1.f};
    const Color iron{0.55f, 0.57f, 0.60f, 1.f};
    // Widens the x sizes and offsets of limbs and trunk alike, so the parts still meet: an orc's
    // arm sits at 0.41 * 1.25 = 0.5125 m. Head, tusks and helmet keep their size.
    const float w = orc ? 1.25f : 1.f;  // orcs are broader
    // Each box carries the number of its body part, which is also the index into m.pivots below.
    const auto part = [](MeshPart p) { return static_cast<int>(p); };
    // Side -1 is the left of the troop and +1 the right. A leg is 0.8 m high and centred at 0.4 m,
    // so it reaches from the ground to the hip pivot at 0.8 m.
    for (float side : {-1.f, 1.f}) {
        m.append(MeshLibrary::box({0.22f * w, 0.8f, 0.26f}, legs), at({0.15f * w * side, 0.4f, 0.f}), {},
                 part(side < 0 ? MeshPart::LeftLeg : MeshPart::RightLeg));
        m.append(MeshLibrary::box({0.17f * w, 0.62f, 0.19f}, orc ? skin : armour), at({0.41f * w * side, 1.16f, 0.f}), {},
                 part(side < 0 ? MeshPart::LeftArm : MeshPart::RightArm));
    }
    m.append(MeshLibrary::box({0.62f * w, 0.72f, 0.36f}, armour), at({0.f, 1.16f, 0.f}), {}, part(MeshPart::Body));
    // The trunk ends 0.18 m from the middle and the cloth reaches from 0.17 to 0.21 m, so it
    // stands 3 cm proud and no two faces share a plane.
    for (float side : {-1.f, 1.f})  // tabard over chest and back
        m.append(MeshLibrary::box({0.5f * w, 0.6f, 0.04f}, cloth), at({0.f, 1.08f, 0.19f * side}), {}, part(MeshPart::Body));
    m.append(MeshLibrary::box({0.34f, 0.34f, 0.34f}, skin), at({0.f, 1.7f, 0.f}), {}, part(MeshPart::Head));
    if (orc) {
        for (float side : {-1.f, 1.f})
            m.append(MeshLibrary::box({0.05f, 0.1f, 0.05f}, {0.95f, 0.92f, 0.8f, 1.f}), at({0.09f * side, 1.6f, 0.18f}), {},
                     part(MeshPart::Head));
        // An axe: haft and head, hanging forward from the right hand.
        m.append(MeshLibrary::box({0.05f, 0.05f, 0.9f}, {0.4f, 0.26f, 0.12f, 1.f}), at({0.41f * w, 0.86f, 0.38f}), {},
                 part(MeshPart::Weapon));
        m.append(MeshLibrary::box({0.04f, 0.3f, 0.2f}, iron), at({0.41f * w, 0.92f, 0.78f}), {}, part(MeshPart::Weapon));
    } else {
        // The helmet is 4 cm wider than the head and reaches down to 1.84 m, just below the top of
        // the head at 1.87 m, so no gap shows.
        m.append(MeshLibrary::box({0.38f, 0.12f, 0.38f}, iron), at({0.f, 1.9f, 0.f}), {}, part(MeshPart::Head));
        // A sword held forward and a shield on the left arm.
        m.append(MeshLibrary::box({0.05f, 0.04f, 0.85f}, {0.85f, 0.87f, 0.9f, 1.f}), at({0.41f, 0.86f, 0.5f}), {},
                 part(MeshPart::Weapon));
        m.append(MeshLibrary::box({0.2f, 0.05f, 0.06f}, {0.85f, 0.7f, 0.2f, 1.f}), at({0.41f, 0.86f, 0.1f}), {},
                 part(MeshPart::Weapon));
        // The inner face of the shield lies at x = -0.495, exactly on the outer face of the arm.
        // Both shield boxes are tagged as left arm and not as weapon, so they belong to the arm
        // that carries them.
        m.append(MeshLibrary::box({0.07f, 0.6f, 0.48f}, cloth), at({-0.53f, 1.1f, 0.08f}), {}, part(MeshPart::LeftArm));
        m.append(MeshLibrary::box({0.08f, 0.12f, 0.5f}, {0.85f, 0.7f, 0.2f, 1.f}), at({-0.54f, 1.38f, 0.08f}), {},
                 part(MeshPart::LeftArm));
    }
    // The pivots are the joints, in the same coordinates as the assembled boxes: waist, neck,
    // shoulders, hips and the right hand. They repeat the offsets used above, w included, so
    // moving or resizing a limb means moving its pivot too.
    m.pivots[part(MeshPart::Body)] = {0.f, 0.8f, 0.f};
    m.pivots[part(MeshPart::Head)] = {0.f, 1.52f, 0.f};
    m.pivots[part(MeshPart::LeftArm)] = {-0.41f * w, 1.42f, 0.f};
    m.pivots[part(MeshPart::RightArm)] = {0.41f * w, 1.42f, 0.f};
    m.pivots[part(MeshPart::LeftLeg)] = {-0.15f * w, 0.8f, 0.f};
    m.pivots[part(MeshPart::RightLeg)] = {0.15f * w, 0.8f, 0.f};
    m.pivots[part(MeshPart::Weapon)] = {0.41f * w, 0.86f, 0.f};
    return m;
}

// The three cones get narrower and shorter towards the top. Each is turned 25 degrees further than
// the one below, about half of the 51 degrees between the corners of a seven-sided cone, so the
// edges of neighbouring tiers don't line up.
Mesh pine() {
    Mesh m;
    m.append(MeshLibrary::cylinder(0.18f, 1.2f, 6, {0.45f, 0.3f, 0.18f, 1.f}), at({0.f, 0.6f, 0.f}));
    const Color needles{0.16f, 0.45f, 0.24f, 1.f};
    m.append(MeshLibrary::cone(1.3f, 1.8f, 7, needles), at({0.f, 1.9f, 0.f}));
    m.append(MeshLibrary::cone(1.0f, 1.5f, 7, needles), at({0.f, 2.8f, 0.f}, {0.f, 25.f, 0.f}));
    m.append(MeshLibrary::cone(0.65f, 1.2f, 7, needles), at({0.f, 3.6f, 0.f}, {0.f, 50.f, 0.f}));
    return m;
}

// Shared by the dip in terrainHeight() and the water box in Battle, which must stay on the same
// line.
constexpr float kStreamZ = 15.f;

// Ground height for any point, without state. The terrain mesh samples it, and trees, rocks and
// units are placed with it, so all agree on where the ground is. The mesh has a sample every 3 m,
// so between samples the drawn surface is an approximation. The hills are absent up to 32 m from
// the middle and at full height from 52 m: at x = 42, z = 0 the edge factor is 0.5.
float terrainHeight(float x, float z) {
    // Rolling hills round a flat battlefield in the middle, a stream bed across it.
    const float edge = std::clamp((std::max(std::fabs(x), std::fabs(z)) - 32.f) / 20.f, 0.f, 1.f);
    // The stream bed is a bell curve across z: 0.8 m deep at z = 15 and about 0.29 m deep 3 m to
    // either side.
    const float bed = (z - kStreamZ) / 3.f;
    // Full hills are 1 to 5 m high. The ripple of up to 0.2 m isn't scaled by edge, so it runs
    // through the battlefield as well.
    return edge * (3.f + 2.f * std::sin(x * 0.09f) * std::cos(z * 0.07f)) + 0.2f * std::sin(x * 0.31f + z * 0.17f) -
           0.8f * std::exp(-bed * bed);
}

// Plays the battle's animation states at random and walks units forward.
class StateCycler : public Component {
    CF_COMPONENT(StateCycler)
public:
    // Read once, in start(), so it has to be set before the first frame of the engine.
    std::uint32_t seed = 1;
    // +1 walks towards +z and -1 towards -z. It has to agree with the rotation of the object,
    // which Battle sets at creation.
    float facing = 1.f;

    // Needs an Animator on the same object, which Battle adds first. The first choice falls after
    // 0 to 2 s, so the units don't all change state in the same frame; until then they stand
    // still.
    void start() override {
        m_animator = gameObject().getComponent<Animator>();
        m_random.seed(seed);
        m_left = uniform(0.f, 2.f);
    }
    // The countdown comes before the walking, so a unit that picks "walk" takes its first step in
    // the same frame.
    void update() override {
        const float dt = static_cast<float>(engine().time().deltaTime());
        m_left -= dt;
        if (m_left <= 0.f) next();
        if (m_walking) {
            Transform& t = transform();
            // 1.2 m/s, which is 2 cm in a frame of 1/60 s.
            Vec3 p = t.position() + Vec3{0.f, 0.f, facing * 1.2f * dt};
            if (std::fabs(p.z) > 30.f) facing = -facing, t.setRotation(Quat::euler(0.f, facing > 0 ? 0.f : 180.f, 0.f));
            t.setPosition({p.x, terrainHeight(p.x, p.z), p.z});
        }
    }

private:
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(m_random); }
    void next() {
        // "walk" is listed twice, so it comes up one time in four and each other state one time in
        // eight. The upper bound 7 of the draw below is inclusive and must follow the length of
        // this list.
        static const char* const kStates[] = {"walk", "walk", "atk1", "atk2", "atkm1", "atkm2", "idle", "death1"};
        const char* s = kStates[std::uniform_int_distribution<int>(0, 7)(m_random)];
        m_animator->setTrigger(s);
        // The comparison goes through std::string to compare the text and not the pointers.
        m_walking = std::string(s) == "walk";
        // A walk lasts 1 to 3 s. A death is held for 2.5 s, longer than its 1.6 s clip, before the
        // unit picks again, so the number of units stays constant. The others get 1 s whatever the
        // length of their clip.
        m_left = m_walking ? uniform(1.f, 3.f) : std::string(s) == "death1" ? 2.5f : 1.f;
    }
    // Borrowed from the same object; next() uses it without a check.
    Animator* m_animator = nullptr;
    std::mt19937 m_random;
    float m_left = 0.f;
    bool m_walking = false;
};

// One complete scene with its own engine. The constructor builds it and runs one frame; after that
// the caller drives engine.frame() and renders through camera. Meshes are referred to by name, and
// the names must exist in the library from battleMeshes(), which the renderer holds.
struct Battle {
    Engine engine;
    // Belongs to an object in engine, so it is valid no longer than the Battle.
    Camera* camera = nullptr;

    enum class Look { Boxes, Soldiers, Troops };

    // Scenery and effects draw from the caller's generator, which moves on from scene to scene:
    // layouts differ between the scenes of a run, but the same options repeat the same sequence.
    Battle(int units, Look look, bool shadows, std::mt19937& random) {
        AnimationSystem::install(engine);
        GameObject* cam = engine.createObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<Camera>();
        camera->farClipPlane = 400.f;
        cam->transform().setPosition({0.f, 24.f, -46.f});
        cam->transform().setRotation(Quat::euler(30.f, 0.f, 0.f));
        GameObject* sun = engine.createObject("Sun");
        sun->transform().setRotation(Quat::euler(50.f, -35.f, 0.f));
        sun->addComponent<Light>()->shadows = shadows;
        add("Terrain", "terrain", {}, Vec3::one(), {});
        std::uniform_real_distribution<float> u(-1.f, 1.f);
        // The trees form a ring 38 to 68 m in radius, its centre moved 8 m towards +z. They start
        // 10 cm below the ground height so that a trunk on a slope doesn't show a gap.
        for (int i = 0; i < 90; ++i) {  // woods round the field
            const float a = u(random) * 3.14159f, r = 38.f + 30.f * std::fabs(u(random));
            const float x = r * std::sin(a), z = r * std::cos(a) + 8.f;
            const float s = 0.8f + 0.5f * std::fabs(u(random));
            add("Pine", "pine", {x, terrainHeight(x, z) - 0.1f, z}, {s, s, s}, {});
        }
        for (int i = 0; i < 25; ++i) {
            const float x = u(random) * 45.f, z = u(random) * 45.f;
            const float s = 0.6f + std::fabs(u(random)) * 1.2f;
            add("Rock", "rock", {x, terrainHeight(x, z), z}, {s * 1.3f, s * 0.8f, s}, {0.6f, 0.58f, 0.55f, 1.f});
        }
        // The water surface is at -0.3 m, above the bed across its whole width on the battlefield.
        // Where the hills have reached full height the ground is at least 0 m, so it hides the box
        // there, although the box runs the full 300 m of the terrain.
        MeshRenderer* stream = add("Stream", "box", {0.f, -0.35f, kStreamZ}, {300.f, 0.1f, 3.2f}, {0.3f, 0.6f, 0.95f, 1.f});
        stream->emissive = 0.3f;
        stream->castShadows = false;
        // Rows grow with the army: 500 units make 250 a side and 25 to a row, 2,000 make 1,000 a
        // side and 50 to a row. The minimum of 10 also keeps the divisor below from being zero.
        const int perRow = std::max(10, static_cast<int>(std::sqrt(static_cast<float>(units) / 2.f) * 1.6f));
        for (int i = 0; i < units; ++i) {
            // Even numbers are humans and odd ones orcs, so units 2k and 2k + 1 face each other in
            // the same column and row.
            const bool orc = i % 2 == 1;
            const int k = i / 2;
            const float x = (static_cast<float>(k % perRow) - perRow * 0.5f) * 1.25f + u(random) * 0.2f;
            // The front rows stand at z = -4 and z = 4, and further rows go back 1.4 m each: the
            // fourth orc row is at 4 + 3 * 1.4 = 8.2.
            const float z = (orc ? 4.f : -4.f) + (orc ? 1.f : -1.f) * static_cast<float>(k / perRow) * 1.4f;
            const auto& kinds = models::troopModelNames();
            // The model follows the unit number, not the army.
            const std::string troop = "troop/" + kinds[static_cast<std::size_t>(i) % kinds.size()];
            MeshRenderer* mr =
                look == Look::Troops   ? add(orc ? "Orc" : "Human", troop.c_str(), {x, terrainHeight(x, z), z}, Vec3::one(), {})
                : look == Look::Soldiers ? add(orc ? "Orc" : "Human", orc ? "orc" : "human", {x, terrainHeight(x, z), z}, Vec3::one(), {})
                                       : add(orc ? "Orc" : "Human", "box", {x, terrainHeight(x, z) + 0.9f, z}, {0.6f, 1.8f, 0.4f},
                                             orc ? Color{0.36f, 0.62f, 0.22f, 1.f} : Color{0.2f, 0.4f, 0.9f, 1.f});
            mr->gameObject().transform().setRotation(Quat::euler(0.f, orc ? 180.f : 0.f, 0.f));
            auto* a = mr->gameObject().addComponent<Animator>();
            // The three lists run in parallel, so entry 1 makes "walk" a looping clip of 0.8 s.
            // They must name each state that StateCycler can trigger.
            a->stateNames = {"idle", "walk", "atk1", "atk2", "atkm1", "atkm2", "death1"};
            a->stateLengths = {2.f, 0.8f, 1.f, 0.9f, 1.2f, 1.3f, 1.6f};
            a->stateLoops = {true, true, false, false, false, false, false};
            a->defaultState = "idle";
            auto* c = mr->gameObject().addComponent<StateCycler>();
            // Seeded by unit number and not from the shared generator, so a unit plays the same
            // states whichever look it is drawn with.
            c->seed = static_cast<std::uint32_t>(i + 1);
            c->facing = orc ? -1.f : 1.f;
        }
        // The number of effects is fixed, so this transparent load is the same for any number of
        // units.
        for (int i = 0; i < 12; ++i) {  // spells in flight and heal lights
            const bool fire = i % 2 == 0;
            MeshRenderer* fx = add(fire ? "Fireball" : "HealLight", fire ? "sphere" : "cylinder",
                                   {u(random) * 20.f, fire ? 3.f : 1.5f, u(random) * 8.f},
                                   fire ? Vec3{1.2f, 1.2f, 1.2f} : Vec3{1.6f, 3.f, 1.6f},
                                   fire ? Color{1.f, 0.55f, 0.15f, 1.f} : Color{0.5f, 1.f, 0.55f, 1.f});
            fx->transparent = true;
            fx->additive = fire;
            fx->alpha = fire ? 0.9f : 0.35f;
            fx->emissive = 1.f;
        }
        // Runs the start() of the components here, outside the timed frames and after seed and
        // facing have been set.
        engine.frame(1.0 / 60.0);  // starts
    }

    // Creates an object with a renderer and returns the renderer for further settings; the object
    // stays with the engine.
    MeshRenderer* add(const char* name, const char* mesh, Vec3 pos, Vec3 size, Color color) {
        GameObject* o = engine.createObject(name);
        o->transform().setPosition(pos);
        o->transform().setLocalScale(size);
        auto* mr = o->addComponent<MeshRenderer>();
        mr->mesh = mesh;
        mr->color = color;
        return mr;
    }
};

// Built once and shared by all scenes. The names given here are the ones Battle::add() asks for,
// so renaming one means changing both.
std::shared_ptr<MeshLibrary> battleMeshes() {
    auto lib = std::make_shared<MeshLibrary>();
    lib->addPrimitives();
    lib->add("human", soldier(false));
    lib->add("orc", soldier(true));
    models::addGameModels(*lib);
    lib->add("pine", pine());
    lib->add("rock", MeshLibrary::sphere(0.8f, 6, 4, {1.f, 1.f, 1.f, 1.f}));
    // An odd number puts a sample exactly at the middle: (i - 50) * 3 runs from -150 to 150 m. The
    // heights are stored row by row along z, with x changing fastest.
    const int n = 101;
    std::vector<float> heights;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) heights.push_back(terrainHeight((i - n / 2) * 3.f, (j - n / 2) * 3.f));
    lib->add("terrain", MeshLibrary::heightfield(heights, n, n, 3.f));
    return lib;
}

// Takes a copy, so the caller's samples keep their order. An even count gives the upper of the two
// middle values: of 120 samples, the 61st smallest. No samples give 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    std::vector<int> counts{500, 2000};
    std::string png;
    bool shadows = true;
    bool close = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // At least one frame, since atoi() turns text that isn't a number into 0. An option that
        // lacks its value fails the i + 1 test and ends up at the usage message.
        if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--png" && i + 1 < argc) png = argv[++i];
        else if (a == "--no-shadows") shadows = false;
        else if (a == "--close") close = true;
        else if (a == "--lod") {
            // Triangles of every troop model at each level of detail, as the renderer makes them.
            const auto lib = battleMeshes();
            // Runs before any window or GL renderer is created and then exits, so options after
            // --lod are not looked at.
            for (const std::string& kind : models::troopModelNames()) {
                const Mesh* m = lib->find("troop/" + kind);
                // Half the diagonal of the bounding box. The cell size for simplifying is a share
                // of it, so large and small models are reduced in proportion.
                const float radius = ((m->boundsMax() - m->boundsMin()) * 0.5f).magnitude();
                std::printf("%-16s r %.2f m", kind.c_str(), radius);
                for (int l = 0; l < kLodLevels; ++l)
                    std::printf("  %5zu", simplifiedMesh(*m, kLodCellShare[l] * radius).triangleCount());
                std::printf("\n");
            }
            for (const std::string& name : lib->names())
                if (const Mesh* m = lib->find(name); m->triangleCount() >= 2000)
                    std::printf("%-20s %6zu triangles\n", name.c_str(), m->triangleCount());
            return 0;
        }
        else if (a == "--units" && i + 1 < argc) {
            // The list replaces the default counts. For "500,2000" the first comma is at 3, giving
            // 500 and p = 4; then find() returns npos, which min() cuts to the length 8, giving
            // 2000 and p = 9, which ends the loop.
            counts.clear();
            std::string list = argv[++i];
            for (std::size_t p = 0; p < list.size();) {
                const std::size_t e = std::min(list.find(',', p), list.size());
                counts.push_back(std::atoi(list.substr(p, e - p).c_str()));
                p = e + 1;
            }
        } else {
            std::fprintf(stderr, "usage: render_bench [--frames N] [--units A,B,...] [--png PATH] [--no-shadows] [--close]\n");
            return 2;
        }
    }
    // The log goes to stderr, so stdout holds just the results.
    Log::addSink(std::make_shared<StreamSink>(StreamSink::Target::StdErr, false));
    registerRenderComponents();
    registerAnimComponents();
    GlWindowOptions options;
    options.hidden = true;
    // With vsync on, waiting for the display could end up in the measured times.
    options.vsync = false;
    // The window brings the GL context that the renderer needs, so it is created first; being
    // declared first, it is also destroyed after the renderer and the target.
    auto window = GlWindow::create(options);
    if (!window) return 1;
    auto renderer = GlRenderer::create(battleMeshes());
    if (!renderer) return 1;
    const int w = 1280, h = 720;
    auto target = renderer->createTarget(w, h);
    if (!target) return 1;

    std::printf("render_bench: %d frames at %dx%d, software GL, medians per frame%s\n", frames, w, h,
                shadows ? "" : ", no shadows");
    std::printf("%-8s %6s %8s %10s %10s %12s %10s %6s %10s %8s %9s %9s\n", "units as", "units", "sim ms", "submit ms",
                "(cpu ms)", "complete ms", "(all cpu)", "draws", "instances", "shadow", "triangles", "(shadow)");
    // A fixed seed, so runs with the same options build the same scenes.
    std::mt19937 random(7);
    using Look = Battle::Look;
    for (Look look : {Look::Boxes, Look::Soldiers, Look::Troops}) {
        for (int units : counts) {
            Battle battle(units, look, shadows, random);
            battle.camera->setViewport(w, h);
            if (close) {  // the front ranks from a few metres away, to look at poses
                battle.camera->transform().setPosition({-4.f, 4.f, -14.f});
                battle.camera->transform().setRotation(Quat::euler(14.f, 18.f, 0.f));
            }
            std::vector<double> sim, submit, submitCpu, complete, allCpu;
            for (int f = 0; f < frames + 10; ++f) {
                auto t0 = Clock::now();
                battle.engine.frame(1.0 / 60.0);
                const double s = msSince(t0);
                // The clock restarts after the simulation, so the render times don't include it.
                t0 = Clock::now();
                const double c0 = threadMs(), p0 = processMs();
                renderer->render(*battle.camera, *target);
                // Taken before finish(), so it covers the work done inside render() alone. The CPU
                // figure counts this thread and leaves out the rasteriser's workers.
                const double sub = msSince(t0), subCpu = threadMs() - c0;
                renderer->finish();
                // t0 is not restarted after submission, so completion includes it: 4 ms to submit
                // and 10 ms more to finish are reported as 14. The process clock adds up all
                // threads, so its figure can exceed the wall time.
                const double all = msSince(t0), allProcess = processMs() - p0;
                if (f < 10) continue;  // warm-up: uploads and first-use costs
                sim.push_back(s);
                submit.push_back(sub);
                submitCpu.push_back(subCpu);
                complete.push_back(all);
                allCpu.push_back(allProcess);
            }
            // Counts from the last frame, unlike the times, which are medians.
            const RenderStats& st = renderer->lastStats();
            const char* name = look == Look::Troops ? "troops" : look == Look::Soldiers ? "soldiers" : "boxes";
            std::printf("%-8s %6d %8.2f %10.2f %10.2f %12.2f %10.2f %6d %10d %8d %9lld %9lld\n", name, units, median(sim),
                        median(submit), median(submitCpu), median(complete), median(allCpu), st.drawCalls, st.instances,
                        st.shadowCasters, st.triangles, st.shadowTriangles);
            // Reading back and writing happen after the timed loop. The picture comes from the
            // last count in the list.
            if (!png.empty() && look == Look::Troops && units == counts.back()) writePng(png, renderer->readPixels(*target));
        }
    }
    // A screenshot at its default size: draw, read back as RGB, encode as PNG.
    {
        // Nine times the pixels of the 1280 × 720 frames above.
        const int cw = 3840, ch = 2160;
        auto capture = renderer->createTarget(cw, ch);
        if (!capture) return 1;
        // Always 500 troops, whatever --units says. The engine doesn't advance after construction,
        // so the warm-up and the timed draw show the same picture.
        Battle battle(500, Battle::Look::Troops, shadows, random);
        battle.camera->setViewport(cw, ch);
        renderer->render(*battle.camera, *capture);  // first use of the big buffers
        renderer->finish();
        auto t0 = Clock::now();
        renderer->render(*battle.camera, *capture);
        renderer->finish();
        const double draw = msSince(t0);
        t0 = Clock::now();
        // The result is dropped; this read is timed apart so that first-use costs don't distort
        // the second.
        renderer->readPixels(*capture);
        const double firstRead = msSince(t0);  // includes touching the new buffers' pages
        t0 = Clock::now();
        const RgbImage picture = renderer->readPixels(*capture);
        const double read = msSince(t0);
        t0 = Clock::now();
        // Encodes in memory, so no disk time is counted.
        const std::size_t bytes = encodePng(picture).size();
        const double encode = msSince(t0);
        std::printf("capture %dx%d of 500 troops: draw %.1f ms, read back %.1f ms (first %.1f ms), PNG %.1f ms (%zu bytes)\n",
                    cw, ch, draw, read, firstRead, encode, bytes);
    }
    return 0;
}
