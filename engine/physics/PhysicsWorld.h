#pragma once
// A rigid-body world addressed by handles: bodies, fixed steps, closest-hit
// rays and trigger contacts. It knows nothing of scenes; the scene layer finds
// its collider again through BodyDesc::userData.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace cf {

/// Handle of a body. 0 is no body; a destroyed body's handle is not handed out
/// again until its slot has been reused 4095 times.
using BodyId = std::uint32_t;
inline constexpr BodyId kNoBody = 0;

enum class BodyType {
    Static,     ///< never moves unless setPose is called
    Kinematic,  ///< moved by the caller with setPose every step; pushes dynamic bodies
    Dynamic,    ///< moved by the simulation
};

/// Collision shape, in the body's own axes (x right, y up, z forward), metres.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Heightfield, TriangleMesh };

    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  ///< Box. [Limit: each > 0]
    float radius = 0.5f;                 ///< Sphere, Capsule. [Limit: > 0]
    float height = 2.f;                  ///< Capsule: total height along y, caps included. [Limit: >= 2 * radius]
    int columns = 0;                     ///< Heightfield: samples along x. [Limit: >= 2]
    int rows = 0;                        ///< Heightfield: samples along z. [Limit: >= 2]
    float cellSize = 1.f;                ///< Heightfield: distance between samples. [Limit: > 0]
    /// Heightfield: rows * columns heights; heights[row * columns + col] is the
    /// surface height at (col * cellSize, row * cellSize) from the body's origin.
    std::vector<float> heights;
    std::vector<Vec3> vertices;          ///< TriangleMesh (static bodies only).
    std::vector<std::uint32_t> indices;  ///< TriangleMesh: three vertex indices per triangle.
    Vec3 center;                         ///< Offset of the shape from the body's origin, in the body's axes.

    static ShapeDesc box(Vec3 halfExtents, Vec3 center = {});
    static ShapeDesc sphere(float radius, Vec3 center = {});
    static ShapeDesc capsule(float radius, float height, Vec3 center = {});
    static ShapeDesc heightfield(int columns, int rows, float cellSize, std::vector<float> heights);
    static ShapeDesc triangleMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
};

struct BodyDesc {
    ShapeDesc shape;
    BodyType type = BodyType::Static;
    /// Contacts are reported as trigger contacts and have no collision response; the body
    /// still moves as its type says. A dynamic trigger (a projectile) follows the exact
    /// parabola of its velocity and gravity, and what it passes within a step is reported.
    bool isTrigger = false;
    Vec3 position;
    Quat rotation;
    float mass = 1.f;            ///< Dynamic bodies, kilograms. [Limit: > 0]
    bool useGravity = true;      ///< Dynamic bodies.
    float gravityScale = 1.f;    ///< Dynamic bodies: their gravity is world gravity × this.
    std::uint64_t userData = 0;  ///< Handed back in ray hits and trigger contacts.
};

struct Pose {
    Vec3 position;
    Quat rotation;
};

struct RayHit {
    Vec3 point;      ///< world position of the hit
    Vec3 normal;     ///< unit surface normal at the hit, facing the ray's origin side
    float distance;  ///< metres from the ray's origin
    BodyId body;
    std::uint64_t userData;
};

/// A pair that began to touch in the last step. When both bodies are triggers,
/// the pair is reported twice, once from each side.
struct TriggerContact {
    BodyId trigger;
    BodyId other;
    std::uint64_t triggerUserData;
    std::uint64_t otherUserData;
};

enum class TriggerQuery { Ignore, Include };

/// Owns every body. Unknown or destroyed handles are ignored by setters and
/// read as zero by getters, so a handle that outlives its body is harmless.
class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;

    /// Adds a body and returns its handle, or kNoBody (with one log line) when the shape is unusable.
    /// Content mistakes that have a safe reading (a moving triangle mesh, mass <= 0) are logged and corrected.
    virtual BodyId createBody(const BodyDesc& desc) = 0;
    /// Removes a body. Safe at any time, also while the caller walks triggerContacts();
    /// a request made while a step runs takes effect when the step ends.
    virtual void destroyBody(BodyId id) = 0;
    virtual bool contains(BodyId id) const = 0;
    virtual std::size_t bodyCount() const = 0;

    /// Places a body's origin; a kinematic body's velocity for the next step follows from the move.
    virtual void setPose(BodyId id, Vec3 position, Quat rotation) = 0;
    struct Placement {
        BodyId body;
        Vec3 position;
        Quat rotation;
    };
    /// The same as setPose() on each in turn; a world may share the work out among threads.
    virtual void setPoses(std::span<const Placement> placements) {
        for (const Placement& p : placements) setPose(p.body, p.position, p.rotation);
    }
    virtual Pose pose(BodyId id) const = 0;
    /// Calls fn(begin, end) over parts of [0, count) that together cover it, on the world's
    /// helper threads and the caller's, and returns when all are done. For work on bodies'
    /// owners that touches nothing shared; how the range is split never changes a result.
    virtual void shareOut(std::size_t count, const std::function<void(std::size_t, std::size_t)>& fn) { fn(0, count); }
    /// Linear velocity in metres per second (dynamic bodies only; others ignore it).
    virtual void setVelocity(BodyId id, Vec3 velocity) = 0;
    /// Linear velocity in metres per second; for a kinematic body, the one of its last move.
    virtual Vec3 velocity(BodyId id) const = 0;
    virtual void setUseGravity(BodyId id, bool useGravity) = 0;
    virtual void setGravityScale(BodyId id, float scale) = 0;

    /// World gravity in metres per second squared; (0, -9.81, 0) unless set.
    virtual Vec3 gravity() const = 0;
    virtual void setGravity(Vec3 gravity) = 0;

    /// Advances the simulation by exactly one step of `dt` seconds [Limit: > 0, else nothing happens]
    /// and replaces triggerContacts() with the pairs that began to touch in it.
    virtual void step(float dt) = 0;

    /// Closest hit along `ray` within `maxDistance` metres (capped at 100 km);
    /// triggers are skipped unless `triggers` is Include.
    virtual std::optional<RayHit> raycast(const Ray& ray, float maxDistance,
                                          TriggerQuery triggers = TriggerQuery::Ignore) const = 0;

    /// Pairs (trigger, other) that began to touch in the last step, each once per entry.
    /// A body already touching a trigger when either is created counts as entering in the first step.
    /// Pairs of two non-trigger bodies are not reported.
    /// Entries of a trigger touched by a non-trigger dynamic body may come one step late.
    /// The list stays unchanged until the next step.
    virtual const std::vector<TriggerContact>& triggerContacts() const = 0;
};

}  // namespace cf
