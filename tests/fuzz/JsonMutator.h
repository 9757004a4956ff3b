#pragma once
// A JSON-aware mutation for libFuzzer: parses the input, changes one value of
// the tree the way broken content does (a value of another type, a number at
// or past a limit, a key dropped or duplicated, a string or list grown or
// emptied) and writes it back. Inputs that do not parse get libFuzzer's byte
// mutation, which is how malformed files still reach the loader.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace cf::fuzz {

inline void collectNodes(nlohmann::json& j, std::vector<nlohmann::json*>& out) {
    out.push_back(&j);
    if (j.is_object() || j.is_array())
        for (auto& child : j) collectNodes(child, out);
}

inline nlohmann::json otherValue(std::mt19937& rng, const nlohmann::json& was) {
    using nlohmann::json;
    switch (rng() % 16) {
        case 0: return nullptr;
        case 1: return rng() % 2 == 0;
        case 2: return static_cast<std::int64_t>(rng() % 2 ? INT32_MAX : INT32_MIN) + (rng() % 3) - 1;
        case 3: return 4294967304LL;                   // 2^32 + 8: an int that wraps to 8
        case 4: return -static_cast<int>(rng() % 30);  // negative indices and counts
        case 5: return static_cast<int>(rng() % 30);
        case 6: return 1e39;                           // beyond a float
        case 7: return -1e300;
        case 8: return json::array();
        case 9: return json::object();
        case 10: return json::array({was, was});
        case 11: return std::string(rng() % 2 ? "" : "@battle/units/Nothing");
        case 12: return std::string(1 + rng() % 300, 'x');
        case 13:
            if (was.is_number()) return was.get<double>() * -1.0;
            return 0.5;
        case 14:
            if (was.is_array() && !was.empty()) return json::array({was[0]});
            return json::array({1, 2, 3});
        default:
            if (was.is_string()) return was.get<std::string>() + "/x";
            return "Name";
    }
}

/// One structural change to `j`; false when there was nothing to change.
inline bool mutateJson(nlohmann::json& j, std::mt19937& rng) {
    std::vector<nlohmann::json*> nodes;
    collectNodes(j, nodes);
    nlohmann::json& n = *nodes[rng() % nodes.size()];
    const unsigned action = rng() % 5;
    if (action == 0 && n.is_object() && !n.empty()) {  // drop a key
        auto it = n.begin();
        std::advance(it, rng() % n.size());
        n.erase(it);
        return true;
    }
    if (action == 1 && n.is_array() && !n.empty()) {  // drop or duplicate an element
        const std::size_t i = rng() % n.size();
        if (rng() % 2) n.erase(n.begin() + static_cast<std::ptrdiff_t>(i));
        else n.push_back(n[i]);
        return true;
    }
    if (action == 2 && n.is_object() && !nodes.empty()) {  // a key of another object, with an odd value
        const nlohmann::json& donor = *nodes[rng() % nodes.size()];
        if (donor.is_object() && !donor.empty()) {
            auto it = donor.begin();
            std::advance(it, rng() % donor.size());
            n[it.key()] = otherValue(rng, it.value());
            return true;
        }
    }
    n = otherValue(rng, n);
    return true;
}

/// LLVMFuzzerCustomMutator's body: JSON-aware when the input parses, byte-wise otherwise.
inline size_t mutate(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::mt19937 rng(seed);
    if (rng() % 8 != 0) {
        nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
        if (!j.is_discarded() && mutateJson(j, rng)) {
            const std::string text = j.dump();
            if (text.size() <= maxSize) {
                std::memcpy(data, text.data(), text.size());
                return text.size();
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

}  // namespace cf::fuzz
