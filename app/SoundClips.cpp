/*
 * Turns the content's JSON clip list into clips registered with the engine's audio system. A list
 * that is absent or not an object ends the load with 0, before the audio system is touched; a bad
 * entry is logged and skipped, so the remaining clips still load.
 */
#include "app/SoundClips.h"

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace cf {

int loadSoundClips(Engine& engine, const Content& content, const std::string& soundFolder) {
    const std::optional<std::string> text = content.jsonAsset("sounds");
    if (!text) {
        Log::info("Audio: no clip list at " + content.folder() + "/resources/sounds.json; the game stays silent");
        return 0;
    }
    // With exceptions off, malformed text yields a discarded value, which the next check catches.
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (list.is_discarded() || !list.is_object()) {
        Log::info("Audio: resources/sounds.json is not an object of clip name -> {file, length}; no clips loaded");
        return 0;
    }
    AudioSystem& audio = AudioSystem::install(engine);
    int added = 0;
    for (const auto& [name, entry] : list.items()) {
        // An entry that is no object, or lacks the key, becomes a JSON null here, so the type
        // check below refuses it too.
        const nlohmann::json file = entry.is_object() ? entry.value("file", nlohmann::json()) : nlohmann::json();
        const nlohmann::json length = entry.is_object() ? entry.value("length", nlohmann::json()) : nlohmann::json();
        // A clip's length in seconds: a number a float holds, not negative.
        if (!file.is_string() || !length.is_number() || !(length.get<double>() >= 0.0 && length.get<double>() <= 1e6)) {
            Log::info("Audio: resources/sounds.json: clip '" + name + "' needs a \"file\" and a \"length\"");
            continue;
        }
        // A clip's file lies in the sound folder: a name that climbs out of it is refused.
        if (const std::string f = file.get<std::string>();
            f.empty() || f.find("..") != std::string::npos || f.front() == '/' || f.find('\\') != std::string::npos) {
            Log::info("Audio: resources/sounds.json: clip '" + name + "' names a file outside the sound folder");
            continue;
        }
        const std::string path = soundFolder + "/" + file.get<std::string>();
        std::error_code ec;
        // The error_code overload makes a path that cannot be examined count as missing instead of
        // throwing.
        if (!std::filesystem::is_regular_file(path, ec))
            Log::info("Audio: sound file of clip '" + name + "' is missing: " + path);
        // Reached for a missing file too; only clips that add() accepts are counted.
        if (audio.clips().add({name, length.get<float>(), path})) ++added;
    }
    return added;
}

}  // namespace cf
