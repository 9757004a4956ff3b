/*
 * Owns the backend, the listener's volume and pause state, and the list of registered sources.
 * beginFrame() updates the backend with unscaled time, and render() syncs each source so that
 * volumes changed by game code reach their voices. Each source stores its slot in the list, so
 * removal needs no search, but the slots and the list must change together.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
    // The backend is given the system's listener values at once, so both agree before the first
    // voice starts.
    m_backend->setListenerVolume(m_listenerVolume);
    m_backend->setListenerPaused(m_listenerPaused);
}

AudioSystem::~AudioSystem() {
    // Only reached with sources still registered if the system goes before the
    // objects; their voice ids would point into a dead backend.
    for (AudioSource* s : m_sources) {
        if (!s) continue;
        s->m_system = nullptr;
        s->m_voice = kNoVoice;
        s->m_oneShots.clear();
    }
}

AudioSystem& AudioSystem::install(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    if (auto* s = engine.system<AudioSystem>()) {
        if (backend) Log::info("Audio: an AudioSystem is already installed; the new backend was not used");
        return *s;
    }
    AudioSystem& sys = engine.addSystem(std::make_unique<AudioSystem>(std::move(backend)));
    // Sources enabled before the system existed join it now (their play-on-enable has passed).
    for (GameObject* o : engine.allObjects())
        for (auto& c : o->components())
            if (auto* a = dynamic_cast<AudioSource*>(c.get()); a && o->isLive() && a->alive() && a->isActiveAndEnabled())
                sys.add(*a);
    return sys;
}

void AudioSystem::setListenerVolume(float volume) {
    // std::clamp would let NaN through to the backend.
    if (std::isnan(volume)) {
        Log::info("Audio: a listener volume that is not a number was ignored");
        return;
    }
    m_listenerVolume = std::clamp(volume, 0.f, 1.f);
    m_backend->setListenerVolume(m_listenerVolume);
}

void AudioSystem::setListenerPaused(bool paused) {
    m_listenerPaused = paused;
    m_backend->setListenerPaused(paused);
}

void AudioSystem::beginFrame(Engine& engine) { m_backend->update(engine.time().unscaledDeltaTime()); }

void AudioSystem::render(Engine&) {
    // Syncing runs no game code, so the list cannot change here.
    for (AudioSource* s : m_sources)
        if (s) s->syncVoices();
}

void AudioSystem::add(AudioSource& source) {
    if (source.m_system == this) return;
    // A source belongs to one system at a time, as it has room for a single slot.
    if (source.m_system) source.m_system->remove(source);
    source.m_systemSlot = m_sources.size();
    m_sources.push_back(&source);
    source.m_system = this;
}

void AudioSystem::remove(AudioSource& source) {
    if (source.m_system != this) return;
    const size_t slot = source.m_systemSlot;
    if (slot < m_sources.size() && m_sources[slot] == &source) {
        // Blanked rather than erased, so the other sources' slots stay right; render() skips the
        // gaps.
        m_sources[slot] = nullptr;
        ++m_emptySources;
    }
    source.m_system = nullptr;
    // Compacts once more than a quarter of the slots are empty: with 8 slots, two gaps stay (8 <=
    // 8) and a third triggers it (12 > 8). Slots are then renumbered to match.
    if (m_emptySources * 4 <= m_sources.size()) return;
    std::erase(m_sources, nullptr);
    for (size_t i = 0; i < m_sources.size(); ++i) m_sources[i]->m_systemSlot = i;
    m_emptySources = 0;
}

}  // namespace cf
