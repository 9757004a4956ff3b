#pragma once
// The battlefield camera: sliding inside the field's square with the height
// pinned before the battle, turning a pivot during it, the camera rig's
// animation triggers, and the one object kept across scene loads.
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace cf {

/// Slides the camera with the "Horizontal"/"Vertical" axes and raises it with "Lift" (in a fight;
/// the overview height holds while placing); its limits have the frame's last word.
class CameraMovement : public Component {
    CF_COMPONENT(CameraMovement)
public:
    /// The square the camera slides in (half its side, metres), its height while troops
    /// are placed and its highest point in the fight; a mass battle's field widens them.
    float halfExtent = 30.f;
    float overviewHeight = 17.f;
    float maxHeight = 25.f;
    void describe(Fields& f) override {
        f("halfExtent", halfExtent);
        f("overviewHeight", overviewHeight);
        f("maxHeight", maxHeight);
        f("followed", followed);
    }
    /// While a recorded battle is shown: the unit the camera follows (a click on a unit picks
    /// it, Esc or its death lets go).
    Ref<GameObject> followed;

    void start() override;
    void onDestroy() override;
    void lateUpdate() override;
    /// The camera stays free while a shown battle is paused.
    bool runsWhileHeld() const override { return true; }
    /// Widens the limits for a square field of `side` metres (a mass battle's field).
    void fitField(float side);

private:
    void chooseFollowed();
    Vec3 m_followOffset;
    Ref<Component> m_massBattle;
    std::uint64_t m_filledSub = 0;
};

/// Turns `OriginTransform` with the "Hor"/"Ver" axes while the battle runs.
class RotateCamera : public Component {
    CF_COMPONENT(RotateCamera)
public:
    float RotationSpeed = 15.f;  ///< degrees per second per unit of deflection
    Ref<GameObject> OriginTransform;
    void describe(Fields& f) override {
        f("RotationSpeed", RotationSpeed);
        f("OriginTransform", OriginTransform);
    }
    void update() override;
};

/// Fires the camera rig's animation triggers "CameraAnim" and "CameraAnimBack".
class CameraControl : public Component {
    CF_COMPONENT(CameraControl)
public:
    Ref<Animator> anim;
    int cameraAnim = 0;
    int cameraAnimBack = 0;
    void describe(Fields& f) override {
        f("anim", anim);
        f("cameraAnim", cameraAnim);
        f("cameraAnimBack", cameraAnimBack);
    }
    void start() override;
    void CameraAnim();
    void CameraAnimBack();
};

/// Keeps its object across scene loads; a later copy in the same engine removes itself
/// (the kept one is engine.single<DontDestroy>()).
class DontDestroy : public Component {
    CF_COMPONENT(DontDestroy)
public:
    void awake() override;
    void onDestroy() override;
};

}  // namespace cf
