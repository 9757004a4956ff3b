#pragma once
// Script commands that drive the engine's input:
//   key down|up KEY       hold or release a key (seen from the next frame on)
//   axis NAME VALUE       fix a virtual axis at VALUE (-1..1) until the script sets it again
//   tapscreen PX PY       press and release the pointer at pixel (PX, PY), origin bottom-left,
//                         then run one frame so the tap has taken effect
namespace cf {

class ScriptRunner;

/// Adds key, axis and tapscreen to `runner`; installs the input system when missing.
void addInputScriptCommands(ScriptRunner& runner);

}  // namespace cf
