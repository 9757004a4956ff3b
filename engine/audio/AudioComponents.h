#pragma once
namespace cf {
/// Registers the audio module's component types (AudioSource, with its operations
/// play, playOneShot, pause, unPause and stop by name) with the global registry.
void registerAudioComponents();
}  // namespace cf
