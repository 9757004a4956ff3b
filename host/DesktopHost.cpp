/*
 * Answers the game's calls by method name and number of strings. Calls without strings show an
 * interstitial, leave the game, open a page or are just logged; calls with three strings ask for
 * an answer to a scene object. A rewarded video answers when its countdown ends and the widget
 * requests at once, both through postHostAnswer(), which queues the message. The settings parser
 * changes its output only when the whole text is accepted.
 */
#include "host/DesktopHost.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "host/DesktopAdPanel.h"
#include "host/HostAnswer.h"

namespace cf {

namespace {

// The host methods without arguments that stand for an advertisement between screens.
constexpr std::array<std::string_view, 13> kInterstitials{
    "ShowADOnStart",   "ShowADOnSetting", "ShowADOnFinish", "ShowADOnPause", "ShowADOnBack",
    "ShowTestNative",  "ShowTestChaPing", "ShowTestTable",  "ShowOPPO",      "ShowVIVO",
    "ShowOV",          "Show233",         "ShowSanXing"};
// The advertisements asked for on a click (a control named nowhere, a game operation).
constexpr std::array<std::string_view, 2> kPerClick{"ShowADOnAnyWhere", "ShowADOnPlay"};

template <size_t N>
bool isOneOf(const std::array<std::string_view, N>& names, std::string_view m) {
    for (auto n : names)
        if (n == m) return true;
    return false;
}

// A missing key is accepted and leaves `out` as it was. The type is tested first because
// get<double>() throws on a string, for example. Both 0 and 600 pass.
bool readSeconds(const nlohmann::json& j, const char* key, double& out, std::string& error) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0 || v.get<double>() > 600.0) {
        error = std::string(key) + ": expected seconds from 0 to 600";
        return false;
    }
    out = v.get<double>();
    return true;
}

bool readText(const nlohmann::json& j, const char* key, std::string& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
        error = std::string(key) + ": expected a string";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

}  // namespace

bool DesktopHostSettings::parse(const std::string& text, DesktopHostSettings& out, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "expected a JSON object";
        return false;
    }
    // Works on a copy of the caller's settings: absent keys keep their current values, and a bad
    // value further on leaves `out` untouched.
    DesktopHostSettings s = out;
    // The chain stops at the first bad value, so `error` names that key.
    if (!readSeconds(j, "videoSeconds", s.videoSeconds, error) ||
        !readSeconds(j, "interstitialSeconds", s.interstitialSeconds, error) ||
        !readText(j, "email", s.emailAnswer, error) || !readText(j, "moreGame", s.moreGameAnswer, error) ||
        !readText(j, "policy", s.policyAnswer, error) || !readText(j, "moreGamePage", s.moreGamePage, error) ||
        !readText(j, "policyPage", s.policyPage, error))
        return false;
    if (j.contains("interstitial")) {
        const auto& v = j["interstitial"];
        if (!v.is_string() || (v != "panel" && v != "none")) {
            error = "interstitial: expected \"panel\" or \"none\"";
            return false;
        }
        s.interstitialPanel = v == "panel";
    }
    if (j.contains("sortingOrder")) {
        // Large unsigned values are ruled out first: 18446744073709551615 read as a signed 64-bit
        // number would become -1 and pass the range test. A fraction such as 2.5 already fails the
        // integer test.
        const auto& order = j["sortingOrder"];
        // Read wide: 2^32 + 5 must not pass as 5.
        if (!order.is_number_integer() || (order.is_number_unsigned() && order.get<std::uint64_t>() > INT32_MAX) ||
            order.get<std::int64_t>() < INT32_MIN || order.get<std::int64_t>() > INT32_MAX) {
            error = "sortingOrder: expected an integer";
            return false;
        }
        s.sortingOrder = j["sortingOrder"].get<int>();
    }
    out = s;
    return true;
}

DesktopHost::DesktopHost(Engine& engine, DesktopHostSettings settings) : m_engine(engine), m_settings(std::move(settings)) {}

DesktopHost::~DesktopHost() {
    // A live panel means its engine is still there.
    if (DesktopAdPanel* p = m_panel.get()) m_engine.destroy(p->gameObject());
}

DesktopAdPanel* DesktopHost::panel() const { return m_panel.get(); }

DesktopAdPanel& DesktopHost::ensurePanel() {
    // Also builds a new panel if the earlier one has been destroyed, since the reference is then
    // empty.
    if (!m_panel) m_panel = DesktopAdPanel::build(m_engine, m_settings.sortingOrder);
    return *m_panel;
}

bool DesktopHost::call(const std::string& method, const std::vector<std::string>& args) {
    Log::info("desktop host: " + describeHostCall(method, args));
    if (args.empty()) {
        if (isOneOf(kPerClick, method)) return true;  // logged above
        if (isOneOf(kInterstitials, method)) {
            // With panels switched off the call still counts as handled, so the caller does not
            // take the method for an unknown one.
            if (!m_settings.interstitialPanel) return true;
            DesktopAdPanel& panel = ensurePanel();
            // A rewarded video that is running is not cut short by an interstitial.
            if (!panel.showingRewarded()) panel.show("Advertisement", m_settings.interstitialSeconds, false, nullptr);
            return true;
        }
        if (method == "OstraExit") {
            if (m_onExit) m_onExit();
            else Log::info("desktop host: the game asked to be left");
            return true;
        }
        if (method == "MoreGame" || method == "Policy") {
            const std::string& page = method == "MoreGame" ? m_settings.moreGamePage : m_settings.policyPage;
            if (m_openPage) m_openPage(page);
            else Log::info("desktop host: no browser opener is connected; " + method + " opens nothing");
            return true;
        }
        // Also reached by a method that is known only with three strings, such as ShowVideo called
        // with none.
        return false;
    }
    if (args.size() != 3) return false;
    if (method == "ShowVideo") {
        // The callback usually runs after this call has returned, so it holds its own copies of
        // the strings. It captures the engine and not the host, so it does not depend on the
        // host's lifetime.
        Engine* engine = &m_engine;
        ensurePanel().show("Rewarded video", m_settings.videoSeconds, true,
                           [engine, object = args[0], answer = args[1], value = args[2]] {
                               postHostAnswer(*engine, object, answer, value);
                           });
        return true;
    }
    // The first two strings name the object and the method to answer; the value sent comes from
    // the settings, not from args[2].
    const std::string* setting = method == "SetEmail"      ? &m_settings.emailAnswer
                                 : method == "SetMoreGame" ? &m_settings.moreGameAnswer
                                 : method == "SetPolicy"   ? &m_settings.policyAnswer
                                                           : nullptr;
    if (!setting) return false;
    postHostAnswer(m_engine, args[0], args[1], *setting);
    return true;
}

}  // namespace cf
