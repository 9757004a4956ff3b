#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace cf {

namespace {

bool g_open = false;  // SDL_mixer has one device per process

float unit(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

// Silences standard error while it lives. ALSA writes a dozen lines of its
// configuration errors there when a machine has no sound card; the one log
// line the caller writes says all a player needs.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (m_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved = -1;
};

}  // namespace

struct SdlAudioBackend::Impl {
    struct Voice {
        Mix_Chunk* chunk = nullptr;
        int channel = -1;  // -1: not on the mixer yet (it was asked for while the listener held it)
        float volume = 1.f;
        bool loop = false;
        bool ignoreListenerPause = false;
        bool paused = false;  // by pause()
    };

    SdlAudioOptions options;
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // by resolved path; null: failed to load
    std::map<VoiceId, Voice> voices;
    std::vector<VoiceId> owner;  // per channel, the voice that last started on it
    VoiceId next = 1;
    int searchFrom = 0;
    float listenerVolume = 1.f;
    bool listenerPaused = false;

    ~Impl() {
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_open = false;
    }

    std::string resolve(const std::string& path) const {
        if (path.empty() || path.front() == '/' || options.baseFolder.empty()) return path;
        return options.baseFolder + "/" + path;
    }

    Mix_Chunk* chunkFor(const AudioClip& clip) {
        if (clip.path.empty()) {
            Log::once("SdlAudio.nopath:" + clip.name, "Audio: clip '" + clip.name + "' has no sound file; it stays silent");
            return nullptr;
        }
        const std::string path = resolve(clip.path);
        auto it = chunks.find(path);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk)
            Log::info("Audio: clip '" + clip.name + "' could not be loaded from " + path + " (" + Mix_GetError() + ")");
        else
            fitToSamples(*chunk);
        chunks.emplace(path, chunk);  // a failure is remembered, so it is logged once
        return chunk;
    }

    // SDL_mixer converts a file to the device's format in a buffer sized for the worst case of
    // the conversion (up to 16 times the file for a mono clip played in stereo at another rate)
    // and keeps all of it: the battle's music would hold over 30 MB for its 4 MB of samples.
    // The buffer is given back down to the samples.
    static void fitToSamples(Mix_Chunk& chunk) {
        if (!chunk.allocated || !chunk.abuf || chunk.alen == 0) return;
        if (void* fitted = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(fitted);
    }

    int mixVolume(const Voice& v) const { return int(std::lround(v.volume * listenerVolume * MIX_MAX_VOLUME)); }
    bool held(const Voice& v) const { return v.paused || (listenerPaused && !v.ignoreListenerPause); }

    bool alive(VoiceId id, const Voice& v) const {
        if (v.channel < 0) return true;
        return owner[size_t(v.channel)] == id && Mix_Playing(v.channel);
    }

    // A free channel, growing the mixer when every channel is busy; -1 at the cap.
    int freeChannel() {
        const int n = int(owner.size());
        for (int k = 0; k < n; ++k) {
            const int c = (searchFrom + k) % n;
            if (!Mix_Playing(c)) {
                searchFrom = (c + 1) % n;
                return c;
            }
        }
        if (n >= options.maxChannels) return -1;
        const int grown = std::min(std::max(n * 2, 1), options.maxChannels);
        Mix_AllocateChannels(grown);
        owner.resize(size_t(grown), kNoVoice);
        Log::info("Audio: " + std::to_string(grown) + " mixer channels");
        return n;
    }

    // Puts a voice on a channel; false when no channel is left (the sound is dropped).
    bool start(VoiceId id, Voice& v) {
        const int c = freeChannel();
        if (c < 0) {
            Log::once("SdlAudio.full", "Audio: all " + std::to_string(owner.size()) +
                                           " mixer channels are busy; sounds are being dropped");
            return false;
        }
        // The volume goes on first, so the sound never starts at the channel's old level.
        Mix_Volume(c, mixVolume(v));
        if (Mix_PlayChannel(c, v.chunk, v.loop ? -1 : 0) < 0) {
            Log::info(std::string("Audio: a sound could not start (") + Mix_GetError() + ")");
            return false;
        }
        owner[size_t(c)] = id;
        v.channel = c;
        return true;
    }

    // Brings the channel in line with the voice's pause and the listener's.
    void apply(VoiceId id, Voice& v) {
        if (v.channel < 0) {
            if (!held(v) && !start(id, v)) voices.erase(id);
            return;
        }
        if (!alive(id, v)) return;
        const bool paused = Mix_Paused(v.channel) != 0;
        if (held(v) && !paused) Mix_Pause(v.channel);
        else if (!held(v) && paused) Mix_Resume(v.channel);
    }

    Voice* live(VoiceId id) {
        auto it = voices.find(id);
        if (it == voices.end()) return nullptr;
        if (!alive(id, it->second)) {
            voices.erase(it);
            return nullptr;
        }
        return &it->second;
    }

    VoiceId play(const AudioClip& clip, float volume, bool loop, bool ignoreListenerPause) {
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return kNoVoice;
        const VoiceId id = next++;
        Voice v;
        v.chunk = chunk;
        v.volume = unit(volume);
        v.loop = loop;
        v.ignoreListenerPause = ignoreListenerPause;
        // A voice the listener holds waits off the mixer and starts from its
        // beginning when the listener lets go; nothing of it can slip out meanwhile.
        if (!held(v) && !start(id, v)) return kNoVoice;
        voices.emplace(id, v);
        return id;
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(const SdlAudioOptions& options, std::string& error) {
    if (g_open) {
        error = "an SDL audio backend is already open";
        return nullptr;
    }
    const int frequency = std::clamp(options.frequency, 8000, 192000);
    const int frames = std::clamp(options.bufferFrames, 256, 8192);
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, 2, frames, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
            error = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    // SDL_mixer stores a pause as the tick count it happened at, so a pause in
    // the first millisecond after SDL started would read as no pause at all.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    g_open = true;
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->options.maxChannels = std::max(options.maxChannels, 1);
    const int channels = std::clamp(options.channels, 1, impl->options.maxChannels);
    Mix_AllocateChannels(channels);
    impl->owner.assign(size_t(channels), kNoVoice);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}

SdlAudioBackend::~SdlAudioBackend() = default;

VoiceId SdlAudioBackend::play(const AudioClip& clip, const VoiceSettings& s) {
    return m->play(clip, s.volume, s.loop, s.ignoreListenerPause);
}

VoiceId SdlAudioBackend::playOneShot(const AudioClip& clip, float volume, bool ignoreListenerPause) {
    return m->play(clip, volume, false, ignoreListenerPause);
}

void SdlAudioBackend::pause(VoiceId voice) {
    if (auto* v = m->live(voice)) {
        v->paused = true;
        m->apply(voice, *v);
    }
}

void SdlAudioBackend::resume(VoiceId voice) {
    if (auto* v = m->live(voice)) {
        v->paused = false;
        m->apply(voice, *v);
    }
}

void SdlAudioBackend::stop(VoiceId voice) {
    auto it = m->voices.find(voice);
    if (it == m->voices.end()) return;
    if (m->alive(voice, it->second) && it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
    m->voices.erase(it);
}

void SdlAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto* v = m->live(voice)) {
        v->volume = unit(volume);
        if (v->channel >= 0) Mix_Volume(v->channel, m->mixVolume(*v));
    }
}

VoiceState SdlAudioBackend::state(VoiceId voice) const {
    auto it = m->voices.find(voice);
    if (it == m->voices.end() || !m->alive(voice, it->second)) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

void SdlAudioBackend::setListenerVolume(float volume) {
    m->listenerVolume = unit(volume);
    for (auto& [id, v] : m->voices)
        if (v.channel >= 0 && m->alive(id, v)) Mix_Volume(v.channel, m->mixVolume(v));
}

void SdlAudioBackend::setListenerPaused(bool paused) {
    m->listenerPaused = paused;
    std::vector<VoiceId> ids;
    ids.reserve(m->voices.size());
    for (auto& [id, v] : m->voices) ids.push_back(id);
    for (VoiceId id : ids)
        if (auto* v = m->live(id)) m->apply(id, *v);
}

void SdlAudioBackend::update(double) {
    std::erase_if(m->voices, [this](const auto& entry) { return !m->alive(entry.first, entry.second); });
}

int SdlAudioBackend::channelCount() const { return int(m->owner.size()); }

int SdlAudioBackend::liveVoiceCount() const {
    int n = 0;
    for (auto& [id, v] : m->voices)
        if (m->alive(id, v)) ++n;
    return n;
}

std::unique_ptr<AudioBackend> createSdlAudioBackend(const SdlAudioOptions& options) {
    std::string error;
    if (auto backend = SdlAudioBackend::open(options, error)) return backend;
    Log::info("Audio: no sound device (" + error + "); the game runs silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace cf
