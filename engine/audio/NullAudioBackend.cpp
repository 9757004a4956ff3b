/*
 * Simulates playback without sound. Both play calls go through start, which records the play and
 * files a voice under a fresh id, and update then moves the voices' clocks. A voice stays in the
 * map only while it plays or is paused, so a missing id reads as stopped and calls on it do
 * nothing. The records are kept apart from the voices and outlive them.
 */
#include "engine/audio/NullAudioBackend.h"

namespace cf {

VoiceId NullAudioBackend::start(const AudioClip& clip, float volume, bool loop, bool ignoreListenerPause,
                                bool oneShot) {
    m_plays.push_back({clip.name, oneShot, volume, loop});
    // Ids count up and are not reused, so an id kept after its voice ended cannot reach a newer
    // voice.
    const VoiceId id = m_next++;
    m_voices.emplace(id, Voice{clip.length, 0.0, volume, loop, ignoreListenerPause});
    return id;
}

VoiceId NullAudioBackend::play(const AudioClip& clip, const VoiceSettings& s) {
    return start(clip, s.volume, s.loop, s.ignoreListenerPause, false);
}

VoiceId NullAudioBackend::playOneShot(const AudioClip& clip, float volume, bool ignoreListenerPause) {
    return start(clip, volume, false, ignoreListenerPause, true);
}

void NullAudioBackend::pause(VoiceId voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.paused = true;
}

void NullAudioBackend::resume(VoiceId voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.paused = false;
}

void NullAudioBackend::stop(VoiceId voice) { m_voices.erase(voice); }

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.volume = volume;
}

VoiceState NullAudioBackend::state(VoiceId voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

void NullAudioBackend::update(double realSeconds) {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it->second;
        const bool held = v.paused || (m_listenerPaused && !v.ignoreListenerPause);
        if (!held) v.elapsed += realSeconds;
        // A looping voice stays until stop. A 0.5 s clip updated by 0.25 s twice goes in the
        // second update.
        if (!v.loop && v.elapsed >= v.length && !held) it = m_voices.erase(it);
        else ++it;
    }
}

int NullAudioBackend::playCount(std::string_view name) const {
    int n = 0;
    for (auto& p : m_plays)
        if (p.clip == name) ++n;
    return n;
}

float NullAudioBackend::voiceVolume(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.f : it->second.volume;
}

}  // namespace cf
