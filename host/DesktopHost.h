#pragma once
// The host of a player on a computer: a simulated advertiser, so that what a
// phone player earns by watching a video can be earned here too. A rewarded
// video shows a full-screen panel with a countdown and then answers; the
// interstitial moments show a short panel (or nothing), while the per-click
// requests (tap anywhere, game operation) are only logged, since a panel after
// every click would stand between a player at a computer and every control;
// the widget set-up requests answer from the settings, and the more-games and
// privacy-policy presses open their pages in the browser. Every call is logged.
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
    /// Show a panel at the interstitial moments (start of play, pause, end...). Off unless the
    /// settings ask ("interstitial": "panel"): on a computer they are only logged, so no
    /// countdown stands between a player and the next control.
    bool interstitialPanel = false;
    /// Real seconds an interstitial panel shows. [Limit: >= 0]
    double interstitialSeconds = 1.5;
    /// Answer to "SetEmail": the local part of the customer-service address, or "-1" to hide the label.
    std::string emailAnswer = "service";
    /// Answer to "SetMoreGame": anything but "-1" keeps the more-games button.
    std::string moreGameAnswer = "1";
    /// Answer to "SetPolicy": anything but "-1" keeps the privacy-policy button.
    std::string policyAnswer = "1";
    /// The page "MoreGame" opens in the browser.
    std::string moreGamePage = "https://clashfield.example.com/games.html";
    /// The page "Policy" opens in the browser.
    std::string policyPage = "https://clashfield.example.com/x2/yw.html";
    /// Sorting order of the panel's canvas, above every canvas of the game.
    int sortingOrder = 30000;

    /// Reads settings from a JSON object with any of the keys videoSeconds, interstitial
    /// ("panel" or "none"), interstitialSeconds, email, moreGame, policy, moreGamePage,
    /// policyPage, sortingOrder.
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
    /// How "MoreGame" and "Policy" open their pages (the game's safe browser opener); without
    /// one the pages are only logged. The opener checks the address itself.
    void setPageOpener(std::function<void(const std::string& url)> open) { m_openPage = std::move(open); }
    const DesktopHostSettings& settings() const { return m_settings; }
    /// The panel, once the first advertisement built it; null before.
    DesktopAdPanel* panel() const;

private:
    DesktopAdPanel& ensurePanel();

    Engine& m_engine;
    DesktopHostSettings m_settings;
    Ref<DesktopAdPanel> m_panel;
    std::function<void()> m_onExit;
    std::function<void(const std::string&)> m_openPage;
};

}  // namespace cf
