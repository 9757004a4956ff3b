#pragma once
// Connects the ad layer to the host for one engine. PirlADManager's static
// operations reach the host through it, rewarded videos create their reward
// manager in its engine, and once it is installed the battle's notifications
// and the front end's requests go to PirlADManager. Without a bridge every
// host call fails, as with no host.
// The connection ends with its engine (the bridge is one of the engine's systems).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "host/HostFactory.h"

namespace cf {

class AdLayer;
class Engine;
class FrontendAds;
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
    /// The bridge in force, or null when none is connected.
    static AdBridge* current();

    AdBridge(Engine& engine, std::shared_ptr<HostActivity> host);
    ~AdBridge() override;

    Engine& engine() const { return m_engine; }
    /// The host in force, or null.
    HostActivity* host() const { return m_host.get(); }
    void setHost(std::shared_ptr<HostActivity> host) { m_host = std::move(host); }

    /// Calls host method `method` with `args` through the connected host. False when no host is
    /// connected or the call failed in any way (a thrown error is caught here). Logs nothing:
    /// each caller writes its own failure line.
    static bool callHost(const std::string& method, const std::vector<std::string>& args);

private:
    Engine& m_engine;
    std::shared_ptr<HostActivity> m_host;
    std::shared_ptr<AdLayer> m_layer;
    std::shared_ptr<FrontendAds> m_frontend;
};

}  // namespace cf
