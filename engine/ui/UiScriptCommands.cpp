#include "engine/ui/UiScriptCommands.h"

#include "engine/input/InputScriptCommands.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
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

bool isAncestor(const GameObject& a, const GameObject& b) {
    for (const GameObject* p = b.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}

}  // namespace

std::vector<std::string> layoutProblems(Engine& engine) {
    UiSystem& ui = UiSystem::install(engine);
    struct Control {
        Selectable* control;
        Rect rect;
        Canvas* canvas;
    };
    std::vector<Canvas*> canvases;
    ui.collectCanvases(canvases);
    std::vector<Control> controls;
    std::vector<std::string> problems;
    Vec2 screen{0.f, 0.f};
    for (Canvas* c : canvases) {
        screen = c->screenSize();
        std::vector<Selectable*> found;
        c->gameObject().getComponentsInChildren(found);
        for (Selectable* s : found) {
            if (!s->isActiveAndEnabled()) continue;
            UiLayout l;
            if (!uiLayoutOf(s->gameObject(), l)) continue;
            controls.push_back({s, l.screenRect(), l.canvas});
        }
    }
    constexpr float kSlack = 1.f;  // pixels of rounding
    // A control is in play when a press at its centre reaches it; one behind an open panel's
    // backdrop is not (it is checked when the panel is closed); one whose centre another
    // control takes is covered by it.
    std::vector<Control> inPlay;
    for (const Control& c : controls) {
        const Rect& r = c.rect;
        const std::string path = c.control->gameObject().path();
        if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > screen.x + kSlack || r.y + r.height > screen.y + kSlack)
            problems.push_back(path + " lies off the screen");
        const UiSystem::Hit hit = ui.raycast(r.center());
        if (hit.control == c.control) inPlay.push_back(c);
        // Within one canvas; a canvas drawn under another may lie behind its backdrop.
        else if (hit.control && hit.graphic && hit.graphic->canvas() == c.canvas &&
                 !isAncestor(hit.control->gameObject(), c.control->gameObject()))
            problems.push_back(hit.control->gameObject().path() + " covers " + path);
    }
    for (size_t i = 0; i < inPlay.size(); ++i)
        for (size_t j = i + 1; j < inPlay.size(); ++j) {
            const GameObject& a = inPlay[i].control->gameObject();
            const GameObject& b = inPlay[j].control->gameObject();
            if (isAncestor(a, b) || isAncestor(b, a)) continue;
            const Rect &ra = inPlay[i].rect, &rb = inPlay[j].rect;
            const float x0 = std::max(ra.x, rb.x), x1 = std::min(ra.x + ra.width, rb.x + rb.width);
            const float y0 = std::max(ra.y, rb.y), y1 = std::min(ra.y + ra.height, rb.y + rb.height);
            if (x1 - x0 > kSlack && y1 - y0 > kSlack) problems.push_back(a.path() + " overlaps " + b.path());
        }
    return problems;
}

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
    // The controls on screen now: none partly off the screen, no two where a press could
    // reach either (controls covered by a panel are checked when it is closed).
    runner.addCommand("expect.layout", 0, 0, [](ScriptRunner& r, const ScriptLine&) {
        const std::vector<std::string> problems = layoutProblems(r.engine());
        if (problems.empty()) return ScriptResult::ok();
        std::string all;
        for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
        return ScriptResult::failed(all);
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
