#include "game/models/FieldModels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/MeshLibrary.h"
#include "game/models/ModelKit.h"
#include "game/models/Palette.h"

namespace cf::models {

namespace {

constexpr float kDeg = 3.14159265f / 180.f;
// Half the side of the square troops fight on, in metres; the ground is flat inside it.
constexpr float kFieldHalf = 32.f;

// The meadow stream's centre line, across the human half (+z) just short of the
// orcs' ground: z at a given x (metres).
float meadowStreamZ(float x) { return 2.4f - 0.8f * std::sin(x * 0.18f); }

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f};
}

Color jitter(Color c, float x, float z, float amount) {
    const float j = (hash01(x, z) - 0.5f) * amount;
    return {std::clamp(c.r + j, 0.f, 1.f), std::clamp(c.g + j * 1.1f, 0.f, 1.f), std::clamp(c.b + j * 0.6f, 0.f, 1.f), 1.f};
}

// Flat where troops stand; beyond the square the land rises into rolling hills
// that hide where the world ends.
float hillHeight(float x, float z) {
    const float rise = std::max(std::max(std::fabs(x), std::fabs(z)) - kFieldHalf, 0.f);
    if (rise <= 0.f) return 0.f;
    const float rolling = 0.6f * std::sin(x * 0.13f) * std::cos(z * 0.11f) + 0.4f * std::sin(x * 0.05f + z * 0.07f);
    return rise * rise * 0.02f + rolling * std::min(rise / 8.f, 1.f) * 2.5f;
}

constexpr int kSamples = 71;
constexpr float kCell = 2.f;

Mesh terrain(float (*height)(float, float), const MeshLibrary::FaceColor& color) {
    std::vector<float> h(kSamples * kSamples);
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
            const float x = (float(i) - (kSamples - 1) * 0.5f) * kCell, z = (float(j) - (kSamples - 1) * 0.5f) * kCell;
            h[std::size_t(j) * kSamples + i] = height(x, z);
        }
    Mesh m = MeshLibrary::heightfield(h, kSamples, kSamples, kCell, color);
    m.setPart(MeshPart::Fixed);
    return m;
}

float meadowHeight(float x, float z) {
    float y = hillHeight(x, z);
    // The stream has cut its bed across the field and a valley through the hills.
    const float off = std::fabs(z - meadowStreamZ(x));
    if (std::fabs(x) > kFieldHalf) y *= std::clamp((off - 2.f) / 10.f, 0.f, 1.f);
    return y;
}

// The stream: a smooth ribbon of water between sandy banks, laid just over the
// ground along its curve (finer than the terrain's cells could draw it).
Mesh stream() {
    ModelKit k;
    k.part = MeshPart::Fixed;
    const struct {
        float inner, outer, y;
        Color c;
    } bands[] = {{0.f, 1.1f, 0.03f, rgb(72, 150, 210)}, {1.1f, 1.8f, 0.02f, rgb(200, 184, 136)}};
    for (float x = -70.f; x < 70.f; x += 1.f) {
        const float z0 = meadowStreamZ(x), z1 = meadowStreamZ(x + 1.f);
        for (const auto& b : bands)
            for (float side : {-1.f, 1.f}) {
                const float a = b.inner * side, o = b.outer * side;
                const Color c = jitter(b.c, x, side, 0.03f);
                Vec3 p0{x, b.y, z0 + a}, p1{x + 1.f, b.y, z1 + a}, p2{x + 1.f, b.y, z1 + o}, p3{x, b.y, z0 + o};
                if (side > 0) k.mesh.addQuad(p0, p3, p2, p1, c, MeshPart::Fixed);
                else k.mesh.addQuad(p0, p1, p2, p3, c, MeshPart::Fixed);
            }
    }
    return std::move(k.mesh);
}

Color meadowFace(Vec3 centre, Vec3 normal) {
    const float slope = 1.f - std::clamp(normal.y, 0.f, 1.f);
    const Color grass = jitter(std::fabs(centre.x) < kFieldHalf && std::fabs(centre.z) < kFieldHalf
                                   ? rgb(104, 168, 70) : rgb(92, 150, 62), centre.x, centre.z, 0.07f);
    return mix(grass, jitter(rgb(128, 120, 108), centre.x, centre.z, 0.05f), std::clamp((slope - 0.25f) / 0.2f, 0.f, 1.f));
}

// Frozen ponds lie on the snowfield; troops cross them like the snow.
struct Pond {
    float x, z, rx, rz;
};
constexpr Pond kPonds[] = {{-10.f, 2.f, 4.5f, 2.6f}, {12.f, -1.5f, 4.f, 2.2f}, {-3.f, -18.f, 3.f, 1.8f}};

