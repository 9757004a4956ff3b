#pragma once
// Script commands of the host:
//   host.answer OBJECT METHOD [VALUE]   deliver a host answer to the active object OBJECT now,
//                                       whatever the host (only the host's answer methods pass)
//   host.use none|desktop|scripted      connect the ad layer to a new host of that kind
namespace cf {

class ScriptRunner;

/// Adds host.answer and host.use to `runner`.
void addHostScriptCommands(ScriptRunner& runner);

}  // namespace cf
