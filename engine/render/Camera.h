#pragma once
// A perspective camera posed by its object's transform. It looks along its
// forward axis (+z of its object), with +x to the right and +y up on screen.
//
// Screen points are in pixels of the camera's viewport, origin at the
// BOTTOM-LEFT corner, x to the right, y up; they are continuous, so the
// centre of the bottom-left pixel is (0.5, 0.5) and the centre of the screen
// is (width / 2, height / 2).
//
// View space is the camera's own axes: x right, y up, z forward (left-handed,
// like the world). OpenGL's normalised device coordinates have the same
// orientation (x right, y up, z away from the viewer), so projectionMatrix()
// maps view space to GL clip space with no axis flipped: clip.w = view z,
// the near plane lands on NDC z = -1 and the far plane on +1, and GL's
// window coordinates (origin bottom-left) are our screen points. Nothing is
// mirrored between world and screen, so a renderer that draws with
// projectionMatrix() * viewMatrix() shows exactly what screenPointToRay() and
// worldToScreenPoint() describe.
#include <string>

#include "engine/core/Mat4.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace cf {

class Engine;

class Camera : public Component {
    CF_COMPONENT(Camera)
public:
    /// Vertical field of view in degrees. [Limit: 1..179; other values are clamped, logged once]
    float fieldOfView = 60.f;
    /// Distance of the near clipping plane in metres. [Limit: > 0]
    float nearClipPlane = 0.3f;
    /// Distance of the far clipping plane in metres. [Limit: > nearClipPlane]
    float farClipPlane = 1000.f;
    /// Viewport size in pixels; the window or the render target sets it. [Limit: >= 1]
    int pixelWidth = 1280;
    int pixelHeight = 720;

    void describe(Fields& f) override;

    /// The first enabled camera on an active object tagged "MainCamera", in
    /// creation order; null when there is none.
    static Camera* main(Engine& engine);

    /// Sets the viewport size in pixels; sizes below 1 are logged and ignored.
    void setViewport(int width, int height);
    /// Width over height of the viewport.
    float aspect() const;

    /// The ray from the near plane through screen point `pixel` (pixels, origin
    /// bottom-left, y up), with a unit direction. Points outside the viewport
    /// give rays outside the view, on the same projection.
    Ray screenPointToRay(Vec2 pixel) const;
    /// Screen point of world point `world`: x and y in pixels (origin bottom-left),
    /// z = distance in metres along the view direction from the camera's position
    /// (negative behind the camera, where x and y mean nothing).
    Vec3 worldToScreenPoint(Vec3 world) const;

    /// World to view space: the inverse of the camera's position and rotation
    /// (its scale is ignored).
    Mat4 viewMatrix() const;
    /// The camera's world pose in the frame being drawn (between its last two step poses),
    /// and the view matrix of that pose: what a renderer draws with.
    struct DrawnPose {
        Vec3 position;
        Quat rotation;
        Vec3 forward() const { return rotation * Vec3::forward(); }
        Vec3 right() const { return rotation * Vec3::right(); }
        Vec3 up() const { return rotation * Vec3::up(); }
    };
    DrawnPose drawnPose() const;
    static Mat4 viewMatrix(const DrawnPose& pose);
    /// View space to OpenGL clip space for the current viewport (see the top of this file).
    Mat4 projectionMatrix() const;

private:
    struct Lens {
        float tanHalfFov, aspect, nearZ, farZ;
    };
    // Values in range even when content set them badly (logged once per object).
    Lens lens() const;
};

}  // namespace cf
