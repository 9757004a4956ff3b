/*
 * Builds the demo's five models from coloured primitives and adds them to a mesh library. The two
 * fighters assign every shape to a mesh part and give each part a pivot, so that the parts can be
 * turned separately; trees and rocks use the fixed part alone. The ground is a height grid
 * coloured face by face, and its heights and colours share one stream curve so that the water lies
 * in its bed.
 */
#include "app/game/demo/DemoMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/MeshLibrary.h"
#include "game/models/ModelKit.h"

namespace cf {

namespace {

constexpr Color kSteel{0.66f, 0.69f, 0.74f, 1.f};
constexpr Color kDarkSteel{0.42f, 0.45f, 0.50f, 1.f};
constexpr Color kTabard{0.14f, 0.30f, 0.78f, 1.f};
constexpr Color kGold{0.93f, 0.76f, 0.26f, 1.f};
constexpr Color kSkin{0.94f, 0.76f, 0.62f, 1.f};
constexpr Color kBoot{0.36f, 0.24f, 0.14f, 1.f};
constexpr Color kOrcSkin{0.38f, 0.60f, 0.24f, 1.f};
constexpr Color kLeather{0.46f, 0.28f, 0.15f, 1.f};
constexpr Color kDarkRed{0.58f, 0.13f, 0.11f, 1.f};
constexpr Color kIron{0.34f, 0.34f, 0.37f, 1.f};
constexpr Color kBone{0.92f, 0.88f, 0.76f, 1.f};

// Scale and turn act about the shape's own origin before it moves to `at`. The part number ties
// the added vertices to the pivot of the same index.
void put(Mesh& m, const Mesh& shape, Vec3 at, MeshPart part, Vec3 scale = Vec3::one(), Quat turn = Quat::identity()) {
    m.append(shape, Mat4::trs(at, turn, scale), Color{}, static_cast<int>(part));
}

void box(Mesh& m, Vec3 size, Vec3 at, Color c, MeshPart part) { put(m, MeshLibrary::box(size, c), at, part); }

// Sizes and positions are in metres with x to the figure's right and +z ahead, so side -1 is the
// left. The boots, 0.15 high and centred at 0.075, stand on y = 0.
Mesh knight() {
    Mesh m;
    for (float side : {-1.f, 1.f}) {
        const MeshPart leg = side < 0 ? MeshPart::LeftLeg : MeshPart::RightLeg;
        const MeshPart arm = side < 0 ? MeshPart::LeftArm : MeshPart::RightArm;
        box(m, {0.17f, 0.74f, 0.21f}, {0.11f * side, 0.5f, 0.f}, kDarkSteel, leg);
        box(m, {0.19f, 0.15f, 0.28f}, {0.11f * side, 0.075f, 0.03f}, kBoot, leg);
        box(m, {0.13f, 0.52f, 0.15f}, {0.31f * side, 1.15f, 0.f}, kSteel, arm);
        put(m, MeshLibrary::sphere(0.13f, 8, 5, kSteel), {0.30f * side, 1.40f, 0.f}, arm);
        put(m, MeshLibrary::sphere(0.075f, 6, 4, kSkin), {0.31f * side, 0.86f, 0.f}, arm);
    }
    // Torso: mail under a blue tabard with a gold hem, a leather belt.
    box(m, {0.46f, 0.56f, 0.28f}, {0.f, 1.17f, 0.f}, kSteel, MeshPart::Body);
    box(m, {0.38f, 0.66f, 0.04f}, {0.f, 1.07f, 0.15f}, kTabard, MeshPart::Body);
    box(m, {0.38f, 0.58f, 0.04f}, {0.f, 1.12f, -0.15f}, kTabard, MeshPart::Body);
    // Slightly thicker and further out than the tabard: its front lies at 0.1745 against 0.17, so
    // the two surfaces do not flicker through each other.
    box(m, {0.38f, 0.05f, 0.045f}, {0.f, 0.76f, 0.152f}, kGold, MeshPart::Body);
    box(m, {0.49f, 0.07f, 0.31f}, {0.f, 0.93f, 0.f}, kBoot, MeshPart::Body);
    // Head in a round helm with a nose guard and a gold crest.
    put(m, MeshLibrary::sphere(0.14f, 10, 6, kSkin), {0.f, 1.60f, 0.f}, MeshPart::Head);
    put(m, MeshLibrary::cylinder(0.155f, 0.12f, 10, kSteel), {0.f, 1.68f, 0.f}, MeshPart::Head);
    put(m, MeshLibrary::cone(0.16f, 0.14f, 10, kSteel), {0.f, 1.81f, 0.f}, MeshPart::Head);
    box(m, {0.035f, 0.12f, 0.04f}, {0.f, 1.60f, 0.145f}, kSteel, MeshPart::Head);
    box(m, {0.03f, 0.06f, 0.18f}, {0.f, 1.90f, 0.f}, kGold, MeshPart::Head);
    // Sword in the right hand, held forward; kite shield on the left arm.
    box(m, {0.045f, 0.045f, 0.18f}, {0.31f, 0.86f, 0.02f}, kBoot, MeshPart::Weapon);
    box(m, {0.24f, 0.04f, 0.04f}, {0.31f, 0.86f, 0.12f}, kGold, MeshPart::Weapon);
    // The blade spans z 0.14 to 0.92 and starts where the cross guard ends (0.12 + 0.02).
    box(m, {0.07f, 0.018f, 0.78f}, {0.31f, 0.86f, 0.53f}, Color{0.86f, 0.88f, 0.92f, 1.f}, MeshPart::Weapon);
    box(m, {0.05f, 0.56f, 0.44f}, {-0.41f, 1.06f, 0.06f}, kTabard, MeshPart::LeftArm);
    box(m, {0.055f, 0.06f, 0.46f}, {-0.412f, 1.32f, 0.06f}, kGold, MeshPart::LeftArm);
    put(m, MeshLibrary::sphere(0.06f, 6, 4, kGold), {-0.45f, 1.06f, 0.06f}, MeshPart::LeftArm);
    // Joints the parts turn about: arms at the shoulder, legs at the hip, the weapon at the centre
    // of the right hand. Moving a limb above means moving its pivot too.
    m.pivots[int(MeshPart::Body)] = {0.f, 0.9f, 0.f};
    m.pivots[int(MeshPart::Head)] = {0.f, 1.46f, 0.f};
    m.pivots[int(MeshPart::LeftArm)] = {-0.31f, 1.40f, 0.f};
    m.pivots[int(MeshPart::RightArm)] = {0.31f, 1.40f, 0.f};
    m.pivots[int(MeshPart::LeftLeg)] = {-0.11f, 0.88f, 0.f};
    m.pivots[int(MeshPart::RightLeg)] = {0.11f, 0.88f, 0.f};
    m.pivots[int(MeshPart::Weapon)] = {0.31f, 0.86f, 0.f};
    return m;
}

// Built like the knight but broader, with its own pivots: the hands sit at x ±0.41, y 0.80, and
// the weapon pivot matches the right one.
Mesh orc() {
    Mesh m;
    for (float side : {-1.f, 1.f}) {
        const MeshPart leg = side < 0 ? MeshPart::LeftLeg : MeshPart::RightLeg;
        const MeshPart arm = side < 0 ? MeshPart::LeftArm : MeshPart::RightArm;
        box(m, {0.22f, 0.70f, 0.24f}, {0.15f * side, 0.45f, 0.f}, kLeather, leg);
        box(m, {0.24f, 0.14f, 0.32f}, {0.15f * side, 0.07f, 0.04f}, kOrcSkin, leg);
        box(m, {0.19f, 0.60f, 0.20f}, {0.41f * side, 1.10f, 0.f}, kOrcSkin, arm);
        box(m, {0.21f, 0.12f, 0.22f}, {0.41f * side, 0.92f, 0.f}, kLeather, arm);  // bracer
        put(m, MeshLibrary::sphere(0.1f, 6, 4, kOrcSkin), {0.41f * side, 0.80f, 0.f}, arm);
    }
    // Bone spikes on an iron pauldron over the weapon arm.
    put(m, MeshLibrary::sphere(0.17f, 8, 5, kIron), {0.42f, 1.42f, 0.f}, MeshPart::RightArm);
    put(m, MeshLibrary::cone(0.05f, 0.2f, 6, kBone), {0.42f, 1.62f, 0.f}, MeshPart::RightArm);
    // Turned -30 degrees about z, which leans the tip outwards, away from the head.
    put(m, MeshLibrary::cone(0.04f, 0.16f, 6, kBone), {0.50f, 1.56f, 0.06f}, MeshPart::RightArm, Vec3::one(),
        Quat::euler(0.f, 0.f, -30.f));
    // A broad green torso, a leather harness, a dark red loincloth.
    box(m, {0.64f, 0.62f, 0.38f}, {0.f, 1.15f, 0.f}, kOrcSkin, MeshPart::Body);
    box(m, {0.52f, 0.34f, 0.05f}, {0.f, 1.22f, 0.19f}, kLeather, MeshPart::Body);
    box(m, {0.66f, 0.09f, 0.40f}, {0.f, 0.88f, 0.f}, kLeather, MeshPart::Body);
    box(m, {0.30f, 0.34f, 0.04f}, {0.f, 0.70f, 0.18f}, kDarkRed, MeshPart::Body);
    // Heavy head thrust forward, tusks, a dark brow.
    box(m, {0.32f, 0.30f, 0.32f}, {0.f, 1.60f, 0.07f}, kOrcSkin, MeshPart::Head);
    box(m, {0.34f, 0.06f, 0.10f}, {0.f, 1.70f, 0.21f}, Color{0.24f, 0.38f, 0.15f, 1.f}, MeshPart::Head);
    // The eyes reach z 0.245, just proud of the face at 0.07 + 0.16 = 0.23; further back they
    // would vanish inside the head.
    box(m, {0.05f, 0.04f, 0.02f}, {-0.08f, 1.64f, 0.235f}, kDarkRed, MeshPart::Head);
    box(m, {0.05f, 0.04f, 0.02f}, {0.08f, 1.64f, 0.235f}, kDarkRed, MeshPart::Head);
    for (float side : {-1.f, 1.f})
        put(m, MeshLibrary::cone(0.03f, 0.12f, 5, kBone), {0.09f * side, 1.52f, 0.22f}, MeshPart::Head);
    // An iron axe on a long haft.
    box(m, {0.05f, 0.05f, 0.95f}, {0.41f, 0.80f, 0.36f}, kLeather, MeshPart::Weapon);
    box(m, {0.04f, 0.34f, 0.24f}, {0.41f, 0.88f, 0.74f}, kIron, MeshPart::Weapon);
    // The bright edge is a little taller and thicker than the blade, so it encloses the blade's
    // front end at z 0.86.
    box(m, {0.045f, 0.36f, 0.04f}, {0.41f, 0.88f, 0.86f}, Color{0.70f, 0.70f, 0.72f, 1.f}, MeshPart::Weapon);
    m.pivots[int(MeshPart::Body)] = {0.f, 0.85f, 0.f};
    m.pivots[int(MeshPart::Head)] = {0.f, 1.46f, 0.f};
    m.pivots[int(MeshPart::LeftArm)] = {-0.41f, 1.40f, 0.f};
    m.pivots[int(MeshPart::RightArm)] = {0.41f, 1.40f, 0.f};
    m.pivots[int(MeshPart::LeftLeg)] = {-0.15f, 0.80f, 0.f};
    m.pivots[int(MeshPart::RightLeg)] = {0.15f, 0.80f, 0.f};
    m.pivots[int(MeshPart::Weapon)] = {0.41f, 0.80f, 0.f};
    return m;
}

// The stream's centre line across the back of the field, z at a given x (metres).
float streamZ(float x) { return 12.f + 2.f * std::sin(x * 0.15f); }

// Grass with a little per-face variation, rock where the hills steepen, a
// stream of water between sandy banks.
Color meadowFace(Vec3 centre, Vec3 normal) {
    // The tint depends on the face's position alone, not on the order in which faces are coloured.
    const float jitter = (models::hash01(centre.x, centre.z) - 0.5f) * 0.07f;
    // Distance to the stream measured along z, the same measure ground() uses to dig the bed; the
    // two must stay in step.
    const float off = std::fabs(centre.z - streamZ(centre.x));
    // Water is tested before sand, because the sand's wider limit would take the water too.
    if (off < 1.3f) return {0.26f + jitter * 0.3f, 0.50f + jitter * 0.3f, 0.78f, 1.f};
    if (off < 2.1f) return {0.74f + jitter, 0.67f + jitter, 0.46f, 1.f};
    const float slope = 1.f - std::clamp(normal.y, 0.f, 1.f);
    // Slope is 0 on level ground. Up to 0.2 it is all grass, from 0.4 all rock; a normal.y of 0.7
    // gives slope 0.3 and an even mix.
    const float t = std::clamp((slope - 0.2f) / 0.2f, 0.f, 1.f);
    const Color grass{0.34f + jitter, 0.56f + jitter * 1.2f, 0.22f + jitter * 0.5f, 1.f};
    const Color rock{0.52f + jitter, 0.49f + jitter, 0.45f + jitter, 1.f};
    return {grass.r + (rock.r - grass.r) * t, grass.g + (rock.g - grass.g) * t, grass.b + (rock.b - grass.b) * t, 1.f};
}

// A meadow of 100 × 100 m: flat where the troops stand, a stream across the
// back, rolling hills round the edge that hide where the world ends.
Mesh ground() {
    // 101 points make 100 cells of 1 m, and the odd count puts a point exactly at the origin.
    constexpr int n = 101;
    constexpr float cell = 1.f;
    std::vector<float> h(n * n);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Centres the grid: index 0 is at -50, 50 at 0 and 100 at +50.
            const float x = (float(i) - (n - 1) * 0.5f) * cell, z = (float(j) - (n - 1) * 0.5f) * cell;
            const float r = std::sqrt(x * x + z * z);
            // Zero within 24 m of the centre, which keeps the battlefield level.
            const float rise = std::max(r - 24.f, 0.f);
            const float rolling = 0.6f * std::sin(x * 0.21f) * std::cos(z * 0.17f) + 0.4f * std::sin(x * 0.07f + z * 0.11f);
            // The hills grow with the square of the distance: 34 m out, rise is 10 and adds 1.2 m.
            // The waves fade in over the first 6 m of the slope, so no step shows where the flat
            // part ends.
            float y = rise * rise * 0.012f + (rise > 0.f ? rolling * std::min(rise / 6.f, 1.f) * 1.6f : 0.f);
            // The stream has cut a valley through the hills on its way across.
            const float off = std::fabs(z - streamZ(x));
            // Flattens the hills near the stream: nothing is left within 1 m, half the height at
            // 5.5 m, all of it from 10 m.
            y *= std::clamp((off - 1.f) / 9.f, 0.f, 1.f);
            // Digs the bed after the flattening, so it is 0.3 m deep at the centre line wherever
            // the stream runs and shallows to nothing at 1.6 m, just past the water's edge at 1.3.
            if (off < 1.6f) y -= 0.3f * (1.f - off / 1.6f);
            // Rows run along z and columns along x.
            h[size_t(j) * n + i] = y;
        }
    }
    return MeshLibrary::heightfield(h, n, n, cell, meadowFace);
}

