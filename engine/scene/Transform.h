#pragma once
// Position, rotation and scale of a scene object relative to its parent.
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace cf {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }
    Transform* parent() const { return m_parent; }
    const std::vector<Transform*>& children() const { return m_children; }
    /// Re-parents; with `worldPositionStays` the world pose is kept. Null makes it a root.
    void setParent(Transform* parent, bool worldPositionStays = true);

    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 p) { m_localPosition = p; }
    Quat localRotation() const { return m_localRotation; }
    void setLocalRotation(Quat q) { m_localRotation = q.normalized(); }
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s) { m_localScale = s; }
    Vec3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { m_localRotation = Quat::euler(deg); }

    /// World position.
    Vec3 position() const { return m_parent ? m_parent->transformPoint(m_localPosition) : m_localPosition; }
    void setPosition(Vec3 p) { m_localPosition = m_parent ? m_parent->inverseTransformPoint(p) : p; }
    /// World rotation.
    Quat rotation() const { return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation; }
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    /// World scale as the product of the local scales up the chain (rotations ignored).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    /// A point in this object's axes to world space.
    Vec3 transformPoint(Vec3 p) const;
    /// A world point to this object's axes.
    Vec3 inverseTransformPoint(Vec3 p) const;
    /// A direction from this object's axes to world axes (rotation only).
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    /// A vector from this object's axes to world axes with rotation and scale, no translation.
    Vec3 transformVector(Vec3 v) const;

    /// Turns so that forward points at `target`, with `worldUp` as the up hint.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
    /// Turns by Euler angles in degrees, about its own axes or the world's.
    void rotate(Vec3 eulerDeg, Space space = Space::Self);
    /// Turns by `degrees` about `axis`, in its own axes or the world's.
    void rotate(Vec3 axis, float degrees, Space space);
    /// Turns about the world axis `axis` through `point` by `degrees`, moving the position too.
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void translate(Vec3 delta, Space space = Space::Self);

    // --- drawing between steps ----------------------------------------------------
    /// Keeps the current local pose as the pose before the coming step (the engine
    /// calls it for every object at the start of each step).
    void capturePose() {
        m_prevPosition = m_localPosition;
        m_prevRotation = m_localRotation;
        m_prevScale = m_localScale;
        m_hasPrevPose = true;
    }
    /// The world pose to draw: each local pose up the chain blended between its value before
    /// the last step and now by `t` in [0, 1] (1 = now). An object made during the last step
    /// has no earlier pose and is drawn where it is.
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    Pose interpolatedPose(float t) const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale = Vec3::one();
    Vec3 m_prevPosition;
    Quat m_prevRotation;
    Vec3 m_prevScale = Vec3::one();
    bool m_hasPrevPose = false;
};

}  // namespace cf
