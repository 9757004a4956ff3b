#include "game/camera/CameraComponents.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "game/battle/GameManager.h"
#include "game/battle/MassBattle.h"

namespace cf {

namespace {
bool playing(Engine& e) {
    const GameManager* gm = e.single<GameManager>();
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
        m_filledSub = mass->onFieldFilled.subscribe([this](float side) { fitField(side); });
    }
}

void CameraMovement::onDestroy() {
    if (auto* mass = static_cast<MassBattle*>(m_massBattle.get())) mass->onFieldFilled.unsubscribe(m_filledSub);
}

void CameraMovement::fitField(float side) {
    const float half = side * 0.5f;
    halfExtent = std::max(30.f, half - 2.f);
    overviewHeight = std::max(17.f, side * 0.27f);
    maxHeight = std::max(25.f, side * 0.35f);
}

void CameraMovement::lateUpdate() {
    const float h = axis(engine(), "Horizontal"), v = axis(engine(), "Vertical");
    // A step per frame, not per second: sliding keeps working while the game is paused.
    transform().translate({h * 0.6f, 0.f, v * 0.6f}, Space::Self);
    Vec3 p = transform().position();
    p.x = std::clamp(p.x, -halfExtent, halfExtent);
    p.z = std::clamp(p.z, -halfExtent, halfExtent);
    p.y = playing(engine()) ? std::clamp(p.y, 3.5f, maxHeight) : overviewHeight;
    transform().setPosition(p);
}

void RotateCamera::update() {
    if (!playing(engine()) || !OriginTransform) return;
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
    if (!engine().claimSingle(*this)) engine().destroyImmediate(gameObject());
}

void DontDestroy::onDestroy() { engine().releaseSingle(*this); }

}  // namespace cf