Mesh pine() {
    Mesh m;
    put(m, MeshLibrary::cylinder(0.16f, 1.2f, 7, Color{0.42f, 0.27f, 0.15f, 1.f}), {0.f, 0.6f, 0.f}, MeshPart::Fixed);
    const Color needles[] = {{0.16f, 0.42f, 0.22f, 1.f}, {0.19f, 0.47f, 0.24f, 1.f}, {0.22f, 0.52f, 0.26f, 1.f}};
    put(m, MeshLibrary::cone(1.25f, 1.7f, 8, needles[0]), {0.f, 1.75f, 0.f}, MeshPart::Fixed);
    put(m, MeshLibrary::cone(0.98f, 1.5f, 8, needles[1]), {0.f, 2.55f, 0.f}, MeshPart::Fixed);
    put(m, MeshLibrary::cone(0.68f, 1.3f, 8, needles[2]), {0.f, 3.30f, 0.f}, MeshPart::Fixed);
    return m;
}

Mesh rock() {
    Mesh m;
    // Squashed to about 0.56 half height and centred at 0.25, so its underside is sunk in the
    // ground and no gap shows on a slope.
    put(m, MeshLibrary::sphere(0.8f, 7, 4, Color{0.58f, 0.56f, 0.53f, 1.f}), {0.f, 0.25f, 0.f}, MeshPart::Fixed,
        {1.3f, 0.7f, 1.f});
    put(m, MeshLibrary::sphere(0.45f, 6, 3, Color{0.50f, 0.49f, 0.47f, 1.f}), {0.75f, 0.12f, 0.35f}, MeshPart::Fixed);
    return m;
}

}  // namespace

// Scenes find the models by these names.
void addDemoMeshes(MeshLibrary& library) {
    library.add("demo/knight", knight());
    library.add("demo/orc", orc());
    library.add("demo/ground", ground());
    library.add("demo/pine", pine());
    library.add("demo/rock", rock());
}

}  // namespace cf
