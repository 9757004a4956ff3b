#include "engine/physics/scene/PhysicsSystem.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/scene/Collider.h"

namespace cf {

PhysicsSystem::PhysicsSystem(std::unique_ptr<PhysicsWorld> world) : m_world(std::move(world)) {}

PhysicsSystem& PhysicsSystem::install(Engine& engine) {
    if (auto* s = engine.system<PhysicsSystem>()) return *s;
    return engine.addSystem(std::make_unique<PhysicsSystem>(createBulletPhysicsWorld()));
}

static bool samePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation;
}

void PhysicsSystem::attach(Collider& c) {
    detach(c);
    BodyDesc d;
    d.shape = c.shapeDesc();
    d.isTrigger = c.isTrigger;
    d.position = c.transform().position();
    d.rotation = c.transform().rotation();
    d.userData = reinterpret_cast<std::uint64_t>(&c);
    auto* rb = c.gameObject().getComponent<Rigidbody>();
    c.m_dynamic = rb && rb->isActiveAndEnabled() && !rb->isKinematic;
    d.type = c.m_dynamic ? BodyType::Dynamic : (rb || c.m_moves ? BodyType::Kinematic : BodyType::Static);
    c.m_static = d.type == BodyType::Static;
    if (rb) {
        d.mass = rb->mass;
        d.useGravity = rb->useGravity;
        d.gravityScale = rb->gravityScale;
    }
    c.m_body = m_world->createBody(d);
    if (c.m_body == kNoBody) {
        Log::once("collider:" + c.gameObject().path(), "collider on " + c.gameObject().path() + " has an unusable shape");
        return;
    }
    c.m_syncedPose = {d.position, d.rotation};
    m_colliders[c.m_body] = &c;
    enlist(m_attached, c, c.m_attachedSlot);
    if (c.m_dynamic) enlist(m_dynamicColliders, c, c.m_dynamicSlot);
}

void PhysicsSystem::enlist(std::vector<Collider*>& list, Collider& c, size_t& slot) {
    slot = list.size();
    list.push_back(&c);
}

// The last one takes the place of the one that goes: the lists have no order.
void PhysicsSystem::delist(std::vector<Collider*>& list, Collider& c, size_t Collider::*slot) {
    const size_t at = c.*slot;
    if (at < list.size() && list[at] == &c) {
        Collider* last = list.back();
        list[at] = last;
        last->*slot = at;
        list.pop_back();
    }
    c.*slot = static_cast<size_t>(-1);
}

void PhysicsSystem::detach(Collider& c) {
    if (c.m_body == kNoBody) return;
    m_world->destroyBody(c.m_body);
    m_colliders.erase(c.m_body);
    delist(m_attached, c, &Collider::m_attachedSlot);
    delist(m_dynamicColliders, c, &Collider::m_dynamicSlot);
    c.m_body = kNoBody;
}

void PhysicsSystem::objectDestroyed(Engine&, GameObject& object) {
    for (auto& comp : object.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get())) detach(*c);
}

void PhysicsSystem::syncToWorld() {
    // Transforms moved by game code or navigation since the last exchange go to the world.
    // A static collider that moves becomes kinematic, so it meets triggers and scenery.
    // Each pose goes to its own body; only the promotions below depend on the order, which
    // is the order the colliders joined in until one leaves.
    std::vector<Collider*>& promote = m_promote;
    promote.clear();
    m_placements.clear();
    const size_t count = m_attached.size();
    m_seen.resize(count);
    // Each collider's own transform read and its own pose kept, shared out among the world's
    // threads; the lists are then made on this thread in the colliders' order. Colliders and
    // their objects lie scattered on the heap: a collider some places ahead and the transform
    // of one a few places ahead (whose collider has arrived by then) are asked for early.
    m_world->shareOut(count, [this](size_t begin, size_t end) {
        constexpr size_t kColliderAhead = 16, kTransformAhead = 8;
        for (size_t i = begin; i < end; ++i) {
            if (i + kColliderAhead < end) __builtin_prefetch(m_attached[i + kColliderAhead]);
            if (i + kTransformAhead < end) __builtin_prefetch(&m_attached[i + kTransformAhead]->transform());
            Collider* c = m_attached[i];
            Seen& seen = m_seen[i];
            const Pose now{c->transform().position(), c->transform().rotation()};
            seen.kind = samePose(now, c->m_syncedPose) ? Seen::Kept : c->m_static ? Seen::Promoted : Seen::Placed;
            if (seen.kind != Seen::Placed) continue;
            seen.placement = {c->m_body, now.position, now.rotation};
            c->m_syncedPose = now;
        }
    });
    for (size_t i = 0; i < count; ++i) {
        const Seen& seen = m_seen[i];
        if (seen.kind == Seen::Placed) m_placements.push_back(seen.placement);
        else if (seen.kind == Seen::Promoted) promote.push_back(m_attached[i]);
    }
    m_world->setPoses(m_placements);
    for (Collider* c : promote) {
        c->m_moves = true;
        attach(*c);
    }
}

void PhysicsSystem::syncFromWorld() {
    // Each writes only its own transform: the order does not matter.
    for (Collider* c : m_dynamicColliders) {
        Pose p = m_world->pose(c->m_body);
        c->transform().setPosition(p.position);
        c->transform().setRotation(p.rotation);
        c->m_syncedPose = {c->transform().position(), c->transform().rotation()};
    }
}

void PhysicsSystem::dispatchContacts() {
    // The world keeps this list as it is until its next step, whatever the handlers destroy.
    for (const auto& k : m_world->triggerContacts()) {
        auto ti = m_colliders.find(k.trigger);
        auto oi = m_colliders.find(k.other);
        if (ti == m_colliders.end() || oi == m_colliders.end()) continue;
        Collider* trigger = ti->second;
        Collider* other = oi->second;
        auto notify = [this](Collider* self, Collider* with) {
            if (!self->alive() || !with->alive()) return;
            GameObject& obj = self->gameObject();
            GameObject& otherObj = with->gameObject();
            // Handlers may add components to the object: walk a copy of its list.
            std::vector<Component*>& list = m_listeners;
            list.clear();
            for (auto& c : obj.components()) list.push_back(c.get());
            for (Component* c : list)
                if (c->alive() && c->isActiveAndEnabled() && otherObj.alive()) c->onTriggerEnter(otherObj);
        };
        notify(trigger, other);
        // A trigger-trigger pair is reported from both sides; a plain collider hears it here.
        if (!other->isTrigger) notify(other, trigger);
    }
}

void PhysicsSystem::physics(Engine& engine) {
    int steps = m_stepper.advance(engine.time().deltaTime());
    for (int i = 0; i < steps; ++i) {
        syncToWorld();
        m_world->step(m_stepper.stepSeconds());
        syncFromWorld();
        dispatchContacts();
    }
}

std::optional<RaycastHit> PhysicsSystem::raycast(const Ray& ray, float maxDistance) const {
    auto hit = m_world->raycast(ray, maxDistance);
    if (!hit) return std::nullopt;
    auto it = m_colliders.find(hit->body);
    if (it == m_colliders.end() || !it->second->alive()) return std::nullopt;
    Collider* c = it->second;
    return RaycastHit{hit->point, hit->normal, hit->distance, c, &c->gameObject(), c->gameObject().tag()};
}

}  // namespace cf

namespace cf {
void registerPhysicsComponents() {
    ComponentRegistry::global().add<Collider>();
    ComponentRegistry::global().add<Rigidbody>();
}
}  // namespace cf