bool onIce(float x, float z) {
    for (const Pond& p : kPonds) {
        const float dx = (x - p.x) / p.rx, dz = (z - p.z) / p.rz;
        if (dx * dx + dz * dz < 1.f) return true;
    }
    return false;
}

// The ponds' ice, smooth-edged over the terrain's cells: a pale rim round a
// deeper blue sheet, with a few cracks.
Mesh ice() {
    ModelKit k;
    k.part = MeshPart::Fixed;
    for (const Pond& p : kPonds) {
        const Vec3 at{p.x, 0.f, p.z};
        k.add(MeshLibrary::cylinder(1.f, 0.02f, 28, rgb(196, 226, 242)), Mat4::trs(at + Vec3{0.f, 0.02f, 0.f},
              Quat::identity(), {p.rx + 0.25f, 1.f, p.rz + 0.25f}));
        k.add(MeshLibrary::cylinder(1.f, 0.02f, 28, rgb(128, 182, 222)), Mat4::trs(at + Vec3{0.f, 0.035f, 0.f},
              Quat::identity(), {p.rx, 1.f, p.rz}));
        for (int c = 0; c < 3; ++c) {
            const float a = hash01(p.x, float(c)) * 3.14159f, len = 0.5f + 0.4f * hash01(p.z, float(c));
            const Vec3 d{std::cos(a) * p.rx * len, 0.f, std::sin(a) * p.rz * len};
            k.box({0.04f, 0.01f, d.magnitude()}, at + d * 0.3f + Vec3{0.f, 0.05f, 0.f}, rgb(220, 238, 248),
                  {0.f, std::atan2(d.x, d.z) * 57.2958f, 0.f});
        }
    }
    k.mesh.setPart(MeshPart::Fixed);
    return std::move(k.mesh);
}

float snowHeight(float x, float z) { return hillHeight(x, z) * 1.15f; }

Color snowFace(Vec3 centre, Vec3 normal) {
    const float slope = 1.f - std::clamp(normal.y, 0.f, 1.f);
    const Color snow = jitter(rgb(190, 204, 222), centre.x, centre.z, 0.1f);
    return mix(snow, jitter(rgb(120, 126, 134), centre.x, centre.z, 0.05f), std::clamp((slope - 0.35f) / 0.2f, 0.f, 1.f));
}

// How finely scenery is cut: Near for what stands on the field, Far for the woods round it,
// seen from 35 m and more, where a leaf ball of 30 faces looks the same as one of 56 and
// every face costs vertex work on a software rasteriser.
enum class Detail { Near, Far };

void oak(ModelKit& k, Vec3 at, float size, float seed, Detail detail = Detail::Near) {
    const bool far = detail == Detail::Far;
    k.cylinder(0.2f * size, 1.8f * size, at + Vec3{0.f, 0.9f * size, 0.f}, palette::kWood, {}, far ? 5 : 6);
    const Color leaves[] = {rgb(78, 150, 58), rgb(66, 134, 50), rgb(92, 164, 66)};
    for (int i = 0; i < 4; ++i) {
        const float a = (seed * 360.f + float(i) * 100.f) * kDeg;
        const Vec3 c = at + Vec3{std::cos(a) * 0.5f, 2.6f + 0.25f * float(i % 2), std::sin(a) * 0.5f} * size;
        k.ball((0.75f + 0.15f * float(i % 3)) * size, c, leaves[i % 3], Vec3::one(), far ? 5 : 7, far ? 3 : 4);
    }
}

void pine(ModelKit& k, Vec3 at, float size, bool snowy, Detail detail = Detail::Near) {
    const int sides = detail == Detail::Far ? 5 : 7;
    k.cylinder(0.16f * size, 1.2f * size, at + Vec3{0.f, 0.6f * size, 0.f}, palette::kDarkWood, {}, detail == Detail::Far ? 4 : 6);
    const Color needles[] = {rgb(40, 100, 58), rgb(48, 112, 64), rgb(56, 124, 70)};
    const float tiers[][3] = {{1.25f, 1.7f, 1.75f}, {0.98f, 1.5f, 2.55f}, {0.68f, 1.3f, 3.3f}};
    for (int i = 0; i < 3; ++i) {
        const auto& t = tiers[i];
        k.cone(t[0] * size, t[1] * size, at + Vec3{0.f, t[2] * size, 0.f}, needles[i], {}, sides);
        if (snowy) k.cone(t[0] * 0.72f * size, t[1] * 0.5f * size, at + Vec3{0.f, (t[2] + t[1] * 0.27f) * size, 0.f},
                          rgb(240, 246, 250), {}, sides);
    }
}

