/*
 * Generates flat-shaded shapes and keeps finished meshes under names. Round shapes are described
 * as a profile that lathe() revolves, while boxes, grids and terrain place their corners directly;
 * both routes end in Mesh::addTriangle() or Mesh::addQuad(), which give each face its own
 * vertices. The generators are static and store nothing: a mesh enters the map only through add(),
 * which stamps it with a number from one counter. find() and revision() read the same entry, so
 * the number tells whether the mesh behind a name was replaced.
 */
#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"

namespace cf {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Convex primitives are built without caring for corner order: each face is
// turned to face `outward` (away from the shape's inside).
void orientedTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Color color) {
    if (dot(cross(b - a, c - a), outward) < 0.f) std::swap(b, c);
    m.addTriangle(a, b, c, color);
}

void orientedQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Color color) {
    // Swapping b and d walks the edge the other way, (a, d, c, b), and keeps a-c as the diagonal;
    // swapping b and c would make the quad cross itself.
    if (dot(cross(b - a, c - a), outward) < 0.f) std::swap(b, d);
    m.addQuad(a, b, c, d, color);
}

// One ring of a lathe profile: its height on the y axis and its distance from that axis.
struct ProfilePoint {
    float y, radius;
};

// Revolves a profile (top to bottom) about the y axis; rings of radius 0 are
// poles, and a top or bottom ring with a radius gets a flat cap. The shape
// must be convex around the origin, which orients every face.
Mesh lathe(const std::vector<ProfilePoint>& profile, int segments, Color color) {
    Mesh m;
    auto at = [&](std::size_t ring, int k) {
        // The modulo brings the last column back to angle 0, so the closing edge matches the first
        // exactly; the sine of a rounded full turn would be slightly off.
        const float a = 2.f * kPi * static_cast<float>(k % segments) / static_cast<float>(segments);
        const ProfilePoint& p = profile[ring];
        return Vec3{p.radius * std::sin(a), p.y, p.radius * std::cos(a)};
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int k = 0; k < segments; ++k) {
            const Vec3 a = at(i, k), b = at(i, k + 1), c = at(i + 1, k + 1), d = at(i + 1, k);
            // With the origin inside the shape, the mean of the corners points outward well enough
            // to choose the winding.
            const Vec3 centre = (a + b + c + d) * 0.25f;
            // At a pole two corners of the quad coincide, so only the triangle that has area is
            // added.
            if (profile[i].radius <= 0.f) orientedTriangle(m, a, c, d, centre, color);
            else if (profile[i + 1].radius <= 0.f) orientedTriangle(m, a, b, c, centre, color);
            else orientedQuad(m, a, b, c, d, centre, color);
        }
    }
    for (std::size_t ring : {std::size_t{0}, profile.size() - 1}) {
        // A cylinder gets both caps, a cone only its base, and a sphere or capsule none.
        if (profile[ring].radius <= 0.f) continue;
        const Vec3 centre{0.f, profile[ring].y, 0.f};
        const Vec3 outward{0.f, ring == 0 ? 1.f : -1.f, 0.f};
        for (int k = 0; k < segments; ++k) orientedTriangle(m, centre, at(ring, k), at(ring, k + 1), outward, color);
    }
    return m;
}

// Mixes two cell coordinates into a repeatable number, so terrain keeps its shades when rebuilt.
// Unsigned arithmetic makes negative coordinates and overflow wrap harmlessly.
std::uint32_t hash2(int x, int z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

Color meadow(Vec3 centre, Vec3 normal, int cellX, int cellZ) {
    // Grass on gentle ground, earth and rock where it steepens; a little
    // per-face variation so the facets read as low-poly rather than flat.
    const float slope = 1.f - std::clamp(normal.y, 0.f, 1.f);
    // Ranges from -0.03 to just under +0.03; a remainder of 750 gives 0.25 * 0.06 = 0.015.
    const float jitter = (static_cast<float>(hash2(cellX, cellZ) % 1000u) / 1000.f - 0.5f) * 0.06f;
    Color grass{0.38f + jitter, 0.58f + jitter, 0.25f, 1.f};
    Color rock{0.52f + jitter, 0.48f + jitter, 0.42f + jitter, 1.f};
    // Pure grass down to normal.y = 0.82 and pure rock from 0.62; a 45 degree slope (0.707) gives
    // t of about 0.57.
    const float t = std::clamp((slope - 0.18f) / 0.2f, 0.f, 1.f);
    // Higher ground is lighter and lower ground darker, by 0.02 per metre up to 4 m either way.
    const float lift = std::clamp(centre.y * 0.02f, -0.08f, 0.08f);
    return {grass.r + (rock.r - grass.r) * t + lift, grass.g + (rock.g - grass.g) * t + lift,
            grass.b + (rock.b - grass.b) * t + lift, 1.f};
}

}  // namespace

