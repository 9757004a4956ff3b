#pragma once
// What plays sound: voices started from clips, each paused, resumed, stopped
// and turned up or down on its own, under a listener with a master volume
// and a pause switch. The SDL_mixer backend implements it; NullAudioBackend
// plays nothing and records what it was asked to play.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace cf {

/// Handle of a playing sound. kNoVoice is none; ids are not reused by a backend.
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceState {
    Stopped,  ///< finished, stopped, or never started (unknown ids too)
    Playing,  ///< started and not paused by pause(); held while the listener is paused, but still Playing
    Paused,   ///< paused by pause(); resume() carries on from the same point
};

struct VoiceSettings {
    float volume = 1.f;  ///< [Limit: 0..1]
    bool loop = false;
    /// Keeps playing while the listener is paused (menu music over a paused game).
    bool ignoreListenerPause = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts `clip` on a voice of its own. Returns kNoVoice when it cannot play
    /// (the backend logs why). While the listener is paused the voice starts held,
    /// unless it ignores the listener's pause.
    virtual VoiceId play(const AudioClip& clip, const VoiceSettings& settings) = 0;
    /// Plays `clip` once at `volume` (0..1), over whatever else is playing: one-shots
    /// overlap each other and the voices of play(). The id lets the caller stop it early.
    virtual VoiceId playOneShot(const AudioClip& clip, float volume, bool ignoreListenerPause) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    /// Ends the voice; its id reads Stopped from now on. Unknown ids are ignored.
    virtual void stop(VoiceId voice) = 0;
    /// Volume of one voice, 0..1, applied at once.
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual VoiceState state(VoiceId voice) const = 0;
    /// Master volume over every voice, 0..1.
    virtual void setListenerVolume(float volume) = 0;
    /// Holds every voice that does not ignore the listener's pause, or lets them go on.
    virtual void setListenerPaused(bool paused) = 0;
    /// Called once a frame with the frame's real seconds; backends that mix on their
    /// own thread need not do anything.
    virtual void update(double realSeconds) { (void)realSeconds; }
};

}  // namespace cf
