#pragma once
namespace cf {
/// Registers the game's component types and their operations callable by name.
void registerGameComponents();
}  // namespace cf
