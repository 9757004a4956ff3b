/*
 * Adds two script commands: one feeds a host answer into the engine's messages, the other replaces
 * the host behind the ad layer. Both act on the engine of the runner that executes the line and
 * report bad arguments as script errors.
 */
#include "game/adbridge/HostScriptCommands.h"

#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "game/adbridge/AdBridge.h"
#include "host/HostAnswer.h"
#include "host/HostFactory.h"

namespace cf {

void addHostScriptCommands(ScriptRunner& runner) {
    // The value may be left out and is then sent as an empty string.
    runner.addCommand("host.answer", 2, 3, [](ScriptRunner& r, const ScriptLine& l) {
        if (!postHostAnswer(r.engine(), l.args[0], l.args[1], l.args.size() > 2 ? l.args[2] : std::string()))
            return ScriptResult::error(l.args[1] + " is not a host answer");
        // Delivered at once, as at the start of a frame, so the next line sees its effect.
        r.engine().deliverMessages();
        return ScriptResult::ok();
    });
    runner.addCommand("host.use", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
        auto kind = parseHostKind(l.args[0]);
        // An unknown name returns before install, so the host connected so far stays in place.
        if (!kind) return ScriptResult::error("no host named " + l.args[0] + " (none, desktop, scripted)");
        AdBridge::install(r.engine(), makeHost(*kind, r.engine()));
        return ScriptResult::ok();
    });
}

}  // namespace cf
