#pragma once
// Connects one engine's ad layer to a host. PirlADManager's operations on that
// engine reach the host through it, and once it is installed the engine's
// battle notifications and front-end requests go to PirlADManager. An engine
// without a bridge fails every host call, as with no host. Each engine has its
// own bridge and host; the connection ends with its engine (the bridge is one
// of the engine's systems).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "host/HostFactory.h"

namespace cf {

class Engine;
class HostActivity;

class AdBridge : public EngineSystem {
public:
    /// Connects `engine` to `host` (null: no host) and installs the battle's ad notifications and
    /// the front end's ad requests.
    /// A second install on the same engine only replaces the host. Call it outside the frame.
    static AdBridge& install(Engine& engine, std::shared_ptr<HostActivity> host);
    /// Installs the host named by $CLASHFIELD_HOST, else `fallback` (the executable's default:
    /// none for clashfield-sim, desktop for the game). `desktopSettings` is the JSON text of the
    /// desktop host's settings, if any; a malformed text is logged and the defaults are used.
    static AdBridge& installChosenHost(Engine& engine, HostKind fallback,
                                       const std::optional<std::string>& desktopSettings = std::nullopt);
    /// The bridge of `engine`, or null when none is connected.
    static AdBridge* of(const Engine& engine);

    AdBridge(Engine& engine, std::shared_ptr<HostActivity> host);
    ~AdBridge() override;

    Engine& engine() const { return m_engine; }
    /// The host in force, or null.
    HostActivity* host() const { return m_host.get(); }
    void setHost(std::shared_ptr<HostActivity> host) { m_host = std::move(host); }

    /// Calls host method `method` with `args` through the host connected to `engine`. False when
    /// no host is connected or the call failed in any way (a thrown error is caught here). Logs
    /// nothing: each caller writes its own failure line.
    static bool callHost(Engine& engine, const std::string& method, const std::vector<std::string>& args);

private:
    Engine& m_engine;
    std::shared_ptr<HostActivity> m_host;
};

}  // namespace cf
