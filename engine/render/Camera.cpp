/*
 * Turns a camera's fields and transform into view and projection matrices, and converts between
 * pixels and world space. lens() is the common source: it repairs bad fields on local copies, and
 * both the projection and the picking ray are built from its result, so they agree on angle and
 * aspect. View space looks along +z, and pixel (0, 0) is the corner towards -x and -y.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {

void Camera::describe(Fields& f) {
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("pixelWidth", pixelWidth);
    f("pixelHeight", pixelHeight);
}

Camera* Camera::main(Engine& engine) {
    Camera* found = nullptr;
    engine.forEachWithTag("MainCamera", [&](GameObject& o) {
        // The visit goes on after a match, so this keeps the first enabled camera instead of the
        // last.
        if (found) return;
        if (auto* c = o.getComponent<Camera>(); c && c->enabled()) found = c;
    });
    return found;
}

void Camera::setViewport(int width, int height) {
    if (width < 1 || height < 1) {
        Log::info("Camera on '" + gameObject().name() + "': viewport " + std::to_string(width) + "x" +
                  std::to_string(height) + " ignored (sizes must be at least 1)");
        return;
    }
    pixelWidth = width;
    pixelHeight = height;
}

float Camera::aspect() const { return lens().aspect; }

Camera::Lens Camera::lens() const {
    // Fields can come from content or scripts; a bad value must not turn the
    // projection into NaNs, so clamp and say so once per object.
    float fov = fieldOfView;
    float nearZ = nearClipPlane;
    float farZ = farClipPlane;
    int w = pixelWidth, h = pixelHeight;
    // The comparisons are negated so that NaN, which fails every comparison, counts as bad too.
    const bool bad = !(fov >= 1.f && fov <= 179.f) || !(nearZ > 0.f) || !(farZ > nearZ) || w < 1 || h < 1;
    if (bad) {
        if (!(fov >= 1.f && fov <= 179.f)) fov = std::isnan(fov) ? 60.f : std::clamp(fov, 1.f, 179.f);
        if (!(nearZ > 0.f)) nearZ = 0.01f;
        // Uses the repaired near plane, so the order matters: near 0 and far -5 become 0.01 and
        // 10.
        if (!(farZ > nearZ)) farZ = nearZ * 1000.f;
        w = std::max(w, 1);
        h = std::max(h, 1);
        const std::string& name = gameObject().name();
        Log::once("Camera.badLens:" + name,
                  "Camera on '" + name + "': field of view, clipping planes or viewport out of range; using " +
                      std::to_string(fov) + " deg, " + std::to_string(nearZ) + ".." + std::to_string(farZ) + " m, " +
                      std::to_string(w) + "x" + std::to_string(h) + " px");
    }
    return {std::tan(fov * 0.5f * kDegToRad), static_cast<float>(w) / static_cast<float>(h), nearZ, farZ};
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
    const Lens l = lens();
    const float w = static_cast<float>(std::max(pixelWidth, 1));
    const float h = static_cast<float>(std::max(pixelHeight, 1));
    // Maps 0..w to -1..1: at width 1280, x = 960 gives 0.5.
    const float ndcX = 2.f * pixel.x / w - 1.f;
    const float ndcY = 2.f * pixel.y / h - 1.f;
    // The point on the view-space plane z = 1 that projects to this pixel.
    const Vec3 onPlane{ndcX * l.tanHalfFov * l.aspect, ndcY * l.tanHalfFov, 1.f};
    const Transform& t = transform();
    const Quat rot = t.rotation();
    Ray r;
    // onPlane has depth 1, so scaling it by nearZ starts the ray on the near plane, not at the
    // camera's position.
    r.origin = t.position() + rot * (onPlane * l.nearZ);
    r.direction = (rot * onPlane).normalized();
    return r;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec4 clip = projectionMatrix() * (viewMatrix() * Vec4(world, 1.f));
    // clip.w is the view-space depth; keep it off zero so a point in the
    // camera's plane gives huge but finite coordinates.
    float w = clip.w;
    if (std::fabs(w) < 1e-6f) w = w < 0.f ? -1e-6f : 1e-6f;
    const float width = static_cast<float>(std::max(pixelWidth, 1));
    const float height = static_cast<float>(std::max(pixelHeight, 1));
    // z is the undivided view depth, not the adjusted w: it is negative behind the camera, where x
    // and y come out mirrored.
    return {(clip.x / w + 1.f) * 0.5f * width, (clip.y / w + 1.f) * 0.5f * height, clip.w};
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return viewMatrix({t.position(), t.rotation()});
}

Camera::DrawnPose Camera::drawnPose() const {
    // Blends poses for drawing, whereas viewMatrix() without arguments uses the transform's
    // current pose.
    const Transform::Pose p = transform().interpolatedPose(engine().time().interpolation());
    return {p.position, p.rotation};
}

Mat4 Camera::viewMatrix(const DrawnPose& pose) {
    // The inverse of rotate-then-translate undoes the translation first, then the rotation.
    const Quat inv = pose.rotation.normalized().inverse();
    return Mat4::rotation(inv) * Mat4::translation(-pose.position);
}

Mat4 Camera::projectionMatrix() const {
    const Lens l = lens();
    Mat4 p;
    p.at(0, 0) = 1.f / (l.tanHalfFov * l.aspect);
    p.at(1, 1) = 1.f / l.tanHalfFov;
    // With the next term, depth nearZ lands on -1 and farZ on 1 after the divide by w.
    p.at(2, 2) = (l.farZ + l.nearZ) / (l.farZ - l.nearZ);
    p.at(2, 3) = -2.f * l.farZ * l.nearZ / (l.farZ - l.nearZ);
    // Copies view depth into clip w, which worldToScreenPoint() divides by and returns.
    p.at(3, 2) = 1.f;
    p.at(3, 3) = 0.f;
    return p;
}

}  // namespace cf
