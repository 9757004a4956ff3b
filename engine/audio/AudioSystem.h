#pragma once
// An engine's audio: the backend that plays, the clips by name, the
// listener's volume and pause, and the audio sources that are enabled.
// Install it once per engine; without it sources stay silent (logged once).
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/scene/EngineSystem.h"

namespace cf {

class AudioSource;
class Engine;

class AudioSystem : public EngineSystem {
public:
    /// A system over `backend`; null gives a NullAudioBackend.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    /// The engine's audio system, added first if it has none (over `backend`, or a
    /// NullAudioBackend when null). When one exists, a backend passed here is
    /// dropped with one log line: voices already playing belong to the first one.
    static AudioSystem& install(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);

    AudioBackend& backend() { return *m_backend; }
    AudioClipLibrary& clips() { return m_clips; }
    const AudioClipLibrary& clips() const { return m_clips; }

    /// Master volume, 0..1 (values outside are clamped; NaN is logged and ignored).
    void setListenerVolume(float volume);
    float listenerVolume() const { return m_listenerVolume; }
    /// Holds every voice that does not ignore the listener's pause.
    void setListenerPaused(bool paused);
    bool listenerPaused() const { return m_listenerPaused; }

    /// Advances the backend by the frame's real time (sound does not follow the time scale).
    void beginFrame(Engine& engine) override;
    /// After lateUpdate: volumes written to sources this frame reach their voices.
    void render(Engine& engine) override;

    /// Called by AudioSource while enabled.
    void add(AudioSource& source);
    void remove(AudioSource& source);

private:
    std::unique_ptr<AudioBackend> m_backend;
    AudioClipLibrary m_clips;
    // In the order they were enabled; a removed source leaves an empty place, squeezed out
    // once empties make up a quarter, so a battle's dead leave without a scan each.
    std::vector<AudioSource*> m_sources;
    size_t m_emptySources = 0;
    float m_listenerVolume = 1.f;
    bool m_listenerPaused = false;
};

}  // namespace cf
