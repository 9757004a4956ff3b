/*
 * Holds the non-template parts of the component type table: the shared instance, a sorted name
 * listing and integer parsing.
 */
#include "engine/scene/ComponentRegistry.h"

#include <charconv>

namespace cf {

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry r;
    return r;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::shared_lock lock(m_mutex);
    std::vector<std::string> out;
    for (auto& [n, t] : m_byName) out.push_back(n);
    return out;
}

int ComponentType::parseIntArg(std::string_view a) {
    // Stays 0 when no number is found or it overflows; 12ab gives 12.
    int v = 0;
    while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
    std::from_chars(a.data(), a.data() + a.size(), v);
    return v;
}

}  // namespace cf
