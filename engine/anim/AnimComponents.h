#pragma once
namespace cf {
/// Registers the anim module's component types (Animator, with its operations
/// play and setTrigger by name) with the global registry.
void registerAnimComponents();
}  // namespace cf
