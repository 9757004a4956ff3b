/*
 * Reads scenes and templates from JSON files in a content folder and turns them into staged engine
 * objects. A Builder does the work in two passes: it creates objects and fills component fields
 * while queueing references, then resolves those references once the objects of the file exist.
 * Scenes go through it either in one call or in small time-limited steps, while templates are
 * built on first use, cached by name and cloned wherever an object names them. The first error met
 * stops a build, and the roots staged so far are then discarded. Installing comes first in normal
 * use, since it gives the engine its scene list and loader.
 */
#include "engine/assets/Content.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <limits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/scene/Engine.h"

namespace cf {

using json = nlohmann::json;

namespace {

// Opens in binary mode so the bytes arrive unchanged. An empty file yields an empty string, while
// nullopt means the file could not be opened.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Parses a file; on failure `error` names the file and what is wrong.
std::optional<json> parseFile(const std::string& path, const std::string& shown, std::string& error) {
    auto text = readFile(path);
    if (!text) {
        error = shown + ": cannot read the file";
        return std::nullopt;
    }
    try {
        // An empty file gets this far and ends as a parse error, since empty text is not valid
        // JSON.
        return json::parse(*text);
    } catch (const json::exception& e) {
        error = shown + ": malformed JSON: " + e.what();
        return std::nullopt;
    }
}

// A number that fits a float: out-of-range values would turn into infinities.
bool isFloat(const json& v) {
    if (!v.is_number()) return false;
    // The value is tested as a double, before narrowing. For example 1e39 is a finite double but
    // lies above the largest float, about 3.4e38, so it is refused.
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// Writes `out` after the three entries have passed, so a failed read leaves the caller's vector as
// it was.
bool readVec3(const json& v, Vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (auto& e : v)
        if (!isFloat(e)) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

// Returns 0 to 15, or -1 for a character that is no hex digit; both letter cases are accepted.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readColor(const json& v, Color& out) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Lengths 7 and 9 are '#' plus three or four pairs of digits. The even digit count keeps
        // s[i + 1] inside the string below, and four pairs are as many as `ch` can hold.
        if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
        // Alpha starts at 1, so a six-digit colour is opaque. "#ff8000" gives 255/255 = 1, 128/255
        // = about 0.502 and 0, with alpha left at 1.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return false;
            ch[k] = (hi * 16 + lo) / 255.f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    // List entries are stored as given, without division by 255, so [1, 0.5, 0] matches the scale
    // of the hex form. A missing fourth entry means alpha 1.
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    for (auto& e : v)
        if (!isFloat(e)) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.f};
    return true;
}

// Asks for a JSON integer, not just a whole value: 2.0 is refused because the parser stores it as
// a floating-point number.
bool isInt32(const json& v) {
    if (!v.is_number_integer()) return false;
    auto x = v.get<long long>();
    return x >= INT32_MIN && x <= INT32_MAX;
}

}  // namespace

// State of one file's build, used for whole scenes, piecewise scenes and templates alike. It has
// no destructor that discards, so whoever runs it must either take over `roots` or call discard()
// after a failure.
struct Content::Builder {
    Content& content;
    Engine& engine;
    std::string file;
    Scene* scene;
    // Parentless objects in file order. They are what discard() removes, where findInFile()
    // starts, and what a finished scene build hands to its caller.
    std::vector<GameObject*> roots;
    std::string error;

    struct PendingRef {
        std::string objectPath;
        std::string fieldName;
        // Points at the component's own field, or at an entry of its reference array, so the
        // component must stay and the array must keep its size until resolveRefs() has run.
        RefBase* ref;
        const RefTarget* target;
        std::string value;
    };
    std::vector<PendingRef> refs;

