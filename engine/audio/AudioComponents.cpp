/*
 * Puts the audio component type and its callable operations into the global registry; the cast
 * picks the one-argument playOneShot overload, which plays at a scale of 1.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"

namespace cf {

void registerAudioComponents() {
    ComponentRegistry::global()
        .add<AudioSource>()
        .op("play", &AudioSource::play)
        .op("playOneShot", static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::playOneShot))
        .op("pause", &AudioSource::pause)
        .op("unPause", &AudioSource::unPause)
        .op("stop", &AudioSource::stop);
}

}  // namespace cf
