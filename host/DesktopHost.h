#pragma once
// The host of a player on a computer: a simulated advertiser, so that what a
// phone player earns by watching a video can be earned here too. A rewarded
// video shows a full-screen panel with a countdown and then answers; the
// interstitial moments show a short panel (or nothing); the widget set-up
// requests answer from the settings. Every call is logged.
#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "host/HostActivity.h"

namespace cf {

class DesktopAdPanel;
class Engine;

struct DesktopHostSettings {
    /// Real seconds a rewarded video runs before the reward is answered. [Limit: >= 0]
    double videoSeconds = 3.0;
    /// Show a panel at the interstitial moments (start of play, tap anywhere, pause, end...).
    bool interstitialPanel = true;
    /// Real seconds an interstitial panel shows. [Limit: >= 0]
    double interstitialSeconds = 1.5;
    /// Answer to "SetEmail": the local part of the customer-service address, or "-1" to hide the label.
    std::string emailAnswer = "service";
    /// Answer to "SetMoreGame": "-1" hides the more-games button (there is no catalogue on a computer).
    std::string moreGameAnswer = "-1";
    /// Answer to "SetPolicy": anything but "-1" keeps the privacy-policy button.
    std::string policyAnswer = "1";
    /// Sorting order of the panel's canvas, above every canvas of the game.
    int sortingOrder = 30000;

    /// Reads settings from a JSON object with any of the keys videoSeconds, interstitial
    /// ("panel" or "none"), interstitialSeconds, email, moreGame, policy, sortingOrder.
    /// False, with `error` naming the key, on malformed text or a bad value (`out` unchanged).
    static bool parse(const std::string& json, DesktopHostSettings& out, std::string& error);
};

class DesktopHost : public HostActivity {
public:
    /// Shows its panel in `engine` and answers there; the engine must outlive the host's use.
    DesktopHost(Engine& engine, DesktopHostSettings settings = {});
    ~DesktopHost() override;

    bool call(const std::string& method, const std::vector<std::string>& args) override;
    const char* kind() const override { return "desktop"; }

    /// What "OstraExit" does (the game is being left); by default it only logs.
    void setExitHandler(std::function<void()> onExit) { m_onExit = std::move(onExit); }
    const DesktopHostSettings& settings() const { return m_settings; }
    /// The panel, once the first advertisement built it; null before.
    DesktopAdPanel* panel() const;

private:
    DesktopAdPanel& ensurePanel();

    Engine& m_engine;
    DesktopHostSettings m_settings;
    Ref<DesktopAdPanel> m_panel;
    std::function<void()> m_onExit;
};

}  // namespace cf
