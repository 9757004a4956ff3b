/*
 * Turns a host name into a kind and a kind into a host object; the environment lookup goes through
 * the same parser, and makeHost ends in a NoHost rather than a null pointer.
 */
#include "host/HostFactory.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "host/NoHost.h"
#include "host/ScriptedHost.h"

namespace cf {

// Matching is exact and case-sensitive, so "Desktop" gives nullopt.
std::optional<HostKind> parseHostKind(std::string_view name) {
    if (name == "none") return HostKind::None;
    if (name == "desktop") return HostKind::Desktop;
    if (name == "scripted") return HostKind::Scripted;
    return std::nullopt;
}

const char* hostKindName(HostKind kind) {
    switch (kind) {
        case HostKind::None: return "none";
        case HostKind::Desktop: return "desktop";
        case HostKind::Scripted: return "scripted";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; makeHost likewise
    // treats it as None.
    return "none";
}

HostKind hostKindFromEnvironment(HostKind fallback) {
    const char* value = std::getenv("CLASHFIELD_HOST");
    // A variable set to nothing counts as unset and is not logged.
    if (!value || !*value) return fallback;
    if (auto kind = parseHostKind(value)) return *kind;
    Log::info(std::string("CLASHFIELD_HOST=") + value + " names no host (none, desktop, scripted); using " +
              hostKindName(fallback));
    return fallback;
}

std::shared_ptr<HostActivity> makeHost(HostKind kind, Engine& engine, const DesktopHostSettings& desktop) {
    switch (kind) {
        case HostKind::Desktop: return std::make_shared<DesktopHost>(engine, desktop);
        case HostKind::Scripted: return std::make_shared<ScriptedHost>(engine);
        case HostKind::None: break;
    }
    return std::make_shared<NoHost>();
}

}  // namespace cf
