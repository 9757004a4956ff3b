#pragma once
namespace cf {
/// Registers the anim module's component types (Animator, with its operations
/// play and setTrigger by name, and TransformAnimation) with the global registry.
void registerAnimComponents();
}  // namespace cf
