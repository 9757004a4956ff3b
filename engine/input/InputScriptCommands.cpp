/*
 * Registers script commands that act on the engine's Input the way a backend would. Each one
 * checks its arguments first and returns an error without touching the input if they are bad. Key
 * changes wait for a later frame, an axis value counts at once, and a tap runs a frame itself.
 */
#include "engine/input/InputScriptCommands.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"

namespace cf {

namespace {

// Accepts a string only if the whole of it is a finite number, so an empty string, "1x", "nan" and
// "inf" all fail.
bool toFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

}  // namespace

void addInputScriptCommands(ScriptRunner& runner) {
    InputSystem::install(runner.engine());

    runner.addCommand("key", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
        Input& in = InputSystem::install(r.engine()).input();
        if (!Input::isKeyName(l.args[1])) return ScriptResult::error("unknown key \"" + l.args[1] + "\"");
        if (l.args[0] == "down") in.keyDown(l.args[1]);
        else if (l.args[0] == "up") in.keyUp(l.args[1]);
        else return ScriptResult::error("expected down or up, got \"" + l.args[0] + "\"");
        return ScriptResult::ok();
    });
    runner.addCommand("axis", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
        Input& in = InputSystem::install(r.engine()).input();
        float v;
        if (!toFloat(l.args[1], v)) return ScriptResult::error("\"" + l.args[1] + "\" is not a number");
        // setAxisOverride() would create a missing axis, so a misspelt name has to be caught here.
        if (!in.hasAxis(l.args[0]))
            return ScriptResult::error("no virtual axis " + l.args[0] + " (known: " + joined(in.axisNames()) + ")");
        in.setAxisOverride(l.args[0], v);
        return ScriptResult::ok();
    });
    runner.addCommand("tapscreen", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
        Input& in = InputSystem::install(r.engine()).input();
        float x, y;
        if (!toFloat(l.args[0], x) || !toFloat(l.args[1], y))
            return ScriptResult::error("expected a pixel position, got " + l.args[0] + " " + l.args[1]);
        // The upper bounds are exclusive: on a 1280 pixel wide screen x may be 1279.5 but not
        // 1280.
        if (x < 0 || y < 0 || x >= float(in.screenWidth()) || y >= float(in.screenHeight()))
            return ScriptResult::error("(" + l.args[0] + ", " + l.args[1] + ") is off the " +
                                       std::to_string(in.screenWidth()) + "x" + std::to_string(in.screenHeight()) +
                                       " screen");
        in.pressPointer({x, y});
        // Pressing and releasing before the frame runs puts both edges into the same snapshot.
        in.releasePointer();
        r.runFrames(1);
        return ScriptResult::ok();
    });
}

}  // namespace cf
