#include "game/adbridge/AdBridge.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/adbridge/AdBridgeComponents.h"
#include "game/adbridge/BridgeAdLayer.h"
#include "game/adbridge/BridgeFrontendAds.h"
#include "game/frontend/UrlOpener.h"
#include "host/DesktopHost.h"
#include "host/HostActivity.h"

namespace cf {

namespace {

// The desktop host opens the more-games and policy pages through the same opener as the
// first-run screen's policy link: only web addresses, never through a shell. The host lives
// in its engine's bridge, so the engine outlives the opener.
void connectPageOpener(Engine& engine, HostActivity* host) {
    auto* desktop = dynamic_cast<DesktopHost*>(host);
    if (!desktop) return;
    desktop->setPageOpener([engine = &engine](const std::string& url) {
        if (!UrlOpener::isWebAddress(url)) {
            // The address itself is not echoed: it may hold control characters.
            Log::info("desktop host: the page address is not an http or https address; not opened");
            return;
        }
        Log::info("desktop host: opening " + url);
        UrlOpener::of(*engine).open(url);
    });
}
}  // namespace

AdBridge& AdBridge::install(Engine& engine, std::shared_ptr<HostActivity> host) {
    // The host's answers need the operations registered. The type table is shared by every
    // engine of the process and engines may be set up on several threads: it is written once.
    static std::once_flag registered;
    std::call_once(registered, registerAdBridgeComponents);
    connectPageOpener(engine, host.get());
    if (AdBridge* existing = engine.system<AdBridge>()) {
        existing->setHost(std::move(host));
        return *existing;
    }
    return engine.addSystem(std::make_unique<AdBridge>(engine, std::move(host)));
}

AdBridge& AdBridge::installChosenHost(Engine& engine, HostKind fallback,
                                      const std::optional<std::string>& desktopSettings) {
    const HostKind kind = hostKindFromEnvironment(fallback);
    DesktopHostSettings settings;
    if (kind == HostKind::Desktop && desktopSettings) {
        std::string error;
        if (!DesktopHostSettings::parse(*desktopSettings, settings, error))
            Log::info("desktop host settings: " + error + "; using the defaults");
    }
    Log::info(std::string("host: ") + hostKindName(kind));
    return install(engine, makeHost(kind, engine, settings));
}

AdBridge* AdBridge::of(const Engine& engine) { return engine.system<AdBridge>(); }

AdBridge::AdBridge(Engine& engine, std::shared_ptr<HostActivity> host) : m_engine(engine), m_host(std::move(host)) {
    AdLayer::install(engine, std::make_shared<BridgeAdLayer>(engine));
    FrontendAds::install(engine, std::make_shared<BridgeFrontendAds>(engine));
}

// The layers installed above, the pending reward and every other piece of the engine's ad
// state are the engine's own systems: they go with it, and no other engine ever saw them.
AdBridge::~AdBridge() = default;

bool AdBridge::callHost(Engine& engine, const std::string& method, const std::vector<std::string>& args) {
    AdBridge* bridge = engine.system<AdBridge>();
    if (!bridge || !bridge->m_host) return false;
    try {
        return bridge->m_host->call(method, args);
    } catch (...) {
        return false;
    }
}

}  // namespace cf
