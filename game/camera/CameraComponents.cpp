/*
 * Moves the battlefield camera and its pivot by the input axes, fires the rig's animation triggers
 * and keeps one object across scene loads. In each lateUpdate CameraMovement settles which unit is
 * followed, slides, moves along with the unit and clamps last, so the limits win over both
 * movements. The GameManager's state picks the height rule there and decides whether RotateCamera
 * turns at all. A mass battle can change the limits later through an event subscribed to in
 * start().
 */
#include "game/camera/CameraComponents.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "engine/scene/Engine.h"
#include "game/battle/GameManager.h"
#include "game/battle/MassBattle.h"
#include "game/replay/ReplaySystem.h"
#include "game/units/AI.h"

namespace cf {

namespace {
bool playing(Engine& e) {
    const GameManager* gm = e.single<GameManager>();
    // A scene without a GameManager counts as not playing, which pins the camera at the overview
    // height.
    return gm && gm->myGameState == GameManager::GameState::Playing;
}
float axis(Engine& e, const char* name) {
    auto* in = InputSystem::find(e);
    return in ? in->input().axis(name) : 0.f;
}
}  // namespace

void CameraMovement::start() {
    // A mass battle that names this camera widens its limits to the field it fills.
    if (auto* mass = engine().findObjectOfType<MassBattle>(); mass && mass->camera.get() == &gameObject()) {
        m_massBattle = mass;
        // The handler captures `this`, so onDestroy() has to unsubscribe it before the camera is
        // gone.
        m_filledSub = mass->onFieldFilled.subscribe([this](float side) { fitField(side); });
    }
}

void CameraMovement::onDestroy() {
    // The cast holds because start() stores nothing but a MassBattle here; the reference is empty
    // when no mass battle named this camera.
    if (auto* mass = static_cast<MassBattle*>(m_massBattle.get())) mass->onFieldFilled.unsubscribe(m_filledSub);
}

void CameraMovement::fitField(float side) {
    const float half = side * 0.5f;
    // The floors equal the fields' defaults, so a small field never shrinks them. A side of 100
    // gives 48, 27 and 35; a side of 40 would give 18, 10.8 and 14, and so stays at 30, 17 and 25.
    halfExtent = std::max(30.f, half - 2.f);
    overviewHeight = std::max(17.f, side * 0.27f);
    maxHeight = std::max(25.f, side * 0.35f);
}

void CameraMovement::chooseFollowed() {
    auto* in = InputSystem::find(engine());
    if (!in) return;
    if (in->input().keyPressedThisFrame("escape")) followed = nullptr;
    if (!in->input().pointerPressedThisFrame()) return;
    if (auto* ui = UiSystem::find(engine()); ui && ui->isPointerOverUi()) return;
    Camera* cam = Camera::main(engine());
    auto* physics = engine().system<PhysicsSystem>();
    if (!cam || !physics) return;
    auto hit = physics->raycast(cam->screenPointToRay(in->input().pointerPosition()), 500.f);
    // A click on the ground or on a dead unit leaves the present choice alone; only Esc, death or
    // the end of the replay lets go.
    if (!hit || !hit->object) return;
    const AI* unit = hit->object->getComponent<AI>();
    if (!unit || unit->dead) return;
    followed = hit->object;
    const Vec3 at = hit->object->transform().position();
    // Just x and z of this offset are used later; the height stays under the control of "Lift" and
    // the limits.
    m_followOffset = transform().position() - Vec3{at.x, 0.f, at.z};
}

void CameraMovement::lateUpdate() {
    const ReplaySystem* replay = ReplaySystem::find(engine());
    if (replay && replay->playing()) chooseFollowed();
    else followed = nullptr;
    // Checked before the slide, so a unit that has died no longer pulls the camera in this frame.
    if (GameObject* unit = followed.get()) {
        const AI* ai = unit->getComponent<AI>();
        if (!ai || ai->dead) followed = nullptr;
    }
    const float h = axis(engine(), "Horizontal"), v = axis(engine(), "Vertical");
    // A step per frame, not per second: sliding keeps working while the game is paused.
    const Vec3 before = transform().position();
    transform().translate({h * 0.6f, 0.f, v * 0.6f}, Space::Self);
    if (GameObject* unit = followed.get()) {
        // Keeps the unit where it was seen when picked; sliding moves the view around it.
        const Vec3 slid = transform().position() - before;
        // Without this the slide would be undone below, where x and z are set from the unit and
        // the offset.
        m_followOffset += Vec3{slid.x, 0.f, slid.z};
        const Vec3 at = unit->transform().position();
        Vec3 p = transform().position();
        p.x = at.x + m_followOffset.x;
        p.z = at.z + m_followOffset.z;
        transform().setPosition(p);
    }
    Vec3 p = transform().position();
    p.y += axis(engine(), "Lift") * 0.3f;  // the pad's triggers or PageUp/PageDown, within the height limits below
    p.x = std::clamp(p.x, -halfExtent, halfExtent);
    p.z = std::clamp(p.z, -halfExtent, halfExtent);
    // While playing, a height of 2 becomes 3.5. Otherwise overviewHeight overwrites whatever
    // "Lift" added.
    p.y = playing(engine()) ? std::clamp(p.y, 3.5f, maxHeight) : overviewHeight;
    transform().setPosition(p);
}

void RotateCamera::update() {
    if (!playing(engine()) || !OriginTransform) return;
    const float dt = static_cast<float>(engine().time().deltaTime());
    Transform& pivot = OriginTransform->transform();
    // Turning about the world's up axis through the pivot's own point leaves it in place. The tilt
    // then uses the pivot's own right axis, so the two turns add no roll. Full deflection at speed
    // 15 turns 0.3 degrees in a frame of 0.02 seconds.
    pivot.rotateAround(pivot.position(), Vec3::up(), axis(engine(), "Hor") * dt * RotationSpeed);
    pivot.rotate(Vec3::right(), -(axis(engine(), "Ver") * dt * RotationSpeed), Space::Self);
}

void CameraControl::start() {
    // Replaces any value `anim` was given before; without an Animator on this object both triggers
    // do nothing.
    anim = gameObject().getComponent<Animator>();
    cameraAnim = Animator::stringToHash("CameraAnim");
    cameraAnimBack = Animator::stringToHash("CameraAnimBack");
}

void CameraControl::CameraAnim() {
    if (anim) anim->setTrigger(cameraAnim);
}

void CameraControl::CameraAnimBack() {
    if (anim) anim->setTrigger(cameraAnimBack);
}

void DontDestroy::awake() {
    engine().dontDestroyOnLoad(gameObject());
    // Has to stay the last statement: it destroys the object this component sits on.
    if (!engine().claimSingle(*this)) engine().destroyImmediate(gameObject());
}

void DontDestroy::onDestroy() { engine().releaseSingle(*this); }

}  // namespace cf