const std::vector<std::string>& MeshLibrary::primitiveNames() {
    // addPrimitives() spells out the same names itself, so a new primitive has to be entered in
    // both places.
    static const std::vector<std::string> names{"box", "sphere", "cylinder", "cone", "capsule", "plane", "quad"};
    return names;
}

void MeshLibrary::addPrimitives() {
    add("box", box({1.f, 1.f, 1.f}));
    add("sphere", sphere(0.5f));
    add("cylinder", cylinder(0.5f, 1.f));
    add("cone", cone(0.5f, 1.f));
    add("capsule", capsule(0.5f, 2.f));
    add("plane", planeGrid(10.f, 10.f, 10, 10));
    Mesh quad;
    // Faces -z, towards a camera looking along +z.
    quad.addQuad({-0.5f, -0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {});
    add("quad", std::move(quad));
}

bool MeshLibrary::add(std::string name, Mesh mesh) {
    // Checked before the map is touched, so a refused mesh leaves an earlier one of that name in
    // place.
    if (std::string why = mesh.validate(); !why.empty()) {
        Log::info("MeshLibrary: mesh '" + name + "' refused: " + why);
        return false;
    }
    auto& slot = m_meshes[std::move(name)];
    if (!slot) slot = std::make_unique<Entry>();
    slot->mesh = std::move(mesh);
    // Incrementing first makes 1 the lowest stamp, which leaves 0 free to mean "no such mesh" in
    // revision().
    slot->revision = ++m_lastRevision;
    return true;
}

bool MeshLibrary::remove(std::string_view name) {
    auto it = m_meshes.find(name);
    if (it == m_meshes.end()) return false;
    m_meshes.erase(it);
    return true;
}

const Mesh* MeshLibrary::find(std::string_view name) const {
    auto it = m_meshes.find(name);
    return it == m_meshes.end() ? nullptr : &it->second->mesh;
}

std::uint64_t MeshLibrary::revision(std::string_view name) const {
    auto it = m_meshes.find(name);
    return it == m_meshes.end() ? 0 : it->second->revision;
}

std::vector<std::string> MeshLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(m_meshes.size());
    for (auto& [name, entry] : m_meshes) out.push_back(name);
    return out;
}

Mesh MeshLibrary::box(Vec3 size, Color color) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    // Each face from its normal n and two axes u, v with cross(u, v) = n.
    struct Face {
        Vec3 n, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        // For size (2, 4, 6) the +x face gets c = (1, 0, 0), u = (0, 2, 0) and v = (0, 0, 3), so
        // its first corner is (1, -2, -3).
        const Vec3 c = scale(f.n, h), u = scale(f.u, h), v = scale(f.v, h);
        // The first edge runs along u and the next along v, so the quad faces cross(u, v), which
        // is n.
        m.addQuad(c - u - v, c + u - v, c + u + v, c - u + v, color);
    }
    return m;
}

Mesh MeshLibrary::sphere(float radius, int segments, int rings, Color color) {
    segments = std::clamp(segments, 3, 64);
    rings = std::clamp(rings, 2, 32);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The poles get an exact 0 because lathe() recognises them by radius, and a rounded sine
        // of pi is not exactly 0.
        profile.push_back({radius * std::cos(a), i == 0 || i == rings ? 0.f : radius * std::sin(a)});
    }
    return lathe(profile, segments, color);
}

Mesh MeshLibrary::cylinder(float radius, float height, int segments, Color color) {
    // Profiles go top first: lathe() turns the cap of ring 0 up and that of the last ring down.
    return lathe({{height * 0.5f, radius}, {-height * 0.5f, radius}}, std::clamp(segments, 3, 64), color);
}

Mesh MeshLibrary::cone(float radius, float height, int segments, Color color) {
    return lathe({{height * 0.5f, 0.f}, {-height * 0.5f, radius}}, std::clamp(segments, 3, 64), color);
}

