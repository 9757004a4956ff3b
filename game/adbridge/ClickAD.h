#pragma once
// A control that asks the host for an ad on every n-th press: presses are
// counted on the pointer going down, and the press after `弹出广告的点击次数`
// quiet ones asks for the host method named after `_adtype`. The count lives
// in the component only (a reloaded scene starts again at 0).
#include <cstdint>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "game/adbridge/PressSubscription.h"

namespace cf {

/// The host method a due press asks for is the value's name, spelled exactly.
enum class ADClass : std::int32_t {
    ShowTestNative = 0,
    ShowTestTable = 1,
    ShowADOnPlay = 2,
    ShowADOnAnyWhere = 3,
    ShowOPPO = 4,
    ShowVIVO = 5,
    ShowOV = 6,
};

/// The host method of `type` ("ShowTestTable" and "ShowOV" go to the host under these names).
std::string_view adClassName(ADClass type);

class ClickAD : public Component {
    CF_COMPONENT(ClickAD)
public:
    ADClass _adtype = ADClass::ShowADOnAnyWhere;
    /// Presses that pass without an ad before one that shows one. [Limit: <= 0 asks on every press]
    int 弹出广告的点击次数 = 0;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// Counts one press; the press after the threshold resets the count and runs ShowAD.
    void press();
    /// The host call for `_adtype` without arguments; a failure is caught and not logged.
    void ShowAD();
    /// Presses counted since the last ad.
    int clickTime() const { return ClickTime; }

    static void registerType();

private:
    int ClickTime = 0;
    PressSubscription m_press;
};

}  // namespace cf
