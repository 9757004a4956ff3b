/*
 * Counts presses on a control and, once the count passes the threshold, asks the host for the ad
 * method chosen by the component's type field. The press subscription lives from onEnable to
 * onDisable, while the count carries on across both.
 */
#include "game/adbridge/ClickAD.h"


#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/adbridge/AdBridge.h"

namespace cf {

namespace {
// Indexed by the ADClass value, so the order must match the enum; describe uses the same table.
const std::vector<std::string_view> kADClassNames{"ShowTestNative", "ShowTestTable", "ShowADOnPlay", "ShowADOnAnyWhere",
                                                  "ShowOPPO",       "ShowVIVO",      "ShowOV"};
}  // namespace

// A negative value becomes a huge index in the cast, so it takes the fallback too.
std::string_view adClassName(ADClass type) {
    const auto i = static_cast<size_t>(type);
    return i < kADClassNames.size() ? kADClassNames[i] : std::string_view("ShowADOnAnyWhere");
}

void ClickAD::registerType() {
    ComponentRegistry::global().add<ClickAD>().op("ShowAD", &ClickAD::ShowAD).op("press", &ClickAD::press);
}

void ClickAD::describe(Fields& f) {
    f.enumeration("_adtype", _adtype, kADClassNames);
    f("弹出广告的点击次数", 弹出广告的点击次数);
}

void ClickAD::onEnable() {
    if (!m_press.attach(gameObject(), [this] { press(); }))
        Log::once("ClickAD.control." + gameObject().name(),
                  "ClickAD on '" + gameObject().name() + "': the object has no control to press");
}

void ClickAD::onDisable() { m_press.detach(); }

void ClickAD::press() {
    ++ClickTime;
    // With a threshold of 2, presses 1 and 2 just count; the third makes 3 > 2, resets to 0 and
    // shows the ad.
    if (ClickTime > 弹出广告的点击次数) {
        ClickTime = 0;
        ShowAD();
    }
}

void ClickAD::ShowAD() {
    // A failed call is dropped silently: these buttons must not flood the log.
    AdBridge::callHost(engine(), std::string(adClassName(_adtype)), {});
}

}  // namespace cf