Mesh MeshLibrary::capsule(float radius, float height, int segments, int rings, Color color) {
    rings = std::clamp(rings, 1, 16);
    // Radius 0.5 and height 2 give 0.5. A height below twice the radius gives 0, so the result is
    // a full sphere, taller than asked.
    const float half = std::max(height * 0.5f - radius, 0.f);  // half the straight part
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {  // top hemisphere, pole to equator
        const float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The last of these rings is the equator at +half; the next loop starts with one at -half,
        // and the band between them is the straight side.
        profile.push_back({half + radius * std::cos(a), i == 0 ? 0.f : radius * std::sin(a)});
    }
    // With no straight part the equator ring is already there.
    for (int i = half > 0.f ? 0 : 1; i <= rings; ++i) {  // bottom hemisphere, equator to pole
        const float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({-half - radius * std::sin(a), i == rings ? 0.f : radius * std::cos(a)});
    }
    return lathe(profile, std::clamp(segments, 3, 64), color);
}

Mesh MeshLibrary::planeGrid(float sizeX, float sizeZ, int cellsX, int cellsZ, Color color) {
    cellsX = std::clamp(cellsX, 1, 1024);
    cellsZ = std::clamp(cellsZ, 1, 1024);
    Mesh m;
    const float dx = sizeX / static_cast<float>(cellsX), dz = sizeZ / static_cast<float>(cellsZ);
    for (int j = 0; j < cellsZ; ++j) {
        for (int i = 0; i < cellsX; ++i) {
            // Each corner is computed from its index, not by adding up steps, so rounding errors
            // don't accumulate; 10 m in 10 cells starts at -5 and the last cell at 4.
            const float x0 = -sizeX * 0.5f + dx * static_cast<float>(i), z0 = -sizeZ * 0.5f + dz * static_cast<float>(j);
            // Going along z before x makes the face point up, since cross(+z, +x) = +y.
            m.addQuad({x0, 0, z0}, {x0, 0, z0 + dz}, {x0 + dx, 0, z0 + dz}, {x0 + dx, 0, z0}, color);
        }
    }
    return m;
}

Mesh MeshLibrary::heightfield(const std::vector<float>& heights, int columns, int rows, float cellSize,
                              const FaceColor& color) {
    Mesh m;
    // The size test comes first, so the casts see only positive counts, and multiplying as size_t
    // avoids int overflow.
    if (columns < 2 || rows < 2 || heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
        Log::info("MeshLibrary: heightfield of " + std::to_string(columns) + "x" + std::to_string(rows) + " samples needs " +
                  "at least 2x2 and one height per sample (got " + std::to_string(heights.size()) + "); left empty");
        return m;
    }
    // Five columns 2 m apart start at -4 and end at +4.
    const float ox = -0.5f * cellSize * static_cast<float>(columns - 1);
    const float oz = -0.5f * cellSize * static_cast<float>(rows - 1);
    auto at = [&](int i, int j) {
        return Vec3{ox + cellSize * static_cast<float>(i), heights[static_cast<std::size_t>(j) * columns + i],
                    oz + cellSize * static_cast<float>(j)};
    };
    auto face = [&](Vec3 a, Vec3 b, Vec3 c, int i, int j) {
        // Done before the normal is taken, so the colour function gets the same upward-facing
        // normal the triangle will have.
        if (dot(cross(b - a, c - a), Vec3::up()) < 0.f) std::swap(b, c);
        const Vec3 n = cross(b - a, c - a).normalized();
        const Vec3 centre = (a + b + c) / 3.f;
        // The cell numbers only feed the built-in colouring's variation; a caller's function sees
        // just centre and normal.
        m.addTriangle(a, b, c, color ? color(centre, n) : meadow(centre, n, i, j));
    };
    // Cells lie between samples, so 3x3 samples make 4 cells, 8 triangles and 24 vertices.
    for (int j = 0; j + 1 < rows; ++j) {
        for (int i = 0; i + 1 < columns; ++i) {
            const Vec3 p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
            // Alternating diagonals avoid the striped look of a uniform split.
            if ((i + j) % 2 == 0) {
                // Doubling the column gives the two triangles of a cell different numbers, 6 and 7
                // for column 3, so each gets its own shade.
                face(p00, p01, p11, 2 * i, j);
                face(p00, p11, p10, 2 * i + 1, j);
            } else {
                face(p00, p01, p10, 2 * i, j);
                face(p10, p01, p11, 2 * i + 1, j);
            }
        }
    }
    return m;
}

}  // namespace cf
