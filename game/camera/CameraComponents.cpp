#include "game/camera/CameraComponents.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "game/battle/GameManager.h"

namespace cf {

namespace {
bool playing() {
    return GameManager::instance && GameManager::instance->myGameState == GameManager::GameState::Playing;
}
float axis(Engine& e, const char* name) {
    auto* in = InputSystem::find(e);
    return in ? in->input().axis(name) : 0.f;
}
}  // namespace

void CameraMovement::lateUpdate() {
    const float h = axis(engine(), "Horizontal"), v = axis(engine(), "Vertical");
    // A step per frame, not per second: sliding keeps working while the game is paused.
    transform().translate({h * 0.6f, 0.f, v * 0.6f}, Space::Self);
    Vec3 p = transform().position();
    p.y += axis(engine(), "Lift") * 0.3f;  // the pad's triggers or PageUp/PageDown, within the height limits below
    p.x = std::clamp(p.x, -halfExtent, halfExtent);
    p.z = std::clamp(p.z, -halfExtent, halfExtent);
    p.y = playing() ? std::clamp(p.y, 3.5f, maxHeight) : overviewHeight;
    transform().setPosition(p);
}

void RotateCamera::update() {
    if (!playing() || !OriginTransform) return;
    const float dt = static_cast<float>(engine().time().deltaTime());
    Transform& pivot = OriginTransform->transform();
    pivot.rotateAround(pivot.position(), Vec3::up(), axis(engine(), "Hor") * dt * RotationSpeed);
    pivot.rotate(Vec3::right(), -(axis(engine(), "Ver") * dt * RotationSpeed), Space::Self);
}

void CameraControl::start() {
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
    if (dontDestroy) {
        engine().destroyImmediate(gameObject());
        return;
    }
    dontDestroy = this;
}

}  // namespace cf