    // Children held back for a piecewise build instead of being built at once.
    struct DeferredChild {
        // Points into the parsed document, which therefore has to outlive this entry and stay
        // unmodified.
        const json* j;
        GameObject* parent;
        std::string parentPath;
    };
    // Null makes buildObject() recurse into children at once; otherwise they are appended to this
    // list for the caller to build later.
    std::vector<DeferredChild>* deferChildren = nullptr;

    // Keeps the first message, so a later failure while unwinding cannot hide the cause. The false
    // result lets bool steps return the call directly; steps that return a pointer add nullptr
    // after a comma.
    bool fail(const std::string& objectPath, const std::string& what) {
        if (error.empty()) error = file + ": object " + objectPath + ": " + what;
        return false;
    }

    // Runs a build step; a JSON type error that a check above missed still
    // ends as this file's error instead of escaping the loader.
    template <typename Step>
    bool guarded(Step step) {
        try {
            return step();
        } catch (const json::exception& e) {
            if (error.empty()) error = file + ": " + e.what();
            return false;
        }
    }

    // Creates one object, then applies its JSON keys to it. On failure it returns null and leaves
    // the half-built object where it is, under its parent or in `roots`, for discard() to deal
    // with. `parentPath` is empty for a root and serves error messages, which name objects in the
    // form "Room/Lamp".
    GameObject* buildObject(const json& j, GameObject* parent, const std::string& parentPath) {
        if (!j.is_object()) {
            fail(parentPath.empty() ? "?" : parentPath + "/?", "an object must be a JSON object");
            return nullptr;
        }
        std::string name;
        if (auto n = j.find("name"); n != j.end()) {
            if (!n->is_string())
                return fail(parentPath.empty() ? "?" : parentPath + "/?", "\"name\" must be a string"), nullptr;
            name = n->get<std::string>();
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        GameObject* obj = nullptr;
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) return fail(path, "\"template\" must be a name"), nullptr;
            std::string tplError;
            // This may start a nested build with its own Builder, since a template can itself name
            // templates. The nested error text becomes part of this file's error.
            GameObject* tpl = content.loadTemplate(t->get<std::string>(), tplError);
            if (!tpl) return fail(path, tplError), nullptr;
            // The copy is what the keys below modify, so the cached template keeps its own values.
            // The scene is passed for a root and left null for a child.
            obj = engine.cloneStaged(*tpl, parent, parent ? nullptr : scene);
            obj->setName(name.empty() ? tpl->name() : name);
            // Without a name of its own the object takes the template's, and the path is rebuilt
            // so that later messages can name it.
            if (name.empty()) path = parentPath.empty() ? obj->name() : parentPath + "/" + obj->name();
        } else {
            if (name.empty()) return fail(parentPath + "/?", "an object needs a \"name\""), nullptr;
            obj = engine.createStaged(name, parent, parent ? nullptr : scene);
        }
        // Registered before the keys are read, so a failure in one of them still finds this root
        // in the list to discard.
        if (!parent) roots.push_back(obj);

