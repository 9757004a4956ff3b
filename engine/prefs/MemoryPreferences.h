#pragma once
// Preferences held in memory only: the store of tests and headless runs, and
// the read cache behind the persistent store.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/prefs/Preferences.h"

namespace cf {

class MemoryPreferences : public Preferences {
public:
    int getInt(std::string_view key, int def = 0) const override;
    void setInt(std::string_view key, int value) override;
    float getFloat(std::string_view key, float def = 0.f) const override;
    void setFloat(std::string_view key, float value) override;
    bool hasKey(std::string_view key) const override;
    void deleteAll() override;
    std::vector<PrefEntry> entries() const override;

    /// Stores `value` under `key` as it is (used when loading a saved store).
    void set(std::string_view key, PrefValue value);

private:
    // Transparent hashing lets reads look up a string_view without building a
    // std::string, so a read allocates nothing.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> m_values;
};

}  // namespace cf
