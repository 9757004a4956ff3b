/*
 * Turns text into component field values and back, and compares fields with expected text.
 * findFieldSlot resolves a name such as "hp[2]" and checks the field and the index; the other
 * functions take the slot it gives and reach the value through f.ptr, cast according to f.kind.
 * They do not check the index again, so a slot holds good only while its component lives and the
 * array is not shortened. Failures come back as false or an empty optional, with one line in
 * `error` where the function takes one.
 */
#include "engine/script/FieldText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/GameObject.h"

namespace cf {

namespace {

// The whole text must be used up: "12" and "-3" pass, while "", "12px", " 12", "+12" and numbers
// too large for an int fail.
bool parseInt(std::string_view t, int& out) {
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool parseFloat(std::string_view t, float& out) {
    // strtof needs a terminated string, which a string_view does not promise, hence the copy. Its
    // end pointer must reach the end of the text, so "1.5x" fails. The isfinite test refuses
    // "inf", "nan" and overflow such as "1e50".
    std::string s(t);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

bool parseBool(std::string_view t, bool& out) {
    if (t == "true" || t == "1") return out = true, true;
    if (t == "false" || t == "0") return out = false, true;
    return false;
}

std::string formatFloat(float f) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f gives "0.1". That always fits in 32 characters.
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

// Other kinds come back unchanged, and isArray relies on that: a kind is an array exactly when
// this maps it to something else. An array kind left out here would be refused any index.
FieldKind elementKind(FieldKind k) {
    switch (k) {
        case FieldKind::IntArray: return FieldKind::Int;
        case FieldKind::FloatArray: return FieldKind::Float;
        case FieldKind::BoolArray: return FieldKind::Bool;
        case FieldKind::StringArray: return FieldKind::String;
        case FieldKind::ObjectRefArray: return FieldKind::ObjectRef;
        case FieldKind::ComponentRefArray: return FieldKind::ComponentRef;
        default: return k;
    }
}

bool isArray(FieldKind k) { return elementKind(k) != k; }

size_t arraySize(const Field& f) {
    switch (f.kind) {
        case FieldKind::IntArray: return static_cast<std::vector<int>*>(f.ptr)->size();
        case FieldKind::FloatArray: return static_cast<std::vector<float>*>(f.ptr)->size();
        // vector<bool> packs its elements, so it must be reached through its exact type and has no
        // plain bool to point at.
        case FieldKind::BoolArray: return static_cast<std::vector<bool>*>(f.ptr)->size();
        case FieldKind::StringArray: return static_cast<std::vector<std::string>*>(f.ptr)->size();
        case FieldKind::ObjectRefArray:
        // Reference arrays hold typed Refs whose type is not known here, so the size comes from
        // the field's refArray helper.
        case FieldKind::ComponentRefArray: return f.refArray->size(f.ptr);
        default: return 0;
    }
}

// Unset and destroyed references both read "null". A component adds its type name to the path, as
// in "Canvas/Panel#Button".
std::string refText(const RefBase& r) {
    Object* o = r.object();
    if (!o) return "null";
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->path();
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().path() + "#" + c->typeName();
    return "?";
}

// A reference to a component compares through its "text" field (labels); otherwise by path.
std::optional<std::string> textOf(const RefBase& r) {
    // A null reference also fails this cast, so it falls through to the path comparison in
    // fieldMatches.
    auto* c = dynamic_cast<Component*>(r.object());
    if (!c) return std::nullopt;
    Fields fs;
    c->describe(fs);
    const Field* t = fs.find("text");
    if (!t || t->kind != FieldKind::String) return std::nullopt;
    return *static_cast<std::string*>(t->ptr);
}

}  // namespace

std::optional<FieldSlot> findFieldSlot(Component& c, std::string_view fieldPath, std::string& error) {
    std::string_view name = fieldPath;
    // -1 stands for the whole field; the other functions test index >= 0 to tell an element from
    // it.
    long index = -1;
    if (auto open = fieldPath.find('['); open != std::string_view::npos) {
        if (fieldPath.back() != ']') {
            error = "bad element \"" + std::string(fieldPath) + "\"";
            return std::nullopt;
        }
        name = fieldPath.substr(0, open);
        // For "hp[2]", open is 2 and the size 5, so this takes 1 character from position 3. The
        // check for a closing bracket keeps the length from going below zero, and "hp[]" gives an
        // empty number that parseInt refuses.
        std::string_view num = fieldPath.substr(open + 1, fieldPath.size() - open - 2);
        int i = 0;
        if (!parseInt(num, i) || i < 0) {
            error = "bad index in \"" + std::string(fieldPath) + "\"";
            return std::nullopt;
        }
        index = i;
    }
    Fields fields;
    c.describe(fields);
    const Field* f = fields.find(name);
    if (!f) {
        error = std::string(c.typeName()) + " has no field " + std::string(name);
        return std::nullopt;
    }
    // An array named without an index is accepted as a whole: readFieldText then gives its element
    // count and writeFieldText refuses it.
    if (index >= 0) {
        if (!isArray(f->kind)) {
            error = std::string(c.typeName()) + "." + std::string(name) + " is not an array";
            return std::nullopt;
        }
        if (static_cast<size_t>(index) >= arraySize(*f)) {
            error = std::string(c.typeName()) + "." + std::string(name) + " has " + std::to_string(arraySize(*f)) +
                    " elements, no [" + std::to_string(index) + "]";
            return std::nullopt;
        }
    }
    return FieldSlot{*f, index};
}

bool writeFieldText(const FieldSlot& slot, std::string_view text, std::string& error) {
    const Field& f = slot.field;
    const bool element = slot.index >= 0;
    // Wraps to a huge value when the index is -1, so use it only where `element` is true.
    const size_t i = static_cast<size_t>(slot.index);
    FieldKind kind = element ? elementKind(f.kind) : f.kind;
    auto bad = [&](const char* what) {
        error = "\"" + std::string(text) + "\" is not " + what + " for " + std::string(f.name);
        return false;
    };
    // Text is parsed into a local first and stored only once accepted, so a refused write leaves
    // the old value in place.
    switch (kind) {
        case FieldKind::Int: {
            int v;
            if (!parseInt(text, v)) return bad("an integer");
            if (!f.allows(v)) {  // a list's range holds for each element
                error = std::string(text) + " is outside " + std::to_string(f.minInt) + ".." + std::to_string(f.maxInt) +
                        " for " + std::string(f.name);
                return false;
            }
            if (element) (*static_cast<std::vector<int>*>(f.ptr))[i] = v;
            else *static_cast<int*>(f.ptr) = v;
            return true;
        }
        case FieldKind::Float: {
            float v;
            if (!parseFloat(text, v)) return bad("a number");
            if (!element && !f.allowsFloat(v)) {
                char lo[32], hi[32];
                // Nine significant digits are enough to tell any two floats apart, so the limits
                // are not rounded into a neighbour.
                std::snprintf(lo, sizeof lo, "%.9g", double(f.minFloat));
                std::snprintf(hi, sizeof hi, "%.9g", double(f.maxFloat));
                error = std::string(text) + " is outside " + lo + ".." + hi + " for " + std::string(f.name);
                return false;
            }
            if (element) (*static_cast<std::vector<float>*>(f.ptr))[i] = v;
            else *static_cast<float*>(f.ptr) = v;
            return true;
        }
        case FieldKind::Bool: {
            bool v;
            if (!parseBool(text, v)) return bad("true or false");
            if (element) (*static_cast<std::vector<bool>*>(f.ptr))[i] = v;
            else *static_cast<bool*>(f.ptr) = v;
            return true;
        }
        case FieldKind::String:
            if (element) (*static_cast<std::vector<std::string>*>(f.ptr))[i] = std::string(text);
            else *static_cast<std::string*>(f.ptr) = std::string(text);
            return true;
        case FieldKind::Enum: {
            int v;
            const auto& names = *f.enumNames;
            // Names are tried before numbers, and a name's position is its value: the third name
            // sets 2. A number needs no name as long as allowsEnum takes it.
            for (size_t k = 0; k < names.size(); ++k)
                if (names[k] == text) return setEnumValue(f, static_cast<int>(k)), true;
            if (!parseInt(text, v) || !f.allowsEnum(v)) return bad("an enumeration name or a 32-bit value");
            setEnumValue(f, v);
            return true;
        }
        case FieldKind::Vec3: {
            // "x,y,z"
            Vec3 v;
            std::string s(text);
            // sscanf returns how many numbers it read, so "1,2" gives 2 and is refused.
            if (std::sscanf(s.c_str(), "%f,%f,%f", &v.x, &v.y, &v.z) != 3) return bad("x,y,z");
            *static_cast<Vec3*>(f.ptr) = v;
            return true;
        }
        // Colors, references and whole arrays end here; they can be read as text but not written.
        default:
            error = std::string(f.name) + " cannot be set from a script";
            return false;
    }
}

std::string readFieldText(const FieldSlot& slot) {
    const Field& f = slot.field;
    const size_t i = static_cast<size_t>(slot.index);
    if (slot.index >= 0) {
        switch (f.kind) {
            case FieldKind::IntArray: return std::to_string((*static_cast<std::vector<int>*>(f.ptr))[i]);
            case FieldKind::FloatArray: return formatFloat((*static_cast<std::vector<float>*>(f.ptr))[i]);
            case FieldKind::BoolArray: return (*static_cast<std::vector<bool>*>(f.ptr))[i] ? "true" : "false";
            case FieldKind::StringArray: return (*static_cast<std::vector<std::string>*>(f.ptr))[i];
            case FieldKind::ObjectRefArray:
            case FieldKind::ComponentRefArray: return refText(f.refArray->at(f.ptr, i));
            default: return "?";
        }
    }
    switch (f.kind) {
        case FieldKind::Int: return std::to_string(*static_cast<int*>(f.ptr));
        case FieldKind::Float: return formatFloat(*static_cast<float*>(f.ptr));
        case FieldKind::Bool: return *static_cast<bool*>(f.ptr) ? "true" : "false";
        case FieldKind::String: return *static_cast<std::string*>(f.ptr);
        case FieldKind::Enum: {
            int v = enumValue(f);
            // A value without a name, negative ones included, is shown as its number, a form
            // writeFieldText also reads.
            if (v >= 0 && static_cast<size_t>(v) < f.enumNames->size()) return std::string((*f.enumNames)[v]);
            return std::to_string(v);
        }
        case FieldKind::Vec3: {
            Vec3 v = *static_cast<Vec3*>(f.ptr);
            return formatFloat(v.x) + "," + formatFloat(v.y) + "," + formatFloat(v.z);
        }
        case FieldKind::Color: {
            Color c = *static_cast<Color*>(f.ptr);
            return formatFloat(c.r) + "," + formatFloat(c.g) + "," + formatFloat(c.b) + "," + formatFloat(c.a);
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: return refText(*static_cast<RefBase*>(f.ptr));
        default: return "[" + std::to_string(arraySize(f)) + " elements]";
    }
}

bool fieldMatches(const FieldSlot& slot, std::string_view expected, std::string& found) {
    const Field& f = slot.field;
    FieldKind kind = slot.index >= 0 ? elementKind(f.kind) : f.kind;
    if (kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef) {
        const RefBase& r = slot.index >= 0 ? f.refArray->at(f.ptr, static_cast<size_t>(slot.index))
                                           : *static_cast<RefBase*>(f.ptr);
        // The target's own text wins over its path, so a reference to a label is matched by what
        // the label says. `found` receives the compared text so the caller can show it.
        if (auto t = textOf(r)) {
            found = *t;
            return found == expected;
        }
        if (auto* g = dynamic_cast<GameObject*>(r.object()); g && (expected == "true" || expected == "false")) {
            // This is the object's own flag: one hidden only by its parent still gives "true".
            found = g->activeSelf() ? "true" : "false";
            return found == expected;
        }
        found = refText(r);
        return found == expected;
    }
    found = readFieldText(slot);
    if (kind == FieldKind::Float) {
        float want, have;
        if (!parseFloat(expected, want)) return false;
        have = slot.index >= 0 ? (*static_cast<std::vector<float>*>(f.ptr))[static_cast<size_t>(slot.index)]
                               : *static_cast<float*>(f.ptr);
        // The tolerance is absolute: 1.5004 matches "1.5", but 1.502 does not.
        return std::fabs(want - have) <= 1e-3f;
    }
    if (kind == FieldKind::Bool) {
        bool want;
        // Parsing the expected text lets "1" match a field that reads "true".
        return parseBool(expected, want) && found == (want ? "true" : "false");
    }
    if (kind == FieldKind::Enum) {
        int want;
        // `found` may hold a name, so a numeric expectation is compared with the stored value: "2"
        // matches the third name. Other text goes on to the name comparison below.
        if (parseInt(expected, want)) return want == enumValue(f);
    }
    // Plain text comparison, so an int 7 does not match "07", and a Vec3 gets no tolerance:
    // "1.0,2,3" differs from "1,2,3".
    return found == expected;
}

}  // namespace cf
