/*
 * Turns the engine's current state into one indented JSON text. dumpState writes the time values
 * and the scene name, then hands each live root to objectJson, which recurses through the
 * children, and ends with the stored preferences. Component fields come from describe, so a field
 * that a component leaves out there is missing here too. The JSON library sorts object keys by
 * name, so the order of the assignments does not show in the text.
 */
#include "engine/script/StateDump.h"

#include <nlohmann/json.hpp>

#include "engine/prefs/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/script/FieldText.h"

namespace cf {

using json = nlohmann::json;

static json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

static json objectJson(GameObject& o) {
    json j;
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["active"] = o.activeSelf();
    j["position"] = vec(o.transform().position());
    j["rotation"] = vec(o.transform().eulerAngles());
    json comps = json::array();
    for (auto& c : o.components()) {
        if (!c->alive()) continue;
        json cj;
        cj["type"] = c->typeName();
        cj["enabled"] = c->enabled();
        Fields fs;
        c->describe(fs);
        // Fields share one JSON object with "type" and "enabled", so a field described under
        // either name would overwrite that entry.
        for (auto& f : fs.list()) cj[std::string(f.name)] = readFieldText(FieldSlot{f, -1});
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    json kids = json::array();
    for (GameObject* k : o.children()) kids.push_back(objectJson(*k));
    // "children" is left out for a leaf, while "components" is present even when empty.
    if (!kids.empty()) j["children"] = std::move(kids);
    return j;
}

std::string dumpState(Engine& engine) {
    json j;
    j["frame"] = engine.time().frameCount();
    j["time"] = engine.time().time();
    j["realtime"] = engine.time().realtimeSinceStartup();
    j["timeScale"] = engine.time().timeScale();
    j["scene"] = engine.scenes().activeScene().name;
    json objs = json::array();
    for (GameObject* r : engine.roots())
        if (r->isLive()) objs.push_back(objectJson(*r));
    j["objects"] = std::move(objs);
    json prefs = json::object();
    for (auto& e : engine.prefs().entries()) {
        if (e.value.type == PrefType::Int) prefs[e.key] = e.value.intValue;
        else prefs[e.key] = e.value.floatValue;
    }
    j["prefs"] = std::move(prefs);
    return j.dump(2);
}

}  // namespace cf
