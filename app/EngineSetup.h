#pragma once
// What every executable sets up the same way: the component types content may
// name, the engine's systems, and the script commands beyond the built-ins.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace cf {

class Engine;
class ScriptRunner;

/// Registers every component type that content files may name (engine and game).
void registerAllComponents();
/// Installs the systems in frame order: input, user interface, physics, animation, navigation,
/// audio (over `audio`, or a silent NullAudioBackend when null).
void installSystems(Engine& engine, std::unique_ptr<AudioBackend> audio = nullptr);
/// Adds the commands of the user interface, input and world (tap X Z) to `runner`.
void addScriptCommands(ScriptRunner& runner);

}  // namespace cf