        // The json type keeps object keys sorted, so the order in the file has no effect: "active"
        // comes first, then "children", "components", "position" and so on. In a whole build the
        // children are thus made before this object's components.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            Vec3 vec;
            if (key == "name" || key == "template") continue;
            if (key == "tag") {
                if (!v.is_string()) return fail(path, "\"tag\" must be a string"), nullptr;
                obj->setTag(v.get<std::string>());
            } else if (key == "active") {
                if (!v.is_boolean()) return fail(path, "\"active\" must be true or false"), nullptr;
                obj->setActive(v.get<bool>());
            } else if (key == "position") {
                if (!readVec3(v, vec)) return fail(path, "\"position\" must be [x, y, z]"), nullptr;
                obj->transform().setLocalPosition(vec);
            } else if (key == "rotation") {
                if (!readVec3(v, vec)) return fail(path, "\"rotation\" must be [x, y, z] in degrees"), nullptr;
                obj->transform().setLocalEulerAngles(vec);
            } else if (key == "scale") {
                if (!readVec3(v, vec)) return fail(path, "\"scale\" must be [x, y, z]"), nullptr;
                obj->transform().setLocalScale(vec);
            } else if (key == "components") {
                if (!v.is_array()) return fail(path, "\"components\" must be a list"), nullptr;
                for (const json& c : v)
                    if (!buildComponent(*obj, c, path)) return nullptr;
            } else if (key == "children") {
                if (!v.is_array()) return fail(path, "\"children\" must be a list"), nullptr;
                if (deferChildren) {
                    // With deferral the children are built after this call has returned, so the
                    // object's remaining keys, components included, are applied before them.
                    for (const json& c : v) deferChildren->push_back({&c, obj, path});
                    continue;
                }
                for (const json& c : v)
                    if (!buildObject(c, obj, path)) return nullptr;
            } else {
                // A key that is not known fails the build, which brings a misspelt one to light
                // instead of ignoring it.
                return fail(path, "unknown key \"" + key + "\""), nullptr;
            }
        }
        return obj;
    }

    // Adds or updates one component from its JSON entry. Fields the entry does not mention keep
    // the value they have, be it the component's default or the one copied from a template.
    bool buildComponent(GameObject& obj, const json& c, const std::string& path) {
        // The contains test must come before the lookup, because operator[] on a const JSON object
        // is undefined for a missing key.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return fail(path, "a component needs a \"type\"");
        std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::global().find(typeName);
        if (!type) return fail(path, "unknown component " + typeName);
        // On a template copy, a component of a type it already has overrides that one's fields.
        Component* comp = obj.getComponent(typeName);
        if (!comp) comp = obj.addComponent(type->create(), type);
        Fields fields;
        // The component lists its fields here with pointers to its own members, and setField()
        // writes through those pointers.
        comp->describe(fields);
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            // Handled ahead of the field lookup, so it goes through setEnabled() and needs no
            // entry in the component's field list.
            if (it.key() == "enabled") {
                if (!it.value().is_boolean()) return fail(path, "component " + typeName + ": \"enabled\" must be true or false");
                comp->setEnabled(it.value().get<bool>());
                continue;
            }
            const Field* f = fields.find(it.key());
            if (!f) return fail(path, "component " + typeName + " has no field " + it.key());
            if (!setField(*f, it.value(), path, typeName)) return false;
        }
        return true;
    }

    bool wrongType(const std::string& path, const std::string& typeName, const Field& f, const char* expected) {
        return fail(path, "component " + typeName + ": field " + std::string(f.name) + ": expected " + expected);
    }

    // Stores the reference's text for resolveRefs(), because its target may come later in the
    // file. A JSON null is applied at once and clears a reference that a template copy may have
    // brought along.
    bool queueRef(const json& v, RefBase& ref, const Field& f, const std::string& path, const std::string& typeName) {
        if (v.is_null()) {
            ref.reset();
            return true;
        }
        if (!v.is_string()) return wrongType(path, typeName, f, "a reference (a path, a name or @template)");
        refs.push_back({path, typeName + "." + std::string(f.name), &ref, f.refTarget, v.get<std::string>()});
        return true;
    }

    // A number of a loader line, as short as it reads ("0.5", "10000000").
    static std::string numberText(double v) {
        // Nine significant digits need at most 16 characters for a double, as in
        // "-1.23456789e-100", so the buffer has room to spare.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", v);
        return buf;
    }

    // Fills a list field from a JSON list, where `check` vets an entry before `get` converts it. T
    // must be the element type behind f.ptr, because the cast is unchecked; setField() picks it
    // from the field's kind.
    template <typename T, typename Check, typename Get>
    bool readArray(const json& v, const Field& f, const std::string& path, const std::string& typeName,
                   const char* expected, Check check, Get get) {
        if (!v.is_array()) return wrongType(path, typeName, f, expected);
        auto& out = *static_cast<std::vector<T>*>(f.ptr);
        // Content replaces the list instead of adding to it, which matters on a template copy that
        // already has entries. A bad entry leaves the list partly filled, but the failure ends the
        // build anyway.
        out.clear();
        for (const json& e : v) {
            if (!check(e)) return wrongType(path, typeName, f, expected);
            out.push_back(get(e));
        }
        return true;
    }

    // Checks a JSON value against the field's kind and limits, then writes it into the component.
    // The kind decides which type f.ptr is cast to, so a field must be described with the kind
    // that matches its member.
    bool setField(const Field& f, const json& v, const std::string& path, const std::string& typeName) {
        switch (f.kind) {
            case FieldKind::Int:
                // The type test comes first, so the limit check and its message work on a real
                // integer.
                if (!isInt32(v)) return wrongType(path, typeName, f, "an integer");
                if (!f.allows(v.get<long long>()))
                    return fail(path, "component " + typeName + ": field " + std::string(f.name) + ": " +
                                          std::to_string(v.get<long long>()) + " is outside " + std::to_string(f.minInt) +
                                          ".." + std::to_string(f.maxInt));
                *static_cast<int*>(f.ptr) = v.get<int>();
                return true;
            case FieldKind::Float:
                if (!isFloat(v)) return wrongType(path, typeName, f, "a number");
                if (!f.allowsFloat(v.get<double>()))
                    return fail(path, "component " + typeName + ": field " + std::string(f.name) + ": " +
                                          numberText(v.get<double>()) + " is outside " + numberText(f.minFloat) + ".." +
                                          numberText(f.maxFloat));
                *static_cast<float*>(f.ptr) = v.get<float>();
                return true;
            case FieldKind::Bool:
                if (!v.is_boolean()) return wrongType(path, typeName, f, "true or false");
                *static_cast<bool*>(f.ptr) = v.get<bool>();
                return true;
            case FieldKind::String:
                if (!v.is_string()) return wrongType(path, typeName, f, "a string");
                *static_cast<std::string*>(f.ptr) = v.get<std::string>();
                return true;
            case FieldKind::Vec3:
                if (!readVec3(v, *static_cast<Vec3*>(f.ptr))) return wrongType(path, typeName, f, "[x, y, z]");
                return true;
            case FieldKind::Color:
                if (!readColor(v, *static_cast<Color*>(f.ptr)))
                    return wrongType(path, typeName, f, "a colour [r, g, b, a] or \"#rrggbb\"");
                return true;
            case FieldKind::Enum: {
                const auto& names = *f.enumNames;
                if (v.is_string()) {
                    auto it = std::find(names.begin(), names.end(), v.get<std::string>());
                    if (it == names.end()) return wrongType(path, typeName, f, "one of the enumeration's names");
                    // The value of an enumeration name is its place in the list: with names A, B
                    // and C, the string "B" is stored as 1.
                    setEnumValue(f, static_cast<int>(it - names.begin()));
                    return true;
                }
                if (!isInt32(v) || !f.allowsEnum(v.get<long long>()))
                    return wrongType(path, typeName, f, "an enumeration name or value");
                setEnumValue(f, v.get<int>());
                return true;
            }
            case FieldKind::IntArray:
                if (!readArray<int>(v, f, path, typeName, "a list of integers", isInt32,
                                    [](const json& e) { return e.get<int>(); }))
                    return false;
                // Limits are checked in a second pass, after the types of the whole list are known
                // to be right, so the message can give the index and value of the offending entry.
                for (std::size_t i = 0; i < v.size(); ++i)
                    if (!f.allows(v[i].get<long long>()))
                        return fail(path, "component " + typeName + ": field " + std::string(f.name) + "[" +
                                              std::to_string(i) + "]: " + std::to_string(v[i].get<long long>()) +
                                              " is outside " + std::to_string(f.minInt) + ".." + std::to_string(f.maxInt));
                return true;
            case FieldKind::FloatArray:
                return readArray<float>(v, f, path, typeName, "a list of numbers", isFloat,
                                        [](const json& e) { return e.get<float>(); });
            case FieldKind::BoolArray:
                return readArray<bool>(v, f, path, typeName, "a list of true/false",
                                       [](const json& e) { return e.is_boolean(); },
                                       [](const json& e) { return e.get<bool>(); });
            case FieldKind::StringArray:
                return readArray<std::string>(v, f, path, typeName, "a list of strings",
                                              [](const json& e) { return e.is_string(); },
                                              [](const json& e) { return e.get<std::string>(); });
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef:
                return queueRef(v, *static_cast<RefBase*>(f.ptr), f, path, typeName);
            case FieldKind::ObjectRefArray:
            case FieldKind::ComponentRefArray: {
                if (!v.is_array()) return wrongType(path, typeName, f, "a list of references");
                // Sized once before any entry is queued, since queueRef() keeps the address of
                // each entry and a later resize could move them.
                f.refArray->resize(f.ptr, v.size());
                for (size_t i = 0; i < v.size(); ++i)
                    if (!queueRef(v[i], f.refArray->at(f.ptr, i), f, path, typeName)) return false;
                return true;
            }
        }
        // Reached for a field kind that has no case above.
        return wrongType(path, typeName, f, "a supported value");
    }

    // Looks up a reference's text among this file's objects. For "/Room/Lamp" the leading slash is
    // dropped, "Room" is matched against the roots and "Lamp" is looked up below that root. If the
    // child is not there the search goes on, so a second root of the same name gets its turn.
    // Returns null when nothing matches.
    GameObject* findInFile(const std::string& value) const {
        std::string_view p = value;
        if (!p.empty() && p.front() == '/') p.remove_prefix(1);
        size_t slash = p.find('/');
        std::string_view head = p.substr(0, slash);
        for (GameObject* r : roots) {
            if (r->name() != head) continue;
            // A root wins over a nested object of the same name, because the deeper search starts
            // after this loop.
            if (slash == std::string_view::npos) return r;
            if (GameObject* g = r->findChild(p.substr(slash + 1))) return g;
        }
        // A path that contains a slash has to match from a root; it gets no search by bare name.
        if (slash != std::string_view::npos) return nullptr;
        // A bare name: the first object of that name anywhere in the file.
        std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->name() == p) return o;
            auto kids = o->children();
            // Children are pushed in reverse so the first one is popped first. The search thus
            // runs depth first in file order and finishes one root's tree before the next.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
        }
        return nullptr;
    }

    // Runs after the file's objects are built, so references may point forward or backward in the
    // file. It stops at the first one that cannot be resolved.
    bool resolveRefs() {
        for (auto& r : refs) {
            GameObject* obj = nullptr;
            if (!r.value.empty() && r.value.front() == '@') {
                std::string tplError;
                // "@Name" refers to the cached template itself, not to a copy, and loads it if
                // this is its first use.
                obj = content.loadTemplate(r.value.substr(1), tplError);
                if (!obj) return fail(r.objectPath, "field " + r.fieldName + ": " + tplError);
            } else {
                obj = findInFile(r.value);
                if (!obj) return fail(r.objectPath, "field " + r.fieldName + ": dangling reference \"" + r.value + "\"");
            }
            // The field's target type picks what it needs from the object found; null means the
            // object lacks it, which is an error and not an empty reference.
            Object* picked = r.target->pick(*obj);
            if (!picked)
                return fail(r.objectPath, "field " + r.fieldName + ": \"" + r.value + "\" has no " + r.target->typeName);
            r.ref->reset(picked);
        }
        return true;
    }

    // Clearing the list makes a repeated call do nothing, which the piecewise build relies on when
    // it fails first and is abandoned afterwards.
    void discard() {
        for (GameObject* r : roots) engine.discardStaged(*r);
        roots.clear();
    }
};

