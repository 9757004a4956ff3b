#pragma once
// The game shell's component types: the shell canvas, the tip and pause panels, the music.
namespace cf {

/// Registers the shell's components and their operations callable by name.
void registerShellComponents();

}  // namespace cf
