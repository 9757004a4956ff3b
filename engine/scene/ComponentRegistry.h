#pragma once
// Registry of component types by name: how to create one, and the
// operations callable by name (delayed calls, messages, script `call`).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"

namespace cf {

class ComponentType {
public:
    using Op = std::function<void(Component&, std::string_view)>;

    const std::string& name() const { return m_name; }
    std::unique_ptr<Component> create() const { return m_factory(); }
    /// Whether the type has an update (lateUpdate) of its own; the frame loop calls only those.
    bool hasUpdate() const { return m_hasUpdate; }
    bool hasLateUpdate() const { return m_hasLateUpdate; }
    /// The operation named `name`, or null.
    const Op* op(std::string_view name) const {
        auto it = m_ops.find(name);
        return it == m_ops.end() ? nullptr : &it->second;
    }

    // An operation is registered once: registering a name again keeps the first, so a
    // registration repeated while engines run on other threads changes nothing they read.
    /// Registers an operation with no argument.
    template <typename T>
    ComponentType& op(std::string_view name, void (T::*fn)()) {
        addOp(name, [fn](Component& c, std::string_view) { (static_cast<T&>(c).*fn)(); });
        return *this;
    }
    /// Registers an operation taking one string argument.
    template <typename T>
    ComponentType& op(std::string_view name, void (T::*fn)(const std::string&)) {
        addOp(name, [fn](Component& c, std::string_view a) { (static_cast<T&>(c).*fn)(std::string(a)); });
        return *this;
    }
    /// Registers an operation taking one integer argument (the string is parsed; bad text gives 0).
    template <typename T>
    ComponentType& op(std::string_view name, void (T::*fn)(int)) {
        addOp(name, [fn](Component& c, std::string_view a) { (static_cast<T&>(c).*fn)(parseIntArg(a)); });
        return *this;
    }

    /// Registers a set-up that runs on every component of this type in a template when the
    /// template is loaded, before any copy of it is made (a template's design-time construction).
    template <typename T>
    ComponentType& onTemplateLoaded(void (T::*fn)()) {
        if (!m_templateLoaded) m_templateLoaded = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    const std::function<void(Component&)>& templateLoaded() const { return m_templateLoaded; }

private:
    friend class ComponentRegistry;
    static int parseIntArg(std::string_view a);
    void addOp(std::string_view name, Op fn) {
        if (m_ops.find(name) == m_ops.end()) m_ops.emplace(std::string(name), std::move(fn));
    }
    std::function<void(Component&)> m_templateLoaded;
    std::string m_name;
    std::function<std::unique_ptr<Component>()> m_factory;
    bool m_hasUpdate = true, m_hasLateUpdate = true;
    std::map<std::string, Op, std::less<>> m_ops;
};

/// Types are added and found under a lock, so engines on several threads may look types up
/// (and add one that was never registered) side by side. A type's operations are set
/// while it is registered, before any engine runs (registerAllComponents does it once).
class ComponentRegistry {
public:
    /// The process-wide table of component types (static type information only).
    static ComponentRegistry& global();

    /// Registers T under T::staticTypeName(); registering twice returns the same entry.
    template <typename T>
    ComponentType& add() {
        auto key = std::type_index(typeid(T));
        std::lock_guard lock(m_mutex);
        if (auto it = m_byType.find(key); it != m_byType.end()) return *it->second;
        auto t = std::make_unique<ComponentType>();
        t->m_name = T::staticTypeName();
        t->m_factory = [] { return std::make_unique<T>(); };
        // &T::update names Component::update exactly when neither T nor a base between overrides it.
        t->m_hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        t->m_hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        ComponentType& ref = *t;
        m_byType[key] = &ref;
        m_byName[ref.m_name] = std::move(t);
        return ref;
    }
    /// The type named `name`, or null.
    const ComponentType* find(std::string_view name) const {
        std::shared_lock lock(m_mutex);
        auto it = m_byName.find(name);
        return it == m_byName.end() ? nullptr : it->second.get();
    }
    template <typename T>
    const ComponentType& typeOf() { return add<T>(); }
    std::vector<std::string> names() const;

private:
    mutable std::shared_mutex m_mutex;
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> m_byName;
    std::map<std::type_index, ComponentType*> m_byType;
};

}  // namespace cf
