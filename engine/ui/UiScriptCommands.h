#pragma once
// Script commands of the user interface (and, through addInputScriptCommands,
// key, axis and tapscreen):
//   click OBJECT          click the control on the active object OBJECT (a name or
//                         a path "Canvas/Panel/Button") at the centre of its screen
//                         rectangle, through the event system; an error when there is
//                         no such object or the click would not reach it
//   expect.text OBJECT TEXT   the Text on OBJECT (or the first one under it) shows TEXT
//   expect.layout         no control on screen lies partly off it, and no two controls
//                         overlap where a press reaches one of them
#include <string>
#include <vector>

namespace cf {

class Engine;
class ScriptRunner;

/// What expect.layout finds wrong with the controls of the active canvases, one line each.
std::vector<std::string> layoutProblems(Engine& engine);

/// Adds click, expect.text, key, axis and tapscreen; installs the UI and input systems.
void addUiScriptCommands(ScriptRunner& runner);

}  // namespace cf