Content::Content(Engine& engine, std::string folder) : m_engine(engine), m_folder(std::move(folder)) {
    // One static scene is shared by the Content objects of the process. It is created with the
    // first of them and keeps the templates apart from the scenes being played.
    static Scene templates{"Templates", -1, true};
    m_templateScene = &templates;
}

Content::~Content() = default;

// Checks the whole build list before touching the engine, so a false result leaves the engine's
// scene list, loader and resource folder as they were.
bool Content::install() {
    std::string error;
    auto j = parseFile(m_folder + "/build.json", "build.json", error);
    if (!j) {
        Log::info(error);
        return false;
    }
    auto scenes = j->find("scenes");
    // Looking up a key in a document that is not an object yields end(), so a top-level list or
    // number is rejected here too.
    if (scenes == j->end() || !scenes->is_array()) {
        Log::info("build.json: \"scenes\" must list the scene names in build order");
        return false;
    }
    std::vector<std::string> names;
    for (auto& s : *scenes) {
        if (!s.is_string()) {
            Log::info("build.json: \"scenes\" must list the scene names in build order");
            return false;
        }
        // A scene is a file of scenes/: a name that climbs out of the content folder is refused.
        const std::string name = s.get<std::string>();
        // Two dots are refused anywhere in the name, so "a..b" is turned down as well as "../a".
        if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' ||
            name.find('\\') != std::string::npos) {
            Log::info("build.json: scene name \"" + printable(name) + "\" must name a file of the content's scenes folder");
            return false;
        }
        names.push_back(name);
    }
    m_engine.scenes().setBuildList(std::move(names));
    // The deleter does nothing, because the engine gets a pointer to this object without owning
    // it. This Content must therefore outlive the engine's use of its loader.
    m_engine.scenes().setLoader(std::shared_ptr<SceneLoader>(this, [](SceneLoader*) {}));
    Resources::of(m_engine).setFolder(m_folder);
    return true;
}

