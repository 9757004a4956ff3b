/*
 * Converts between local and world space by walking up the parent chain; only local values are
 * stored, so world poses are worked out on each call. World setters turn their argument into the
 * parent's space first, and interpolatedPose blends each level's captured and current local pose
 * before combining them.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

namespace cf {

void Transform::setRotation(Quat q) {
    q = q.normalized();
    // World rotation is parent times local, so the local part is the parent's inverse times the
    // wanted rotation.
    m_localRotation = m_parent ? (m_parent->rotation().inverse() * q).normalized() : q;
}

Vec3 Transform::lossyScale() const {
    return m_parent ? scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

Vec3 Transform::transformPoint(Vec3 p) const { return position() + rotation() * scale(lossyScale(), p); }

Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    Vec3 local = rotation().inverse() * (p - position());
    Vec3 s = lossyScale();
    // An axis scaled to zero cannot be undone and gives 0 instead of infinity: offset (4, 3, 5)
    // under scale (2, 0, 1) becomes (2, 0, 5).
    auto div = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
    return {div(local.x, s.x), div(local.y, s.y), div(local.z, s.z)};
}

Vec3 Transform::transformVector(Vec3 v) const { return rotation() * scale(lossyScale(), v); }

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

void Transform::rotate(Vec3 eulerDeg, Space space) {
    Quat q = Quat::euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        m_localRotation = (m_localRotation * q).normalized();
    else
        setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat q = Quat::angleAxis(degrees, axis);
    if (space == Space::Self)
        m_localRotation = (m_localRotation * q).normalized();
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

Transform::Pose Transform::interpolatedPose(float t) const {
    Pose local{m_localPosition, m_localRotation, m_localScale};
    if (m_hasPrevPose && t < 1.f) {
        if (!(m_prevPosition == m_localPosition)) local.position = lerp(m_prevPosition, m_localPosition, t);
        if (!(m_prevRotation == m_localRotation)) local.rotation = slerp(m_prevRotation, m_localRotation, t);
        if (!(m_prevScale == m_localScale)) local.scale = lerp(m_prevScale, m_localScale, t);
    }
    if (!m_parent) return local;
    const Pose p = m_parent->interpolatedPose(t);
    return {p.position + p.rotation * scale(p.scale, local.position), p.rotation * local.rotation,
            scale(p.scale, local.scale)};
}

}  // namespace cf
