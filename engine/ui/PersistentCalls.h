#pragma once
// Calls a control makes that content files set up: element i calls
// calls[i] on targets[i] with args[i]. A call is "Type.Operation" (that
// operation of the target's first component of that type), "Operation" (sent
// to every component of the target that has it), or "GameObject.SetActive"
// (argument true/false or 1/0). An empty or missing argument passes the
// control's new value instead (toggles "1"/"0", sliders the number), nothing for a click.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Field.h"
#include "engine/scene/Object.h"

namespace cf {

class Component;
class GameObject;

struct PersistentCalls {
    std::vector<Ref<GameObject>> targets;
    std::vector<std::string> calls;
    std::vector<std::string> args;

    /// Lists the three arrays under the given field names (string literals).
    void describe(Fields& f, std::string_view targetsName, std::string_view callsName, std::string_view argsName);
    /// Makes every call in order. A missing target or call is logged once, naming `owner`.
    void invoke(const Component& owner, std::string_view value) const;
};

}  // namespace cf
