/*
 * Runs the calls that content attaches to a control. The three arrays are parallel and targets
 * sets the length; invoke walks them by index, handles GameObject.SetActive itself and hands the
 * rest to the target as a message or to one of its components. An entry that cannot be resolved is
 * logged and skipped, so later ones still run.
 */
#include "engine/ui/PersistentCalls.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace cf {

void PersistentCalls::describe(Fields& f, std::string_view targetsName, std::string_view callsName,
                               std::string_view argsName) {
    f(targetsName, targets);
    f(callsName, calls);
    f(argsName, args);
}

void PersistentCalls::invoke(const Component& owner, std::string_view value) const {
    // Index loop with the size read each time: a call may edit these arrays.
    for (size_t i = 0; i < targets.size(); ++i) {
        const std::string where = std::string(owner.typeName()) + " on " + owner.gameObject().path() + ": call " +
                                  std::to_string(i);
        GameObject* target = targets[i].get();
        if (!target) {
            Log::once(where + ".target", where + " has no target object");
            continue;
        }
        // Both strings are copies, because a call may edit the arrays while they are in use. calls
        // and args may be shorter than targets.
        const std::string call = i < calls.size() ? calls[i] : std::string();
        const std::string arg = i < args.size() && !args[i].empty() ? args[i] : std::string(value);
        if (call.empty()) {
            Log::once(where + ".call", where + " names no operation");
            continue;
        }
        if (call == "GameObject.SetActive") {
            if (arg == "true" || arg == "1") target->setActive(true);
            else if (arg == "false" || arg == "0") target->setActive(false);
            else Log::once(where + ".arg", where + ": GameObject.SetActive needs true or false, not \"" + arg + "\"");
            continue;
        }
        // Only the first dot splits: "A.b.c" looks up component "A" and passes it "b.c".
        auto dot = call.find('.');
        if (dot == std::string::npos) {
            target->sendMessage(call, arg);
            continue;
        }
        Component* c = target->getComponent(std::string_view(call).substr(0, dot));
        if (!c) {
            Log::once(where + ".type", where + ": " + target->path() + " has no " + call.substr(0, dot));
            continue;
        }
        c->call(std::string_view(call).substr(dot + 1), arg);
    }
}

}  // namespace cf