// A boulder about a metre across, sitting on the ground.
void boulder(ModelKit& k, Vec3 at, Vec3 size, Color c, Detail detail = Detail::Near) {
    const bool far = detail == Detail::Far;
    k.ball(0.5f, at + Vec3{0.f, 0.35f * size.y, 0.f}, c, {size.x, size.y * 0.8f, size.z}, far ? 5 : 7, far ? 3 : 4);
    k.ball(0.3f, at + Vec3{0.25f * size.x, 0.2f * size.y, 0.2f * size.z}, shade(c, -0.1f), size, far ? 4 : 6, far ? 2 : 3);
    k.ball(0.25f, at + Vec3{-0.3f * size.x, 0.15f * size.y, -0.15f * size.z}, shade(c, 0.08f), size, far ? 4 : 6,
           far ? 2 : 3);
}

Mesh prop(void (*build)(ModelKit&)) {
    ModelKit k;
    k.part = MeshPart::Fixed;
    build(k);
    return std::move(k.mesh);
}

// Which of the border's tiles a point round the field falls in: a 4 x 4 grid over the
// woods with the field's own four cells left out, numbered row by row (0..kBorderTiles-1).
int borderTileOf(float x, float z) {
    auto band = [](float v) { return v < -kFieldHalf - 2.f ? 0 : v < 0.f ? 1 : v < kFieldHalf + 2.f ? 2 : 3; };
    const int col = band(x), row = band(z);
    int index = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            if ((r == 1 || r == 2) && (c == 1 || c == 2)) continue;
            if (r == row && c == col) return index;
            ++index;
        }
    return 0;  // inside the field: no woods grow there
}

// Woods and boulders on the hills round the field, grown on the terrain's height, in
// tiles: each tile is culled on its own, so the woods behind the camera cost nothing.
std::vector<Mesh> border(bool snowy) {
    std::vector<ModelKit> kits(kBorderTiles);
    for (ModelKit& kit : kits) kit.part = MeshPart::Fixed;
    for (int i = 0; i < 420; ++i) {
        const float a = hash01(float(i), 1.7f) * 360.f * kDeg;
        const float r = kFieldHalf + 3.f + hash01(float(i), 9.1f) * 34.f;
        // Spread over the square ring round the field, not a circle.
        const float x = std::clamp(std::cos(a) * r * 1.3f, -68.f, 68.f), z = std::clamp(std::sin(a) * r * 1.3f, -68.f, 68.f);
        if (std::max(std::fabs(x), std::fabs(z)) < kFieldHalf + 2.5f) continue;
        if (!snowy && std::fabs(z - meadowStreamZ(x)) < 3.f) continue;
        const Vec3 at{x, (snowy ? snowHeight : meadowHeight)(x, z) - 0.1f, z};
        const float size = 0.8f + hash01(x, z) * 0.7f, pick = hash01(z, x);
        ModelKit& k = kits[std::size_t(borderTileOf(x, z))];
        if (pick < 0.12f)
            boulder(k, at, Vec3{1.6f, 1.1f, 1.4f} * size, snowy ? rgb(150, 154, 160) : rgb(140, 134, 124), Detail::Far);
        else if (snowy || pick < 0.45f) pine(k, at, size * 1.2f, snowy, Detail::Far);
        else oak(k, at, size * 1.1f, pick, Detail::Far);
    }
    std::vector<Mesh> tiles;
    for (ModelKit& kit : kits) tiles.push_back(std::move(kit.mesh));
    return tiles;
}

// Small things strewn over the field itself, too low to stand in anyone's way:
// tufts, flowers, bushes and pebbles on the meadow; drifts, stones and frozen grass on the snow.
Mesh fieldDecor(bool snowy) {
    ModelKit k;
    k.part = MeshPart::Fixed;
    const Color flowers[] = {rgb(250, 230, 90), rgb(240, 240, 245), rgb(220, 90, 120), rgb(150, 120, 230)};
    for (int i = 0; i < 300; ++i) {
        const float x = (hash01(float(i), 3.3f) - 0.5f) * 2.f * (kFieldHalf - 1.f);
        const float z = (hash01(float(i), 7.7f) - 0.5f) * 2.f * (kFieldHalf - 1.f);
        if (!snowy && std::fabs(z - meadowStreamZ(x)) < 2.2f) continue;
        if (snowy && onIce(x, z)) continue;
        const float pick = hash01(x, z), size = 0.6f + hash01(z, x) * 0.8f;
        const Vec3 at{x, 0.f, z};
        if (snowy) {
            if (pick < 0.5f) k.ball(0.5f * size, at, rgb(236, 242, 248), {1.6f, 0.28f, 1.f}, 6, 3);
            else if (pick < 0.75f) k.ball(0.16f * size, at, rgb(110, 112, 118), {1.2f, 0.7f, 1.f}, 5, 3);
            else
                for (int b = 0; b < 3; ++b)
                    k.spike(at + Vec3{0.06f * float(b - 1), 0.f, 0.f}, at + Vec3{0.1f * float(b - 1), 0.3f * size, 0.04f},
                            0.025f, rgb(196, 186, 140), 3);
        } else if (pick < 0.5f) {
            for (int b = 0; b < 4; ++b)
                k.spike(at + Vec3{0.07f * float(b) - 0.1f, 0.f, 0.f}, at + Vec3{0.14f * float(b) - 0.2f, 0.45f * size, 0.05f},
                        0.05f, jitter(rgb(58, 118, 40), x, float(b), 0.08f), 3);
        } else if (pick < 0.75f) {
            for (int f = 0; f < 3; ++f) {
                const Vec3 p = at + Vec3{0.18f * float(f - 1), 0.f, 0.12f * float(f % 2)};
                k.ball(0.1f, p + Vec3{0.f, 0.2f, 0.f}, flowers[int(hash01(x, float(f)) * 4.f) % 4], Vec3::one(), 5, 3);
                k.spike(p, p + Vec3{0.f, 0.18f, 0.f}, 0.02f, rgb(70, 130, 50), 3);
            }
        } else if (pick < 0.88f) {
            k.ball(0.38f * size, at + Vec3{0.f, 0.12f, 0.f}, jitter(rgb(62, 124, 46), x, z, 0.06f), {1.2f, 0.8f, 1.f}, 6, 3);
        } else {
            k.ball(0.12f * size, at, rgb(150, 146, 138), {1.3f, 0.6f, 1.f}, 5, 3);
        }
    }
    return std::move(k.mesh);
}

