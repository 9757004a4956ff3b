/*
 * Builds, merges and checks triangle meshes stored as parallel arrays. The adders push a position,
 * normal, colour and part for each new vertex, then indices offset by the vertex count taken
 * beforehand, so triangles already present stay correct. append() runs another mesh through a
 * transform by the same scheme. setColor() and setPart() overwrite only the entries that exist, so
 * they have to come after the geometry they should affect.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace cf {

namespace {

// Inverse transpose of the upper 3×3 of `m`, for normals; row-major result.
void normalMatrix(const Mat4& m, float out[3][3], float& det) {
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    // Scale (2, 1, 1) gives A = 1 and det = 2, so an x normal is multiplied by 1/2 while y and z
    // keep factor 1.
    det = a * A + b * B + c * C;
    // A transform that flattens an axis has no inverse; s = 0 then yields zero normals instead of
    // dividing by zero.
    const float s = std::fabs(det) > 1e-30f ? 1.f / det : 0.f;
    // The cofactor matrix divided by the determinant is the inverse transpose.
    const float cof[3][3] = {{A, B, C}, {D, E, F}, {G, H, I}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) out[r][k] = cof[r][k] * s;
}

}  // namespace

void Mesh::addTriangle(Vec3 a, Vec3 b, Vec3 c, Color color, MeshPart part) {
    Vec3 n = cross(b - a, c - a).normalized();
    if (n == Vec3{}) n = Vec3::up();
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (Vec3 p : {a, b, c}) {
        positions.push_back(p);
        normals.push_back(n);
        colors.push_back(color);
        parts.push_back(static_cast<std::uint8_t>(part));
    }
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, MeshPart part) {
    Vec3 n = cross(b - a, c - a).normalized();
    // With a, b and c on one line the first half has no area, but (a, c, d) may still give the
    // facing; up is the last resort.
    if (n == Vec3{}) n = cross(c - a, d - a).normalized();
    if (n == Vec3{}) n = Vec3::up();
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (Vec3 p : {a, b, c, d}) {
        positions.push_back(p);
        normals.push_back(n);
        colors.push_back(color);
        parts.push_back(static_cast<std::uint8_t>(part));
    }
    // Both halves share the diagonal a-c: base 8 gives 8, 9, 10 and 8, 10, 11.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::append(const Mesh& other, const Mat4& transform, Color tint, int part) {
    float nm[3][3];
    float det = 1.f;
    normalMatrix(transform, nm, det);
    // Scale (-1, 1, 1) has determinant -1, for example; two mirrored axes cancel out and need no
    // swap.
    const bool mirrored = det < 0.f;
    const auto base = static_cast<std::uint32_t>(positions.size());
    const std::size_t n = other.positions.size();
    for (std::size_t i = 0; i < n; ++i) {
        positions.push_back(transform.transformPoint(other.positions[i]));
        // Missing attributes in the source are filled in (up normal, default colour, part 0), so
        // the arrays appended here stay equally long.
        const Vec3 on = i < other.normals.size() ? other.normals[i] : Vec3::up();
        const Vec3 tn{nm[0][0] * on.x + nm[0][1] * on.y + nm[0][2] * on.z,
                      nm[1][0] * on.x + nm[1][1] * on.y + nm[1][2] * on.z,
                      nm[2][0] * on.x + nm[2][1] * on.y + nm[2][2] * on.z};
        normals.push_back(tn.normalized());
        const Color oc = i < other.colors.size() ? other.colors[i] : Color{};
        colors.push_back({oc.r * tint.r, oc.g * tint.g, oc.b * tint.b, oc.a * tint.a});
        const std::uint8_t op = i < other.parts.size() ? other.parts[i] : 0;
        parts.push_back(part >= 0 ? static_cast<std::uint8_t>(part) : op);
    }
    // One or two leftover indices that make no full triangle are dropped.
    for (std::size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        const std::uint32_t a = other.indices[t] + base, b = other.indices[t + 1] + base, c = other.indices[t + 2] + base;
        // A mirroring transform turns the winding inside out; swap two corners back.
        if (mirrored) indices.insert(indices.end(), {a, c, b});
        else indices.insert(indices.end(), {a, b, c});
    }
}

void Mesh::setColor(Color color) { std::fill(colors.begin(), colors.end(), color); }

void Mesh::setPart(MeshPart part) { std::fill(parts.begin(), parts.end(), static_cast<std::uint8_t>(part)); }

std::string Mesh::validate() const {
    const std::size_t n = positions.size();
    // Reports the first problem found; the array lengths come first because the index check below
    // relies on one shared vertex count.
    if (normals.size() != n || colors.size() != n || parts.size() != n)
        return std::to_string(n) + " positions but " + std::to_string(normals.size()) + " normals, " +
               std::to_string(colors.size()) + " colours and " + std::to_string(parts.size()) + " parts";
    if (indices.size() % 3 != 0) return std::to_string(indices.size()) + " indices, not a multiple of 3";
    for (std::uint32_t i : indices)
        if (i >= n) return "index " + std::to_string(i) + " past the " + std::to_string(n) + " vertices";
    for (std::uint8_t p : parts)
        if (p >= kMeshPartCount) return "part " + std::to_string(p) + " out of range 0.." + std::to_string(kMeshPartCount - 1);
    return {};
}

Vec3 Mesh::boundsMin() const {
    if (positions.empty()) return {};
    // Starting from a real vertex matters: a mesh spanning x = 2 to 5 must report 2, not 0.
    Vec3 r = positions.front();
    for (Vec3 p : positions) r = {std::min(r.x, p.x), std::min(r.y, p.y), std::min(r.z, p.z)};
    return r;
}

Vec3 Mesh::boundsMax() const {
    if (positions.empty()) return {};
    Vec3 r = positions.front();
    for (Vec3 p : positions) r = {std::max(r.x, p.x), std::max(r.y, p.y), std::max(r.z, p.z)};
    return r;
}

}  // namespace cf
