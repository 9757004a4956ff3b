/*
 * Adds the `screenshot` script command, which takes a view from a callback, captures a picture,
 * makes the target folder and writes a PNG, turning a failure at one of these steps into an error
 * for that script line. The offscreen variant supplies a callback that makes its hidden window and
 * view on first use and shares them between calls.
 */
#include "app/game/ScreenshotCommand.h"

#include <filesystem>

#include "app/game/GameView.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/script/Script.h"
#include "platform/image/PngFile.h"
#include "platform/sdl/GlWindow.h"

namespace cf {

void addScreenshotCommand(ScriptRunner& runner, std::function<GameView*(std::string& why)> view) {
    runner.addCommand("screenshot", 1, 1, [view = std::move(view)](ScriptRunner& r, const ScriptLine& l) {
        std::string why;
        GameView* v = view(why);
        if (!v) return ScriptResult::error("screenshot: nothing can be drawn here (" + why + ")");
        // The canvases lay out for the input's screen size, so the picture takes that size too.
        int w = Input::kDefaultWidth, h = Input::kDefaultHeight;
        // Without an input system the default size stays.
        if (auto* in = InputSystem::find(r.engine())) {
            w = in->input().screenWidth();
            h = in->input().screenHeight();
        }
        RgbImage image = v->capture(r.engine(), w, h);
        if (image.empty()) return ScriptResult::error("screenshot: the picture could not be drawn");
        const std::filesystem::path path(l.args[0]);
        // A bare name such as "shot.png" has no parent path and needs no folder.
        if (path.has_parent_path() && !ensureFolder(path.parent_path().string()))
            return ScriptResult::error("screenshot: cannot make the folder of " + l.args[0]);
        if (!writePng(l.args[0], image)) return ScriptResult::error("screenshot: cannot write " + l.args[0]);
        Log::info("Wrote screenshot " + l.args[0] + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
        return ScriptResult::ok();
    });
}

void addOffscreenScreenshotCommand(ScriptRunner& runner, std::shared_ptr<const MeshLibrary> meshes) {
    struct Offscreen {
        std::unique_ptr<GlWindow> window;
        std::unique_ptr<GameView> view;
        bool tried = false;
        std::string why;
        ~Offscreen() { view.reset(); }  // GL objects go before their context
    };
    // std::function needs a copyable callable and Offscreen holds unique pointers, so the lambda
    // shares it; it lives as long as the command.
    auto state = std::make_shared<Offscreen>();
    addScreenshotCommand(runner, [state, meshes](std::string& why) -> GameView* {
        // One attempt per run: after a failure, later screenshots report the stored reason again.
        if (!state->tried) {
            state->tried = true;
            GlWindowOptions o;
            o.hidden = true;
            o.vsync = false;
            state->window = GlWindow::create(o);
            if (!state->window) state->why = "no OpenGL 3.3 context could be made; see the log";
            else if (!(state->view = GameView::create(meshes))) state->why = "the renderer could not start; see the log";
        }
        // Drawing needs this window's context current. A view exists only if its window does.
        if (state->view) state->window->makeCurrent();
        why = state->why;
        return state->view.get();
    });
}

}  // namespace cf
