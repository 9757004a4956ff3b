#pragma once
// The script command `screenshot FILE`: writes what the main camera and the
// canvases show, at the engine's screen size, as a PNG file (folders are
// made as needed). A run that cannot draw reports an error (status 2).
#include <functional>
#include <memory>
#include <string>

namespace cf {

class GameView;
class MeshLibrary;
class ScriptRunner;

/// Adds `screenshot` drawing with the view `view` returns; a null view fails the line
/// with the reason the function put in its argument.
void addScreenshotCommand(ScriptRunner& runner, std::function<GameView*(std::string& why)> view);

/// Adds `screenshot` for a run without a window: the first screenshot opens a hidden
/// window for its GL context (SDL's offscreen driver when there is no display) and
/// keeps it for the rest of the run.
void addOffscreenScreenshotCommand(ScriptRunner& runner, std::shared_ptr<const MeshLibrary> meshes);

}  // namespace cf