// Builds a scene in a single call. `roots` is set on success alone; otherwise `error` is filled
// and the staged objects are discarded.
bool Content::build(Engine& engine, Scene& scene, std::vector<GameObject*>& roots, std::string& error) {
    std::string shown = "scenes/" + scene.name + ".json";
    auto j = parseFile(m_folder + "/" + shown, shown, error);
    if (!j) return false;
    auto objects = j->find("objects");
    if (!j->is_object() || objects == j->end() || !objects->is_array()) {
        error = shown + ": a scene needs an \"objects\" list";
        return false;
    }
    Builder b{*this, engine, shown, &scene};
    bool ok = b.guarded([&] {
        for (const json& o : *objects)
            if (!b.buildObject(o, nullptr, "")) return false;
        return b.resolveRefs();
    });
    if (!ok) {
        error = b.error;
        b.discard();
        return false;
    }
    roots = std::move(b.roots);
    return true;
}

namespace {

// Counts the object plus its descendants written in the file: one with two children, one of which
// has a child, gives 4. Objects that come from inside a template are not counted, as they arrive
// with their copy.
size_t countObjects(const json& j) {
    size_t n = 1;
    if (j.is_object())
        if (auto k = j.find("children"); k != j.end() && k->is_array())
            for (const json& c : *k) n += countObjects(c);
    return n;
}

}  // namespace

