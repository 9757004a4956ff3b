#pragma once
// The game's sound clips: the clip list resources/sounds.json of the content
// ({"name": {"file": "pop.wav", "length": 0.16}, ...}) names each clip's file,
// which the build's sound generator writes into one folder.
#include <string>

namespace cf {

class Content;
class Engine;

/// Registers every clip of the content's clip list in the engine's AudioSystem (installing
/// a silent one if it has none), with the path `soundFolder`/file. A missing file logs one
/// line and still registers the clip (it keeps its length, so timing stays the same, and the
/// backend stays silent for it). A missing or malformed list logs one line. Returns the clips added.
int loadSoundClips(Engine& engine, const Content& content, const std::string& soundFolder);

}  // namespace cf
