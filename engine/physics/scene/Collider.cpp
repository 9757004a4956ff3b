/*
 * Turns collider components into shape descriptions and passes rigidbody settings on to the
 * simulated body. Enabling a collider attaches it to the PhysicsSystem; a Rigidbody switching on
 * or off attaches its active collider again. Velocity and gravity calls look up the world and the
 * object's collider body afresh each time.
 */
#include "engine/physics/scene/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/scene/PhysicsSystem.h"

namespace cf {

void Collider::describe(Fields& f) {
    static const std::vector<std::string_view> shapes{"Box", "Sphere", "Capsule", "Heightfield"};
    f.enumeration("shape", shape, shapes);
    f("size", size);
    f("center", center);
    f("radius", radius);
    f("height", height);
    f("isTrigger", isTrigger);
    f("columns", columns);
    f("rows", rows);
    f("cellSize", cellSize);
    f("heights", heights);
}

void Collider::onEnable() { PhysicsSystem::install(engine()).attach(*this); }
void Collider::onDisable() {
    if (auto* s = engine().system<PhysicsSystem>()) s->detach(*this);
}

// Sizes use the absolute scale, so a mirrored object keeps positive extents, while the offset uses
// the signed scale and flips with it.
ShapeDesc Collider::shapeDesc() const {
    Vec3 s = transform().lossyScale();
    Vec3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    Vec3 c = cf::scale(center, s);
    switch (shape) {
        case Shape::Box: return ShapeDesc::box(cf::scale(size, a) * 0.5f, c);
        case Shape::Sphere: return ShapeDesc::sphere(radius * std::max({a.x, a.y, a.z}), c);
        case Shape::Capsule: {
            float r = radius * std::max(a.x, a.z);
            // Height never drops below two radii: radius 0.5, height 2 and scale (3, 1, 1) give r
            // = 1.5 and height 3, a capsule with no straight part.
            return ShapeDesc::capsule(r, std::max(height * a.y, 2.f * r), c);
        }
        case Shape::Heightfield: {
            std::vector<float> h = heights;
            for (auto& v : h) v *= a.y;
            auto d = ShapeDesc::heightfield(columns, rows, cellSize * a.x, std::move(h));
            d.center = c;
            return d;
        }
    }
    return ShapeDesc::box({0.5f, 0.5f, 0.5f}, c);
}

void Rigidbody::describe(Fields& f) {
    f("mass", mass);
    f("useGravity", useGravity);
    f("gravityScale", gravityScale);
    f("isKinematic", isKinematic);
}

// A rigidbody changes what kind of body its object's collider is.
void Rigidbody::onEnable() {
    if (auto* c = gameObject().getComponent<Collider>(); c && c->isActiveAndEnabled()) PhysicsSystem::install(engine()).attach(*c);
}
void Rigidbody::onDisable() {
    auto* s = engine().system<PhysicsSystem>();
    auto* c = gameObject().getComponent<Collider>();
    if (s && c && c->isActiveAndEnabled()) s->attach(*c);
}

static PhysicsWorld* worldOf(const Component& c) {
    auto* s = c.engine().system<PhysicsSystem>();
    return s ? &s->world() : nullptr;
}

// Without a collider this gives kNoBody, which the world's setters ignore and its getters read as
// zero.
static BodyId bodyOf(const Component& c) {
    auto* col = c.gameObject().getComponent<Collider>();
    return col ? col->body() : kNoBody;
}

Vec3 Rigidbody::velocity() const {
    auto* w = worldOf(*this);
    return w ? w->velocity(bodyOf(*this)) : Vec3{};
}
void Rigidbody::setVelocity(Vec3 v) {
    if (auto* w = worldOf(*this)) w->setVelocity(bodyOf(*this), v);
}
// The field is stored first, so the choice is kept even when there is no world or body to tell.
void Rigidbody::setUseGravity(bool on) {
    useGravity = on;
    if (auto* w = worldOf(*this)) w->setUseGravity(bodyOf(*this), on);
}
void Rigidbody::setGravityScale(float s) {
    gravityScale = s;
    if (auto* w = worldOf(*this)) w->setGravityScale(bodyOf(*this), s);
}

}  // namespace cf
