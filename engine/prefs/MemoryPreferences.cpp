/*
 * Keeps preferences in a hash map from key to typed value. Both setters go through set(), which
 * inserts or overwrites, so a key holds one value and writing a float over an integer also changes
 * its type. The getters check that type before reading.
 */
#include "engine/prefs/MemoryPreferences.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace cf {

int MemoryPreferences::getInt(std::string_view key, int def) const {
    auto it = m_values.find(key);
    // No conversion between types: after setFloat("volume", 2.f), getInt("volume", 7) gives 7,
    // just as for an absent key.
    return it != m_values.end() && it->second.type == PrefType::Int ? it->second.intValue : def;
}

float MemoryPreferences::getFloat(std::string_view key, float def) const {
    auto it = m_values.find(key);
    return it != m_values.end() && it->second.type == PrefType::Float ? it->second.floatValue : def;
}

void MemoryPreferences::setInt(std::string_view key, int value) { set(key, {PrefType::Int, value, 0.f}); }

void MemoryPreferences::setFloat(std::string_view key, float value) {
    assert(!std::isnan(value) && "preferences cannot store NaN");
    set(key, {PrefType::Float, 0, value});
}

void MemoryPreferences::set(std::string_view key, PrefValue value) {
    // Overwriting an existing key must not allocate: look up by view first.
    if (auto it = m_values.find(key); it != m_values.end())
        it->second = value;
    else
        m_values.emplace(std::string(key), value);
}

bool MemoryPreferences::hasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void MemoryPreferences::deleteAll() { m_values.clear(); }

std::vector<PrefEntry> MemoryPreferences::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(m_values.size());
    for (const auto& [key, value] : m_values) out.push_back({key, value});
    // The map iterates in no fixed order; sorting by its unique keys makes the listing depend on
    // the contents alone.
    std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return out;
}

}  // namespace cf
