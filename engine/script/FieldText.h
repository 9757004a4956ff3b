#pragma once
// Field values as text: writing a field from a script word and reading one
// for comparison, including one element of an array ("troops[3]").
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Field.h"

namespace cf {

class Component;

/// A field of a component, possibly one element of an array field.
struct FieldSlot {
    Field field;
    long index = -1;  // element index for array kinds, -1 for the whole field
};

/// Finds "name" or "name[index]" among the component's fields; `error` says why not.
std::optional<FieldSlot> findFieldSlot(Component& c, std::string_view fieldPath, std::string& error);
/// Writes a value given as text; false with `error` when the text does not fit the field.
bool writeFieldText(const FieldSlot& slot, std::string_view text, std::string& error);
/// The value as text, as a script would write it (references as the object's path).
std::string readFieldText(const FieldSlot& slot);
/// Compares with `expected` as expect.field does: numbers by value (floats within 1e-3),
/// booleans, strings, a component reference by its "text" field, an object reference by its
/// own active flag. `found` receives the value seen.
bool fieldMatches(const FieldSlot& slot, std::string_view expected, std::string& found);

}  // namespace cf
