#pragma once
// The game's persistent store: string keys mapped to 32-bit signed integers or
// 32-bit floats. Integer and float values are separate types: a key holding
// one type reads as the caller's default when asked for the other.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

static_assert(sizeof(int) == 4, "stored integers are 32-bit");

enum class PrefType : std::uint8_t { Int, Float };

/// One stored value: an integer or a float, never both.
struct PrefValue {
    PrefType type = PrefType::Int;
    int intValue = 0;        ///< Meaningful when type == Int.
    float floatValue = 0.f;  ///< Meaningful when type == Float.
};

/// One key and its value, as listed by Preferences::entries().
struct PrefEntry {
    std::string key;
    PrefValue value;
};

/// A string-keyed store of integers and floats. Reads never fail and never
/// touch storage; a write replaces the value at once (no separate save step).
/// Not thread-safe: use it from the main thread.
class Preferences {
public:
    virtual ~Preferences() = default;

    /// The integer under `key`; `def` when the key is absent or holds a float.
    virtual int getInt(std::string_view key, int def = 0) const = 0;
    /// Stores `value` under `key`, replacing any integer or float held there.
    virtual void setInt(std::string_view key, int value) = 0;
    /// The float under `key`; `def` when the key is absent or holds an integer.
    virtual float getFloat(std::string_view key, float def = 0.f) const = 0;
    /// Stores `value` under `key`, replacing any integer or float held there.
    /// [Limit: not NaN]
    virtual void setFloat(std::string_view key, float value) = 0;
    /// True when `key` holds a value of either type.
    virtual bool hasKey(std::string_view key) const = 0;
    /// Erases every key.
    virtual void deleteAll() = 0;
    /// Every key with its type and value, sorted by key (for state dumps).
    virtual std::vector<PrefEntry> entries() const = 0;
};

}  // namespace cf
