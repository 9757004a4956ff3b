#pragma once
// A scene object: name, tag, active flag, transform hierarchy, components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace cf {

class Engine;
struct Scene;

class GameObject : public Object {
public:
    GameObject(Engine* engine, std::string name);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag);
    bool compareTag(std::string_view t) const { return m_tag == t; }

    /// The object's own active flag.
    bool activeSelf() const { return m_activeSelf; }
    /// Active itself and all its parents.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Shows or hides the object; components of objects that change state get onEnable/onDisable.
    void setActive(bool on);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    GameObject* parent() const;
    /// Child objects in order.
    std::vector<GameObject*> children() const;
    /// Descendant found by a path of names ("Panel/Label"), or null.
    GameObject* findChild(std::string_view path) const;
    /// Path of names from the root ("Canvas/Panel/Label").
    std::string path() const;

    /// Adds a component; on a live active object its awake and onEnable run at once.
    template <typename T>
    T* addComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        attach(std::move(c), &registeredType<T>());
        return raw;
    }
    /// Adds a component created elsewhere (by type name from the registry).
    Component* addComponent(std::unique_ptr<Component> c, const ComponentType* type);

    template <typename T>
    T* getComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    /// First component of type T on this object or its descendants (depth first).
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* c : m_transform.children())
            if (auto* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) out.push_back(t);
        for (auto* c : m_transform.children()) c->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
    /// The component whose registered type name is `typeName`, or null.
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// Runs operation `name` on every component of this object that has it.
    /// Logs one line when none has it.
    void sendMessage(std::string_view name, std::string_view arg = {});

    Engine& engine() const { return *m_engine; }
    bool hasEngine() const { return m_engine != nullptr; }
    /// The scene the object belongs to (that of its root).
    Scene* scene() const;
    /// Order of creation across the engine; searches return objects in this order.
    std::uint64_t creationIndex() const { return m_creationIndex; }
    /// True for templates and objects still being built: they get no callbacks.
    bool isLive() const { return m_live; }
    /// True once it, or an object above it, was destroyed to leave at the end of this frame.
    bool leavingAtFrameEnd() const;

private:
    friend class Engine;
    friend class Transform;
    template <typename T>
    static const ComponentType& registeredType();
    void attach(std::unique_ptr<Component> c, const ComponentType* type);
    void refreshActive(bool parentActive);

    Engine* m_engine;
    std::string m_name;
    std::string m_tag = "Untagged";
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    Scene* m_scene = nullptr;
    std::uint64_t m_creationIndex = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_live = false;
    bool m_destroying = false;
    bool m_leavingAtFrameEnd = false;
};

template <typename T>
struct RefTargetOf {
    static inline const RefTarget value{T::staticTypeName(),
                                        [](GameObject& o) -> Object* { return o.getComponent<T>(); }};
};
template <>
struct RefTargetOf<GameObject> {
    static inline const RefTarget value{"GameObject", [](GameObject& o) -> Object* { return &o; }};
};

}  // namespace cf

#include "engine/scene/ComponentRegistry.h"

namespace cf {
template <typename T>
const ComponentType& GameObject::registeredType() {
    // Looked up once per type: adding a component then takes no lock.
    static const ComponentType& type = ComponentRegistry::global().typeOf<T>();
    return type;
}
}  // namespace cf
