/*
 * Resets a transform in place and hands back the same reference, so a caller can chain on it.
 */
#include "game/adbridge/Pirl_KuoZhan.h"

#include "engine/scene/Transform.h"

namespace cf {

Transform& Pirl_KuoZhan::Zero(Transform& t_transform) {
    t_transform.setPosition({0.f, 0.f, 0.f});
    t_transform.setEulerAngles({0.f, 0.f, 0.f});
    t_transform.setLocalScale({1.f, 1.f, 1.f});
    return t_transform;
}

}  // namespace cf
