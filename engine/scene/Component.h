#pragma once
// Base class of every behaviour attached to a scene object.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Field.h"
#include "engine/scene/Object.h"

namespace cf {

class Engine;
class GameObject;
class Transform;
class ComponentType;

/// Declares the type name a component is registered and written under.
#define CF_COMPONENT(TypeName)                                          \
public:                                                                 \
    static constexpr const char* staticTypeName() { return #TypeName; } \
    const char* typeName() const override { return #TypeName; }         \
                                                                        \
private:

class Component : public Object {
public:
    ~Component() override = default;

    virtual const char* typeName() const = 0;
    /// Lists the editable fields; called for loading, copying, scripts and dumps.
    virtual void describe(Fields&) {}

    // Lifecycle, called by the engine (see the frame loop in DESIGN.md).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    /// True for a component whose update and lateUpdate also run in frames whose steps are
    /// held (a free camera, the controls that resume): it must not change the rules' state.
    virtual bool runsWhileHeld() const { return false; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// Another collider entered this object's trigger volume; `other` is its object.
    virtual void onTriggerEnter(GameObject& other) {}

    GameObject& gameObject() const { return *m_object; }
    Transform& transform() const { return *m_transform; }
    Engine& engine() const { return *m_engine; }

    /// The component's own switch. Turning it off calls onDisable but keeps its routines.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle startRoutine(Routine r);
    void stopRoutine(RoutineHandle h);
    void stopAllRoutines();

    /// Calls operation `name` of this component after `seconds` of game time.
    void invoke(std::string_view name, double seconds);
    /// Cancels pending delayed calls of `name` (every one when empty).
    void cancelInvoke(std::string_view name = {});
    bool isInvoking(std::string_view name) const;

    /// Runs operation `name` now; false (and one log line) when the type has no such operation.
    bool call(std::string_view name, std::string_view arg = {});

    const ComponentType* type() const { return m_type; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* m_object = nullptr;
    // The object's, kept here so that the accessors every routine calls are inline.
    Transform* m_transform = nullptr;
    Engine* m_engine = nullptr;
    const ComponentType* m_type = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // onEnable ran without a matching onDisable
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t m_updateSlot = kNoSlot;  // index in the engine's update list, if it has an update
    std::size_t m_lateSlot = kNoSlot;    // index in its lateUpdate list
};

}  // namespace cf
