#pragma once
// The audio clips of an engine, by name.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace cf {

class AudioClipLibrary {
public:
    /// Adds `clip` under its name, replacing a clip of the same name. An empty name
    /// or a negative or NaN length logs one line and adds nothing; returns whether it was added.
    bool add(AudioClip clip);
    /// The clip named `name`, or null. The pointer stays valid until that clip is
    /// replaced or the library is cleared.
    const AudioClip* find(std::string_view name) const;
    std::size_t size() const { return m_clips.size(); }
    void clear() { m_clips.clear(); }

private:
    std::map<std::string, AudioClip, std::less<>> m_clips;
};

}  // namespace cf
