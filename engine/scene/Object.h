#pragma once
// Base of scene objects and components, and `Ref<T>`: a reference that reads
// as null once its object has been destroyed, as game code expects of a
// destroyed object.
#include <memory>

namespace cf {

class Object;

/// Shared between an object and the references to it; cleared on destruction.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object() : m_life(std::make_shared<ObjectLife>(ObjectLife{this})) {}
    virtual ~Object() { m_life->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once the object has been destroyed (its memory may live on until the frame ends).
    bool alive() const { return m_life->object != nullptr; }
    const std::shared_ptr<ObjectLife>& life() const { return m_life; }

protected:
    /// Marks the object destroyed: every Ref to it reads null from now on.
    void markDestroyed() { m_life->object = nullptr; }

private:
    std::shared_ptr<ObjectLife> m_life;
};

/// Untyped part of Ref, used by field descriptions.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) { reset(o); }
    Object* object() const { return m_life ? m_life->object : nullptr; }
    void reset(const Object* o = nullptr) {
        if (o && o->alive())
            m_life = o->life();
        else
            m_life.reset();
    }
    explicit operator bool() const { return object() != nullptr; }

private:
    std::shared_ptr<ObjectLife> m_life;
};

/// Reference to a scene object or component; null when unset or destroyed.
template <typename T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p) {}
    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    Ref& operator=(T* p) { reset(p); return *this; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
};

}  // namespace cf
