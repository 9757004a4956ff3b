#pragma once
// Field descriptions. A component lists its editable fields once, in
// `describe(Fields&)`; that list serves loading from content files, copying
// templates, the script commands `set`/`expect.field` and state dumps.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Object.h"

namespace cf {

class GameObject;
class Component;

/// RGBA colour, components 0..1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    bool operator==(const Color&) const = default;
};

enum class FieldKind : std::uint8_t {
    Int, Float, Bool, String, Vec3, Color, Enum, ObjectRef, ComponentRef,
    IntArray, FloatArray, BoolArray, StringArray, ObjectRefArray, ComponentRefArray
};

/// How a reference field finds its component on a referenced object.
struct RefTarget {
    const char* typeName;                       // "GameObject" or the component type's name
    Object* (*pick)(GameObject& object);        // the referenced thing on `object`, or null
};

/// Access to a vector<Ref<T>> without knowing T.
struct RefArrayAccess {
    size_t (*size)(void* vec);
    void (*resize)(void* vec, size_t n);
    RefBase& (*at)(void* vec, size_t i);
};

struct Field {
    std::string_view name;
    FieldKind kind;
    void* ptr;                                     // the member
    const RefTarget* refTarget = nullptr;          // reference kinds
    const RefArrayAccess* refArray = nullptr;      // reference array kinds
    const std::vector<std::string_view>* enumNames = nullptr;  // Enum: names by value
    std::uint8_t enumSize = 4;                     // Enum: bytes of the underlying integer
    int minInt = std::numeric_limits<int>::min();  // Int: the values content and scripts may write
    int maxInt = std::numeric_limits<int>::max();

    float minFloat = -std::numeric_limits<float>::infinity();  // Float: the values content and scripts may write
    float maxFloat = std::numeric_limits<float>::infinity();

    /// True when `v` may be written into this Int field, or as an element of this IntArray field.
    bool allows(long long v) const { return v >= minInt && v <= maxInt; }
    /// True when `v` may be written into this Float field (never NaN).
    bool allowsFloat(double v) const { return v >= minFloat && v <= maxFloat; }
    /// True when a range narrower than the type's own was given.
    bool intRanged() const {
        return minInt != std::numeric_limits<int>::min() || maxInt != std::numeric_limits<int>::max();
    }
    /// True when `v` may be written into this Enum field: any 32-bit value for a 32-bit
    /// enumeration (the rules say what an unnamed one does), a named one for a narrower one.
    bool allowsEnum(long long v) const {
        if (!enumNames) return false;
        if (enumSize == 4) return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
        return v >= 0 && v < static_cast<long long>(enumNames->size());
    }
};

template <typename T>
struct RefTargetOf;

/// Collects the field list of one component.
class Fields {
public:
    void operator()(std::string_view n, int& v) { add(n, FieldKind::Int, &v); }
    /// An integer the component uses as an index or a count: content and scripts
    /// may only write values in lo..hi.
    void operator()(std::string_view n, int& v, int lo, int hi) {
        Field f{n, FieldKind::Int, &v};
        f.minInt = lo;
        f.maxInt = hi;
        m_fields.push_back(f);
    }
    /// An integer list whose elements content and scripts may only set to values in lo..hi.
    void operator()(std::string_view n, std::vector<int>& v, int lo, int hi) {
        Field f{n, FieldKind::IntArray, &v};
        f.minInt = lo;
        f.maxInt = hi;
        m_fields.push_back(f);
    }
    void operator()(std::string_view n, float& v) { add(n, FieldKind::Float, &v); }
    /// A number the rules compute with: content and scripts may only write values in lo..hi.
    void operator()(std::string_view n, float& v, float lo, float hi) {
        Field f{n, FieldKind::Float, &v};
        f.minFloat = lo;
        f.maxFloat = hi;
        m_fields.push_back(f);
    }
    void operator()(std::string_view n, bool& v) { add(n, FieldKind::Bool, &v); }
    void operator()(std::string_view n, std::string& v) { add(n, FieldKind::String, &v); }
    void operator()(std::string_view n, Vec3& v) { add(n, FieldKind::Vec3, &v); }
    void operator()(std::string_view n, Color& v) { add(n, FieldKind::Color, &v); }
    void operator()(std::string_view n, std::vector<int>& v) { add(n, FieldKind::IntArray, &v); }
    void operator()(std::string_view n, std::vector<float>& v) { add(n, FieldKind::FloatArray, &v); }
    void operator()(std::string_view n, std::vector<bool>& v) { add(n, FieldKind::BoolArray, &v); }
    void operator()(std::string_view n, std::vector<std::string>& v) { add(n, FieldKind::StringArray, &v); }

    template <typename T>
    void operator()(std::string_view n, Ref<T>& v) {
        Field f{n, std::is_same_v<T, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef,
                static_cast<RefBase*>(&v)};
        f.refTarget = &RefTargetOf<T>::value;
        m_fields.push_back(f);
    }
    template <typename T>
    void operator()(std::string_view n, std::vector<Ref<T>>& v) {
        static const RefArrayAccess access{
            [](void* p) { return static_cast<std::vector<Ref<T>>*>(p)->size(); },
            [](void* p, size_t k) { static_cast<std::vector<Ref<T>>*>(p)->resize(k); },
            [](void* p, size_t i) -> RefBase& { return (*static_cast<std::vector<Ref<T>>*>(p))[i]; }};
        Field f{n, std::is_same_v<T, GameObject> ? FieldKind::ObjectRefArray : FieldKind::ComponentRefArray, &v};
        f.refTarget = &RefTargetOf<T>::value;
        f.refArray = &access;
        m_fields.push_back(f);
    }
    /// An enumeration stored in an integer-sized member; `names` lists the values' names by value.
    template <typename E>
    void enumeration(std::string_view n, E& v, const std::vector<std::string_view>& names) {
        static_assert(std::is_enum_v<E> && (sizeof(E) == 4 || sizeof(E) == 1));
        Field f{n, FieldKind::Enum, &v};
        f.enumNames = &names;
        f.enumSize = sizeof(E);
        m_fields.push_back(f);
    }

    const std::vector<Field>& list() const { return m_fields; }
    const Field* find(std::string_view name) const {
        for (auto& f : m_fields)
            if (f.name == name) return &f;
        return nullptr;
    }

private:
    void add(std::string_view n, FieldKind k, void* p) { m_fields.push_back(Field{n, k, p}); }
    std::vector<Field> m_fields;
};

/// Reads and writes an Enum field's value as an integer.
inline int enumValue(const Field& f) {
    return f.enumSize == 1 ? *static_cast<std::int8_t*>(f.ptr) : *static_cast<std::int32_t*>(f.ptr);
}
inline void setEnumValue(const Field& f, int v) {
    if (f.enumSize == 1) *static_cast<std::int8_t*>(f.ptr) = static_cast<std::int8_t>(v);
    else *static_cast<std::int32_t*>(f.ptr) = v;
}

}  // namespace cf