// Reads and parses the file in one piece, then builds one object per piece in the same
// order as a whole build (depth first), then resolves the references in a last piece.
// Progress counts objects; reading and parsing are weighed as a share of the objects.
class Content::PiecewiseBuild : public SceneBuild {
public:
    PiecewiseBuild(Content& content, Engine& engine, Scene& scene)
        : m_shown("scenes/" + scene.name + ".json"), m_builder{content, engine, m_shown, &scene} {
        // The builder keeps the address of a member, so this object must stay at the same place in
        // memory while it is in use.
        m_builder.deferChildren = &m_deferred;
    }

    // Returns true when the build has ended, whether finished or failed, and false when there is
    // more to do. Time is checked after a piece, not during it, so a call with a zero budget still
    // makes progress and a large piece can overrun.
    bool step(double budgetSeconds) override {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + std::chrono::duration<double>(budgetSeconds);
        if (!m_parsed) {
            parse();
            if (m_failed) return true;
            if (Clock::now() >= until) return false;
        }
        while (!m_failed) {
            // An empty stack means the objects are done and the references remain. A scene with an
            // empty object list comes straight here.
            if (m_stack.empty()) {
                if (!m_builder.resolveRefs()) fail();
                m_finished = true;
                return true;
            }
            // Moved out first, because the pop destroys the entry and the pushes further down may
            // reallocate the stack.
            auto item = std::move(m_stack.back());
            m_stack.pop_back();
            m_deferred.clear();
            if (!m_builder.buildObject(*item.j, item.parent, item.parentPath)) {
                fail();
                break;
            }
            ++m_built;
            // Pushed in reverse to keep file order. With B waiting and A just built with children
            // A1 and A2, the stack becomes B, A2, A1, so A1 is built next, then A2, then B.
            for (auto it = m_deferred.rbegin(); it != m_deferred.rend(); ++it) m_stack.push_back(std::move(*it));
            if (Clock::now() >= until) return false;
        }
        return true;
    }

