#include "engine/ui/UiScriptCommands.h"

#include "engine/input/InputScriptCommands.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace cf {

namespace {

// A name, or a path of names from a root; active objects first.
GameObject* findObject(Engine& e, const std::string& nameOrPath, bool activeOnly) {
    const auto slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        if (GameObject* o = e.find(nameOrPath)) return o;
        return activeOnly ? nullptr : e.findIncludingInactive(nameOrPath);
    }
    const std::string_view path = nameOrPath;
    GameObject* inactive = nullptr;
    for (GameObject* r : e.roots()) {
        if (!r->isLive() || r->name() != path.substr(0, slash)) continue;
        if (GameObject* g = r->findChild(path.substr(slash + 1))) {
            if (g->activeInHierarchy()) return g;
            if (!inactive) inactive = g;
        }
    }
    return activeOnly ? nullptr : inactive;
}

}  // namespace

void addUiScriptCommands(ScriptRunner& runner) {
    addInputScriptCommands(runner);
    UiSystem::install(runner.engine());

    runner.addCommand("click", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
        GameObject* o = findObject(r.engine(), l.args[0], true);
        if (!o) return ScriptResult::error("no active object " + l.args[0]);
        std::string why;
        if (!UiSystem::install(r.engine()).clickObject(*o, &why)) return ScriptResult::error(why);
        return ScriptResult::ok();
    });
    runner.addCommand("expect.text", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
        GameObject* o = findObject(r.engine(), l.args[0], false);
        if (!o) return ScriptResult::failed("no object " + l.args[0]);
        Text* t = o->getComponent<Text>();
        if (!t) t = o->getComponentInChildren<Text>(true);
        if (!t) return ScriptResult::failed(l.args[0] + " has no text widget");
        if (t->text == l.args[1]) return ScriptResult::ok();
        return ScriptResult::failed("found \"" + t->text + "\"");
    });
}

}  // namespace cf
