/*
 * Builds the meshes for projectiles and spell effects from simple solids and registers them under
 * fixed names. Each builder fills a local ModelKit and moves its mesh out; addEffectModels calls
 * the builders with sizes and colours and gives the results to the library. Several looks share
 * one builder and differ just in their arguments. The spiky effects share burst, which adds to the
 * caller's kit instead of making a mesh of its own.
 */
#include "game/models/EffectModels.h"

#include <cmath>

#include "engine/render/MeshLibrary.h"
#include "game/models/ModelKit.h"
#include "game/models/Palette.h"

namespace cf::models {

using namespace palette;

namespace {

constexpr float kDeg = 3.14159265f / 180.f;

// The shaft is centred on the origin and the head is added beyond it: at length 0.75 the shaft
// ends at z = 0.375 and the tip reaches 0.535.
Mesh arrow(float length, Color shaft, Color head, Color fletching) {
    ModelKit k;
    k.box({0.04f, 0.04f, length}, {}, shaft);
    k.spike({0.f, 0.f, length * 0.5f}, {0.f, 0.f, length * 0.5f + 0.16f}, 0.05f, head, 4);
    // The same flat vane is laid twice, a quarter turn apart, to form a cross; its rear edge is
    // flush with the shaft's end.
    for (float a : {0.f, 90.f}) k.box({0.14f, 0.015f, 0.16f}, {0.f, 0.f, -length * 0.5f + 0.08f}, fletching, {0.f, 0.f, a});
    // A member of a local is not moved implicitly on return, so without std::move the mesh would
    // be copied.
    return std::move(k.mesh);
}

Mesh rock(float radius, Color c) {
    ModelKit k;
    k.ball(radius, {}, c, {1.f, 0.85f, 1.05f}, 7, 4);
    k.ball(radius * 0.55f, {radius * 0.45f, radius * 0.3f, 0.f}, shade(c, -0.15f), Vec3::one(), 5, 3);
    return std::move(k.mesh);
}

// Spikes all round a centre, like sparks or rays; `count` of them spread by a golden angle.
void burst(ModelKit& k, Vec3 centre, int count, float inner, float outer, float radius, Color c) {
    for (int i = 0; i < count; ++i) {
        // Heights are spaced evenly from top to bottom: ten spikes give y = 0.9, 0.7 and so on to
        // -0.9. A count of zero adds nothing, as the loop never divides.
        const float y = 1.f - 2.f * (float(i) + 0.5f) / float(count);
        // This radius keeps `d` at unit length, so `inner` and `outer` are true distances from the
        // centre.
        const float r = std::sqrt(std::max(0.f, 1.f - y * y)), a = float(i) * 137.5f * kDeg;
        const Vec3 d{std::cos(a) * r, y, std::sin(a) * r};
        // Lengths cycle through 0.75, 1.0 and 1.25 times `outer`, so the longest spikes overshoot
        // it by a quarter.
        k.spike(centre + d * inner, centre + d * (outer * (0.75f + 0.25f * float(i % 3))), radius, c, 4);
    }
}

// A teardrop of fire: a hot core, a flame licking upwards, sparks round it.
Mesh flame(Color outer, Color core, Color sparks) {
    ModelKit k;
    k.ball(0.5f, {}, outer, Vec3::one(), 10, 6);
    k.spike({0.f, 0.25f, 0.f}, {0.f, 1.2f, 0.f}, 0.42f, outer, 8);
    k.ball(0.3f, {0.f, 0.05f, 0.f}, core, Vec3::one(), 8, 5);
    burst(k, {}, 10, 0.4f, 0.85f, 0.07f, sparks);
    return std::move(k.mesh);
}

Mesh holyLight() {
    ModelKit k;
    const Color gold = rgb(255, 236, 150), white = rgb(255, 252, 230);
    k.cylinder(0.35f, 4.f, {0.f, 2.f, 0.f}, white, {}, 10);
    k.cylinder(0.9f, 0.06f, {0.f, 0.05f, 0.f}, gold, {}, 16);
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 45.f * kDeg;
        k.spike({0.f, 0.4f, 0.f}, {std::cos(a) * 0.95f, 0.4f, std::sin(a) * 0.95f}, 0.07f, gold, 4);
    }
    k.ball(0.35f, {0.f, 0.5f, 0.f}, white, Vec3::one(), 8, 5);
    return std::move(k.mesh);
}

Mesh darkSpell() {
    ModelKit k;
    const Color green = rgb(110, 255, 70), deep = rgb(30, 110, 20);
    k.ball(0.45f, {}, deep, Vec3::one(), 8, 5);
    burst(k, {}, 14, 0.3f, 0.95f, 0.09f, green);
    // A skull's grin in the middle of it.
    k.ball(0.22f, {0.f, 0.05f, 0.f}, green, {1.f, 1.1f, 1.f}, 6, 4);
    return std::move(k.mesh);
}

Mesh killBurst() {
    ModelKit k;
    k.ball(0.6f, {}, rgb(255, 90, 30), Vec3::one(), 8, 5);
    burst(k, {}, 16, 0.4f, 1.2f, 0.12f, rgb(255, 200, 80));
    return std::move(k.mesh);
}

Mesh healRing() {
    ModelKit k;
    for (int i = 0; i < 24; ++i) {
        const float a = float(i) * 15.f * kDeg;
        const Vec3 at{std::cos(a) * 7.5f, 0.05f, std::sin(a) * 7.5f};
        // Boxes stand about 1.96 apart on the ring and are 2.0 long, so they just close it. The
        // yaw is the negative of the angle to keep the long side along the ring.
        k.box({0.4f, 0.08f, 2.0f}, at, rgb(220, 255, 170), {0.f, -float(i) * 15.f, 0.f});
        // Even steps carry a spike, 1.8 high on multiples of four and 1.2 on the others.
        if (i % 2 == 0) k.spike(at, at + Vec3{0.f, 1.2f + 0.6f * float(i % 4 == 0), 0.f}, 0.18f, rgb(160, 255, 150), 4);
    }
    return std::move(k.mesh);
}

}  // namespace

void addEffectModels(MeshLibrary& library) {
    library.add("proj/Arrow", arrow(0.75f, kWood, kSteel, rgb(240, 240, 240)));
    library.add("proj/OrcArrow", arrow(0.75f, kDarkWood, kBone, kDarkRed));
    library.add("proj/Bolt", arrow(1.1f, kDarkWood, kIron, kBlue));
    library.add("proj/OrcSpear", arrow(1.6f, kWood, kBone, kDarkRed));
    library.add("proj/Rock", rock(0.3f, rgb(139, 131, 120)));
    library.add("proj/OrcRock", rock(0.32f, rgb(110, 101, 92)));
    library.add("fx/Fireball", flame(rgb(255, 110, 20), rgb(255, 230, 140), rgb(255, 190, 60)));
    library.add("fx/DarkFireball", flame(rgb(170, 70, 255), rgb(255, 110, 240), rgb(120, 40, 200)));
    library.add("fx/HolyLight", holyLight());
    library.add("fx/DarkSpell", darkSpell());
    library.add("fx/KillBurst", killBurst());
    library.add("fx/HealRing", healRing());
}

}  // namespace cf::models
