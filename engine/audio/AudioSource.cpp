/*
 * Turns a component's play, pause and stop calls into voices of the AudioSystem's backend and
 * remembers them by id. The main voice has one id, which play() replaces, while one-shots gather
 * in a list; pause(), unPause() and stop() go over both. A voice that ends by itself keeps its id
 * here until the backend is polled, in syncVoices() or, for one-shots, before the next one starts.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {

namespace {
// NaN compares false against both bounds and would slip through std::clamp, so it counts as full
// volume.
float clamp01(float v) { return std::isnan(v) ? 1.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

AudioSource::~AudioSource() {
    // Without m_system, stop() would go through audio() to engine(); this return avoids that while
    // the component is being destroyed.
    if (!m_system) return;
    stop();
    m_system->remove(*this);
}

void AudioSource::describe(Fields& f) {
    f("clip", clip);
    f("volume", volume);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("ignoreListenerPause", ignoreListenerPause);
}

void AudioSource::onEnable() {
    if (auto* sys = engine().system<AudioSystem>()) sys->add(*this);
    // The clip is tested here as well as in play(), which would log a missing AudioSystem before
    // it looked at an empty name.
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
    stop();
    if (m_system) m_system->remove(*this);
}

void AudioSource::onDestroy() { stop(); }

AudioSystem* AudioSource::audio(bool logMissing) const {
    if (m_system) return m_system;
    AudioSystem* sys = engine().system<AudioSystem>();
    if (!sys && logMissing)
        Log::once("AudioSource.noSystem",
                  "AudioSource: this engine has no AudioSystem, so sounds are silent (AudioSystem::install adds one)");
    return sys;
}

bool AudioSource::canPlay(std::string_view what) const {
    // Voices started now would outlive the onDisable that should stop them.
    if (gameObject().isLive() && isActiveAndEnabled()) return true;
    const std::string& obj = gameObject().name();
    // The key leaves out `what`: after a refused play(), a refused one-shot on an object of the
    // same name logs nothing.
    Log::once("AudioSource.disabled:" + obj,
              "AudioSource on '" + obj + "': cannot " + std::string(what) + " while disabled or inactive");
    return false;
}

void AudioSource::play() {
    if (!canPlay("play")) return;
    AudioSystem* sys = audio(true);
    if (!sys) return;
    AudioBackend& backend = sys->backend();
    // The old voice ends before the clip is checked, so play() with an empty or unknown name still
    // silences the main voice.
    if (m_voice != kNoVoice) {
        backend.stop(m_voice);
        m_voice = kNoVoice;
    }
    // In steps run ahead of the frame only loops start: see Engine::runningAhead.
    if (clip.empty() || (!loop && engine().runningAhead())) return;
    const AudioClip* c = sys->clips().find(clip);
    if (!c) {
        const std::string& obj = gameObject().name();
        Log::once("AudioSource.clip:" + obj + ":" + clip, "AudioSource on '" + obj + "': no audio clip named '" + clip + "'");
        return;
    }
    volume = clamp01(volume);
    m_voice = backend.play(*c, VoiceSettings{volume, loop, ignoreListenerPause});
    m_appliedVolume = volume;
}

void AudioSource::playOneShot(const std::string& name, float volumeScale) {
    if (!canPlay("play a one-shot")) return;
    AudioSystem* sys = audio(true);
    if (!sys || engine().runningAhead()) return;
    const std::string& obj = gameObject().name();
    if (name.empty()) {
        Log::once("AudioSource.noShot:" + obj, "AudioSource on '" + obj + "': playOneShot without a clip name");
        return;
    }
    const AudioClip* c = sys->clips().find(name);
    if (!c) {
        Log::once("AudioSource.clip:" + obj + ":" + name, "AudioSource on '" + obj + "': no audio clip named '" + name + "'");
        return;
    }
    AudioBackend& backend = sys->backend();
    // Finished ids go first, or a source that fires many shots between two syncs would grow its
    // list.
    std::erase_if(m_oneShots, [&](VoiceId v) { return backend.state(v) == VoiceState::Stopped; });
    // Both factors are clamped before they multiply: volume 0.5 and scale 3 give 0.5, not 1. The
    // result is fixed for the shot, as syncVoices() adjusts the main voice alone.
    const VoiceId v = backend.playOneShot(*c, clamp01(volume) * clamp01(volumeScale), ignoreListenerPause);
    if (v != kNoVoice) m_oneShots.push_back(v);
}

void AudioSource::pause() {
    AudioSystem* sys = audio(false);
    if (!sys) return;
    if (m_voice != kNoVoice) sys->backend().pause(m_voice);
    for (VoiceId v : m_oneShots) sys->backend().pause(v);
}

void AudioSource::unPause() {
    AudioSystem* sys = audio(false);
    if (!sys) return;
    if (m_voice != kNoVoice) sys->backend().resume(m_voice);
    for (VoiceId v : m_oneShots) sys->backend().resume(v);
}

void AudioSource::stop() {
    AudioSystem* sys = audio(false);
    if (sys) {
        if (m_voice != kNoVoice) sys->backend().stop(m_voice);
        for (VoiceId v : m_oneShots) sys->backend().stop(v);
    }
    // The ids are forgotten even without a system, and a second stop() finds none, so onDisable(),
    // onDestroy() and the destructor can each call it.
    m_voice = kNoVoice;
    m_oneShots.clear();
}

bool AudioSource::isPlaying() const {
    AudioSystem* sys = audio(false);
    if (!sys) return false;
    const AudioBackend& backend = sys->backend();
    if (m_voice != kNoVoice && backend.state(m_voice) == VoiceState::Playing) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [&](VoiceId v) { return backend.state(v) == VoiceState::Playing; });
}

void AudioSource::syncVoices() {
    if (!m_system) return;
    AudioBackend& backend = m_system->backend();
    if (m_voice != kNoVoice) {
        if (backend.state(m_voice) == VoiceState::Stopped) {
            m_voice = kNoVoice;
        } else if (volume != m_appliedVolume) {
            // A volume of 1.7 set on a voice playing at 0.5 is sent and stored as 1, so the next
            // sync sees no change.
            volume = clamp01(volume);
            backend.setVolume(m_voice, volume);
            m_appliedVolume = volume;
        }
    }
    std::erase_if(m_oneShots, [&](VoiceId v) { return backend.state(v) == VoiceState::Stopped; });
}

}  // namespace cf