void addBorder(MeshLibrary& library, const std::string& name, std::vector<Mesh> tiles) {
    for (std::size_t i = 0; i < tiles.size(); ++i) library.add(name + "." + std::to_string(i), std::move(tiles[i]));
}

}  // namespace

void addFieldModels(MeshLibrary& library) {
    library.add("field/Meadow", terrain(meadowHeight, meadowFace));
    library.add("field/Snowfield", terrain(snowHeight, snowFace));
    addBorder(library, "field/MeadowBorder", border(false));
    library.add("field/Stream", stream());
    library.add("field/MeadowDecor", fieldDecor(false));
    library.add("field/SnowDecor", fieldDecor(true));
    library.add("field/Ice", ice());
    addBorder(library, "field/SnowBorder", border(true));
    library.add("prop/Oak", prop([](ModelKit& k) { oak(k, {}, 1.f, 0.3f); }));
    library.add("prop/Pine", prop([](ModelKit& k) { pine(k, {}, 1.05f, false); }));
    library.add("prop/SnowPine", prop([](ModelKit& k) { pine(k, {}, 1.05f, true); }));
    // Unit-sized, stretched to each rock's size by its object's scale.
    library.add("prop/Rock", prop([](ModelKit& k) { boulder(k, {}, Vec3::one(), rgb(142, 138, 130)); }));
    library.add("prop/IceRock", prop([](ModelKit& k) { boulder(k, {}, Vec3::one(), rgb(184, 222, 240)); }));
    library.add("prop/RuinWall", prop([](ModelKit& k) {
        // A broken wall 1.2 m thick and 4 m long, snow along its ragged top.
        const Color stone = rgb(150, 150, 146), snow = rgb(240, 246, 250);
        const float heights[] = {2.4f, 2.1f, 1.6f, 2.3f, 1.2f};
        for (int i = 0; i < 5; ++i) {
            const float z = -1.6f + 0.8f * float(i), h = heights[i];
            k.box({1.2f, h, 0.8f}, {0.f, h * 0.5f, z}, shade(stone, (float(i % 2) - 0.5f) * 0.1f));
            k.box({1.24f, 0.1f, 0.82f}, {0.f, h + 0.05f, z}, snow);
        }
        k.box({1.5f, 0.5f, 0.6f}, {0.9f, 0.25f, 1.5f}, shade(stone, -0.1f), {0.f, 20.f, 10.f});
    }));
    library.add("prop/RuinTower", prop([](ModelKit& k) {
        // Two pillars of an old gate and the stub of its arch, 3 m wide.
        const Color stone = rgb(138, 138, 134), snow = rgb(240, 246, 250);
        for (float side : {-1.f, 1.f}) {
            const float h = side < 0 ? 3.2f : 2.5f;
            k.box({0.9f, h, 1.0f}, {1.05f * side, h * 0.5f, 0.f}, stone);
            k.box({0.94f, 0.1f, 1.04f}, {1.05f * side, h + 0.05f, 0.f}, snow);
        }
        k.box({1.4f, 0.5f, 1.0f}, {-0.45f, 2.85f, 0.f}, shade(stone, 0.06f), {0.f, 0.f, -12.f});
        k.box({0.7f, 0.4f, 0.7f}, {0.4f, 0.2f, 0.7f}, shade(stone, -0.12f), {0.f, 35.f, 0.f});
    }));
}

}  // namespace cf::models
