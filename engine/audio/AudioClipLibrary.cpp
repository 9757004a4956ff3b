/*
 * Keeps clips in a map by name, letting in only named clips with a usable length.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/core/Log.h"

namespace cf {

bool AudioClipLibrary::add(AudioClip clip) {
    if (clip.name.empty()) {
        Log::info("Audio: a clip without a name was not added (file '" + clip.path + "')");
        return false;
    }
    // Written as a negated comparison so NaN, which compares false, is refused too.
    if (!(clip.length >= 0.f)) {
        Log::info("Audio: clip '" + clip.name + "' was not added: its length must be 0 or more seconds");
        return false;
    }
    // Map nodes stay put, so pointers find() gave for other clips survive an add.
    auto it = m_clips.find(clip.name);
    if (it != m_clips.end()) it->second = std::move(clip);
    else m_clips.emplace(clip.name, std::move(clip));
    return true;
}

const AudioClip* AudioClipLibrary::find(std::string_view name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : &it->second;
}

}  // namespace cf
