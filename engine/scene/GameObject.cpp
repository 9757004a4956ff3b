/*
 * Keeps the object tree and the state that follows from it. Parent and child links live in the
 * Transforms, so parent, path and scene are found by walking those links rather than stored per
 * object. A change of active flag or of parent goes down the subtree through refreshActive, which
 * tells the engine about live objects whose combined state flips. Components are owned here and
 * get their object, transform and engine pointers before the engine hears of them.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {

GameObject::GameObject(Engine* engine, std::string name)
    : m_engine(engine), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
    return m_transform.m_parent ? &m_transform.m_parent->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(m_transform.m_children.size());
    for (auto* t : m_transform.m_children) out.push_back(&t->gameObject());
    return out;
}

// Takes the first alive child with a matching name at each level and never goes back to try a
// later namesake. An empty path gives the object itself, and "Panel/" gives the same as "Panel".
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto* t : cur->m_transform.m_children)
            if (t->gameObject().alive() && t->gameObject().m_name == part) { next = &t->gameObject(); break; }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
    std::string p = m_name;
    for (GameObject* a = parent(); a; a = a->parent()) p = a->m_name + "/" + p;
    return p;
}

Scene* GameObject::scene() const {
    const GameObject* r = this;
    while (r->parent()) r = r->parent();
    return r->m_scene;
}

void GameObject::setTag(std::string tag) {
    if (tag == m_tag) return;
    // The old tag is moved out first, so the engine gets it beside an object that already carries
    // the new one.
    std::string old = std::move(m_tag);
    m_tag = std::move(tag);
    if (m_engine && m_creationIndex != 0 && alive()) m_engine->tagChanged(*this, old);
}

void GameObject::setActive(bool on) {
    if (m_activeSelf == on) return;
    m_activeSelf = on;
    GameObject* p = parent();
    refreshActive(p ? p->m_activeInHierarchy : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    // Children depend only on this combined state, so when it is unchanged the whole subtree is
    // still right. Switching a child on under an inactive parent stops here.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    if (m_live && m_engine && alive()) {
        if (now) m_engine->objectBecameActive(*this);
        else m_engine->objectBecameInactive(*this);
    }
    for (auto* t : m_transform.m_children) t->gameObject().refreshActive(now);
}

void GameObject::attach(std::unique_ptr<Component> c, const ComponentType* type) {
    c->m_object = this;
    c->m_transform = &m_transform;
    c->m_engine = m_engine;
    c->m_type = type;
    Component& ref = *c;
    // Stored before the engine is told, so code run by registration can already find the
    // component. The reference stays valid because moving the unique_ptr does not move the
    // component.
    m_components.push_back(std::move(c));
    if (m_live && m_engine) {
        m_engine->registerComponent(ref);
        if (m_activeInHierarchy) m_engine->componentEnabled(ref);
    }
}

Component* GameObject::addComponent(std::unique_ptr<Component> c, const ComponentType* type) {
    Component* raw = c.get();
    attach(std::move(c), type);
    return raw;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (auto& c : m_components)
        if (c->alive() && typeName == c->typeName()) return c.get();
    return nullptr;
}

void GameObject::sendMessage(std::string_view name, std::string_view arg) {
    bool handled = false;
    // Copy: an operation may add components to this object.
    std::vector<Component*> list;
    for (auto& c : m_components) list.push_back(c.get());
    for (Component* c : list) {
        // An earlier operation in this loop may have destroyed a later component in the list.
        if (!c->alive() || !c->type()) continue;
        if (auto* op = c->type()->op(name)) {
            (*op)(*c, arg);
            handled = true;
        }
    }
    if (!handled) Log::info("message " + std::string(name) + " to " + m_name + " has no receiver");
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    for (Transform* a = parent; a; a = a->m_parent)
        if (a == this) return;  // would make a cycle
    // The world pose must be read before the links change, since these getters go through
    // m_parent.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 lossy = lossyScale();
    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent ? parent->lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3; a zero parent
        // scale gives 0 instead of infinity or NaN.
        auto div = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
        m_localScale = {div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)};
    }
    GameObject& me = m_owner;
    if (parent && parent->m_owner.m_scene) me.m_scene = nullptr;  // children take the root's scene
    else if (!parent && me.m_engine) me.m_scene = &me.m_engine->scenes().activeScene();
    // A root has no parent to hide it, so it counts as having an active one.
    me.refreshActive(parent ? parent->m_owner.m_activeInHierarchy : true);
}

bool GameObject::leavingAtFrameEnd() const {
    for (const GameObject* o = this; o; o = o->parent())
        if (o->m_leavingAtFrameEnd) return true;
    return false;
}

}  // namespace cf
