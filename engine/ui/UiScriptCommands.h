#pragma once
// Script commands of the user interface (and, through addInputScriptCommands,
// key, axis and tapscreen):
//   click OBJECT          click the control on the active object OBJECT (a name or
//                         a path "Canvas/Panel/Button") at the centre of its screen
//                         rectangle, through the event system; an error when there is
//                         no such object or the click would not reach it
//   expect.text OBJECT TEXT   the Text on OBJECT (or the first one under it) shows TEXT
namespace cf {

class ScriptRunner;

/// Adds click, expect.text, key, axis and tapscreen; installs the UI and input systems.
void addUiScriptCommands(ScriptRunner& runner);

}  // namespace cf
