/*
 * Forwards a component's routine and delayed-call requests to its engine and turns changes of its
 * own switch into enable and disable callbacks. The routine methods first check for an object with
 * an engine, while invoke, cancelInvoke and isInvoking need the engine to be set already. call
 * runs an operation at once through the component's type, and delayed calls end there too when
 * they fall due.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {


void Component::setEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    // On a staged or inactive object only the flag changes; objectBecameActive reads it when the
    // object becomes active.
    if (!m_object || !m_object->isLive() || !alive() || !m_object->activeInHierarchy()) return;
    if (on) engine().componentEnabled(*this);
    else engine().componentDisabled(*this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_object && m_object->activeInHierarchy() && alive();
}

RoutineHandle Component::startRoutine(Routine r) {
    if (!m_object || !m_object->hasEngine() || !alive()) return {};
    if (!m_object->activeInHierarchy()) {
        Log::info(std::string("routine not started: ") + m_object->name() + " is inactive");
        return {};
    }
    return engine().routines().start(std::move(r), this);
}

void Component::stopRoutine(RoutineHandle h) {
    if (m_object && m_object->hasEngine()) engine().routines().stop(h);
}

void Component::stopAllRoutines() {
    if (m_object && m_object->hasEngine()) engine().routines().stopAll(this);
}

void Component::invoke(std::string_view name, double seconds) { engine().invoke(*this, name, seconds); }
void Component::cancelInvoke(std::string_view name) { engine().cancelInvoke(*this, name); }
bool Component::isInvoking(std::string_view name) const { return engine().isInvoking(*this, name); }

bool Component::call(std::string_view name, std::string_view arg) {
    const ComponentType::Op* op = m_type ? m_type->op(name) : nullptr;
    if (!op) {
        Log::info(std::string("unknown operation ") + typeName() + "." + std::string(name));
        return false;
    }
    (*op)(*this, arg);
    return true;
}

}  // namespace cf
