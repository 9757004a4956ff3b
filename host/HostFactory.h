#pragma once
// Choosing the host: by name from a flag, the environment or a script.
#include <memory>
#include <optional>
#include <string_view>

#include "host/DesktopHost.h"
#include "host/HostActivity.h"

namespace cf {

class Engine;

enum class HostKind { None, Desktop, Scripted };

/// The kind named "none", "desktop" or "scripted"; nothing for any other text.
std::optional<HostKind> parseHostKind(std::string_view name);
const char* hostKindName(HostKind kind);
/// The kind named by $CLASHFIELD_HOST when it is set, else `fallback`; a value that names
/// no kind is logged and `fallback` is used.
HostKind hostKindFromEnvironment(HostKind fallback);
/// A new host of `kind` answering in `engine` (`desktop` is used by the desktop kind only).
std::shared_ptr<HostActivity> makeHost(HostKind kind, Engine& engine, const DesktopHostSettings& desktop = {});

}  // namespace cf