    float progress() const override {
        if (m_finished) return 1.f;
        // Also covers an empty scene, where the formula below would have no objects to measure.
        if (!m_parsed || m_total == 0) return 0.f;
        // Parsing counts as a tenth of the objects, the references as one object.
        const double parseShare = 0.1 * double(m_total);
        // With 10 objects the whole is 1 + 10 + 1 = 12: parsing done gives 1/12, five objects
        // built give 6/12 = 0.5, and all ten give 11/12 until the references are resolved.
        return float((parseShare + double(m_built)) / (parseShare + double(m_total) + 1.0));
    }

    // Hands the roots to the caller once step() has completed the build. Called too early or after
    // a failure, it reports an error and discards what was staged.
    bool finish(std::vector<GameObject*>& roots, std::string& error) override {
        if (m_failed || !m_finished) {
            error = m_error.empty() ? m_shown + ": the build did not finish" : m_error;
            abandon();
            return false;
        }
        roots = std::move(m_builder.roots);
        // Makes sure the list is empty after the move, so a later abandon() cannot discard objects
        // that now belong to the caller.
        m_builder.roots.clear();
        return true;
    }

    void abandon() override { m_builder.discard(); }

private:
    using DeferredChild = Builder::DeferredChild;

    void parse() {
        // Set before the outcome is known, so a failed read is not tried again.
        m_parsed = true;
        std::string error;
        auto j = parseFile(m_builder.content.m_folder + "/" + m_shown, m_shown, error);
        if (!j) {
            m_error = error;
            m_failed = true;
            return;
        }
        // The document moves into the member before pointers into it are taken, because the stack
        // refers to its nodes across many steps.
        m_doc = std::move(*j);
        auto objects = m_doc.find("objects");
        if (!m_doc.is_object() || objects == m_doc.end() || !objects->is_array()) {
            m_error = m_shown + ": a scene needs an \"objects\" list";
            m_failed = true;
            return;
        }
        for (const json& o : *objects) m_total += countObjects(o);
        // Reversed so that the file's first object lies at the back, where step() takes the next
        // one.
        for (auto it = objects->rbegin(); it != objects->rend(); ++it) m_stack.push_back({&*it, nullptr, ""});
    }

    void fail() {
        m_failed = true;
        // Copies the message for finish() and discards the staged objects at once, without waiting
        // for the caller to end the build.
        m_error = m_builder.error;
        m_builder.discard();
    }

