#pragma once
// An audio backend that makes no sound but keeps voices on a clock of real
// time (a clip that plays once ends after its length) and records every play,
// so tests can check what was heard.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace cf {

class NullAudioBackend : public AudioBackend {
public:
    /// One call of play() or playOneShot().
    struct PlayRecord {
        std::string clip;
        bool oneShot = false;
        float volume = 1.f;
        bool loop = false;
    };

    VoiceId play(const AudioClip& clip, const VoiceSettings& settings) override;
    VoiceId playOneShot(const AudioClip& clip, float volume, bool ignoreListenerPause) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    VoiceState state(VoiceId voice) const override;
    void setListenerVolume(float volume) override { m_listenerVolume = volume; }
    void setListenerPaused(bool paused) override { m_listenerPaused = paused; }
    /// Advances the voices that are not paused or held by the listener.
    void update(double realSeconds) override;

    /// Every play in order since the start (or the last clearRecords).
    const std::vector<PlayRecord>& plays() const { return m_plays; }
    /// Number of plays of clip `name`.
    int playCount(std::string_view name) const;
    void clearRecords() { m_plays.clear(); }
    /// Voices that are playing or paused.
    std::size_t liveVoiceCount() const { return m_voices.size(); }
    /// Volume of a live voice; 0 for a stopped one.
    float voiceVolume(VoiceId voice) const;
    float listenerVolume() const { return m_listenerVolume; }
    bool listenerPaused() const { return m_listenerPaused; }

private:
    struct Voice {
        float length;
        double elapsed = 0.0;
        float volume;
        bool loop;
        bool ignoreListenerPause;
        bool paused = false;
    };
    VoiceId start(const AudioClip& clip, float volume, bool loop, bool ignoreListenerPause, bool oneShot);

    std::map<VoiceId, Voice> m_voices;
    std::vector<PlayRecord> m_plays;
    VoiceId m_next = 1;
    float m_listenerVolume = 1.f;
    bool m_listenerPaused = false;
};

}  // namespace cf
