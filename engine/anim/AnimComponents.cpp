/*
 * Adds the animation component types to the global registry; the cast picks the setTrigger
 * overload that takes a name rather than an integer id.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TransformAnimation.h"
#include "engine/scene/ComponentRegistry.h"

namespace cf {

void registerAnimComponents() {
    ComponentRegistry& registry = ComponentRegistry::global();
    registry.add<Animator>()
        .op("play", &Animator::play)
        .op("setTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::setTrigger));
    registry.add<TransformAnimation>();
}

}  // namespace cf