    // Must stay declared before m_builder, whose initializer reads it.
    std::string m_shown;
    Builder m_builder;
    json m_doc;
    std::vector<DeferredChild> m_stack;     // objects still to build, the next one at the back
    std::vector<DeferredChild> m_deferred;  // the children of the object just built
    size_t m_total = 0, m_built = 0;
    bool m_parsed = false, m_finished = false, m_failed = false;
    std::string m_error;
};

// Reads nothing yet; the file is opened in the first step. The returned build refers to this
// Content, the engine and the scene, which must outlive it.
std::unique_ptr<SceneBuild> Content::beginBuild(Engine& engine, Scene& scene) {
    return std::make_unique<PiecewiseBuild>(*this, engine, scene);
}

void Content::runTemplateSetUps(GameObject& root) {
    // Collected first: a set-up may add objects to the template.
    std::vector<Component*> withSetUp;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components())
            if (c->alive() && c->type() && c->type()->templateLoaded()) withSetUp.push_back(c.get());
        // The last child is popped first, so a parent's set-up runs before those of its children,
        // and later siblings run before earlier ones.
        for (GameObject* k : o->children()) stack.push_back(k);
    }
    for (Component* c : withSetUp) c->type()->templateLoaded()(*c);
}

// Logs the reason for a failure and returns null. Failures are not cached, so the next call tries
// the file again.
GameObject* Content::templateNamed(const std::string& name) {
    std::string error;
    GameObject* t = loadTemplate(name, error);
    if (!t) Log::info(error);
    return t;
}

// Returns the cached root shared by all users of the name, building it on first use. On failure it
// returns null with `error` set and caches nothing.
GameObject* Content::loadTemplate(const std::string& name, std::string& error) {
    if (auto it = m_templates.find(name); it != m_templates.end()) return it->second;
    if (name.empty() || name.find("..") != std::string::npos) {
        error = "missing template \"" + name + "\"";
        return nullptr;
    }
    // m_loading holds the templates now being built. If A contains B and B contains A, it holds A
    // and B when A is asked for again, which ends the recursion. A reference "@A" inside A's own
    // file is refused too, since references are resolved while A is still listed.
    if (std::find(m_loading.begin(), m_loading.end(), name) != m_loading.end()) {
        error = "template \"" + name + "\" contains itself";
        return nullptr;
    }
    std::string shown = "templates/" + name + ".json";
    auto text = readFile(m_folder + "/" + shown);
    if (!text) {
        error = "missing template \"" + name + "\"";
        return nullptr;
    }
    json j;
    try {
        j = json::parse(*text);
    } catch (const json::exception& e) {
        error = shown + ": malformed JSON: " + e.what();
        return nullptr;
    }
    m_loading.push_back(name);
    Builder b{*this, m_engine, shown, m_templateScene};
    GameObject* root = nullptr;
    bool ok = b.guarded([&] {
        root = b.buildObject(j, nullptr, "");
        return root && b.resolveRefs();
    });
    // Has to match the push above on success and failure alike; a name left behind would make
    // later loads report that the template contains itself.
    m_loading.pop_back();
    if (!ok) {
        error = b.error;
        b.discard();
        return nullptr;
    }
    // Set-ups run once per loaded template, after its references are resolved and before the root
    // is cached and returned for cloning.
    runTemplateSetUps(*root);
    m_templates[name] = root;
    return root;
}

// Returns nullopt when the name contains two dots or the file cannot be opened; an empty file
// gives an empty string.
std::optional<std::string> Content::text(const std::string& name) const {
    if (name.find("..") != std::string::npos) return std::nullopt;
    return readFile(m_folder + "/resources/" + name + ".txt");
}

// Hands back the raw text without parsing it, so malformed JSON is for the caller to detect.
std::optional<std::string> Content::jsonAsset(const std::string& name) const {
    if (name.find("..") != std::string::npos) return std::nullopt;
    return readFile(m_folder + "/resources/" + name + ".json");
}

}  // namespace cf
