#pragma once
// Sound through SDL2_mixer: clips load once as WAV or OGG chunks and play on
// mixer channels (64 to start with, more when a battle needs them), each
// voice with its own volume, loop and pause; the listener's volume scales
// every voice and its pause holds them where they are.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace cf {

struct SdlAudioOptions {
    /// Output rate in Hz. [Limit: 8000..192000]
    int frequency = 48000;
    /// Sample frames per mixing buffer; smaller is quicker to respond. [Limit: 256..8192]
    int bufferFrames = 1024;
    /// Mixer channels allocated at start; grown (up to maxChannels) when all are busy.
    int channels = 64;
    int maxChannels = 512;
    /// Folder that relative clip paths are read from (usually the content folder).
    std::string baseFolder;
};

class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the audio device; null (with the reason in `error`) when SDL's audio or
    /// the mixer cannot start. Only one may be open at a time.
    static std::unique_ptr<SdlAudioBackend> open(const SdlAudioOptions& options, std::string& error);
    ~SdlAudioBackend() override;

    VoiceId play(const AudioClip& clip, const VoiceSettings& settings) override;
    VoiceId playOneShot(const AudioClip& clip, float volume, bool ignoreListenerPause) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    VoiceState state(VoiceId voice) const override;
    void setListenerVolume(float volume) override;
    void setListenerPaused(bool paused) override;
    /// Forgets voices whose sound has ended.
    void update(double realSeconds) override;

    /// Mixer channels allocated now.
    int channelCount() const;
    /// Voices playing, paused or held by the listener.
    int liveVoiceCount() const;

    struct Impl;

private:
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

/// The SDL_mixer backend, or a silent NullAudioBackend after one log line when no
/// audio device can be opened (a machine without sound still runs the game).
std::unique_ptr<AudioBackend> createSdlAudioBackend(const SdlAudioOptions& options = {});

}  // namespace cf
