#pragma once
// Plays audio clips from an object: one main voice (play, pause, stop) and
// any number of one-shots that overlap it. Clips are named; the engine's
// AudioSystem finds them in its clip library. Disabling the source, or
// deactivating or destroying its object, stops all its voices.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace cf {

class AudioSystem;

class AudioSource : public Component {
    CF_COMPONENT(AudioSource)
public:
    /// Name of the clip play() plays; empty plays nothing, silently.
    std::string clip;
    /// Volume of the main voice, 0..1; changes reach a playing voice by the end of the frame.
    float volume = 1.f;
    /// Whether play() loops; read when play() starts.
    bool loop = false;
    /// Plays `clip` whenever the source becomes enabled (on creation too).
    bool playOnAwake = true;
    /// Keeps this source's sounds going while the listener is paused.
    bool ignoreListenerPause = false;

    ~AudioSource() override;
    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// Plays `clip` from its start on the main voice (restarting it if it plays).
    /// A disabled source, or a clip name the library lacks, logs once and plays nothing.
    void play();
    /// Plays clip `name` once at `volume` × `volumeScale` (0..1), overlapping other sounds.
    void playOneShot(const std::string& name, float volumeScale);
    void playOneShot(const std::string& name) { playOneShot(name, 1.f); }
    /// Pauses every voice of this source; unPause carries on from the same point.
    void pause();
    void unPause();
    /// Stops every voice of this source.
    void stop();
    /// True while some voice of this source plays (held by the listener's pause counts;
    /// paused by pause() does not).
    bool isPlaying() const;

private:
    friend class AudioSystem;
    AudioSystem* audio(bool logMissing) const;
    bool canPlay(std::string_view what) const;
    void syncVoices();  // pushes a changed volume, forgets finished one-shots

    VoiceId m_voice = kNoVoice;
    std::vector<VoiceId> m_oneShots;
    float m_appliedVolume = 1.f;
    AudioSystem* m_system = nullptr;  // the system this source is registered with
    size_t m_systemSlot = 0;          // its place in that system's list
};

}  // namespace cf
