/*
 * Forwards the listener calls to the engine's AudioSystem, which holds the volume and pause state;
 * nothing is stored here, so each call looks the system up again.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {

namespace {
// Setters pass true, as their request would otherwise vanish unnoticed; getters pass false, since
// their defaults are a full answer.
AudioSystem* audioOf(const Engine& engine, bool logMissing) {
    AudioSystem* s = engine.system<AudioSystem>();
    if (!s && logMissing)
        Log::once("AudioListener.noSystem",
                  "AudioListener: this engine has no AudioSystem, so the listener's volume and pause do nothing "
                  "(AudioSystem::install adds one)");
    return s;
}
}  // namespace

void AudioListener::setVolume(Engine& engine, float volume) {
    if (auto* s = audioOf(engine, true)) s->setListenerVolume(volume);
}

float AudioListener::volume(const Engine& engine) {
    auto* s = audioOf(engine, false);
    return s ? s->listenerVolume() : 1.f;
}

void AudioListener::setPause(Engine& engine, bool paused) {
    if (auto* s = audioOf(engine, true)) s->setListenerPaused(paused);
}

bool AudioListener::paused(const Engine& engine) {
    auto* s = audioOf(engine, false);
    return s ? s->listenerPaused() : false;
}

}  // namespace cf
