#pragma once
// What every executable sets up the same way: the component types content may
// name, the engine's systems, and the script commands beyond the built-ins.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace cf {

class Engine;
class ScriptRunner;

/// Registers every component type that content files may name (engine and game), once per
/// process; later calls, from any thread, return when it is done.
void registerAllComponents();
/// Installs the systems in frame order: input, user interface, physics, animation, navigation,
/// audio (over `audio`, or a silent NullAudioBackend when null), and the render service with a
/// null renderer and the PNG/JPEG encoders. Without `helperThreads` the navigation crowd and
/// the physics world do all their work on the engine's own thread (battles that already run
/// side by side on worker threads); the battle is the same either way.
void installSystems(Engine& engine, std::unique_ptr<AudioBackend> audio = nullptr, bool helperThreads = true);
/// Connects the host application named by $CLASHFIELD_HOST, else the simulated desktop
/// advertiser when `desktop` (the game's default) or no host (the simulator's default).
/// `desktopSettings` is the JSON text of the desktop host's settings, if any.
void installHost(Engine& engine, bool desktop, const std::optional<std::string>& desktopSettings = std::nullopt);
/// Keeps built navigation meshes in `folder` too, so a field is voxelised once, not every run.
void keepNavMeshesIn(const std::string& folder);
/// Makes `onExit` what the desktop host does when the game asks to be left ("OstraExit", the
/// menu's Quit); other hosts keep their own behaviour. Call after installHost.
void onDesktopExit(Engine& engine, std::function<void()> onExit);
/// Turns the developers' keys (A: video money without a video) on or off; they are on unless
/// an app turns them off.
void allowDevKeys(Engine& engine, bool on);
/// Adds the commands of the user interface, input, world (tap X Z) and host to `runner`.
void addScriptCommands(ScriptRunner& runner);

}  // namespace cf
