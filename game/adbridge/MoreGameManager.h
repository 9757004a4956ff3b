#pragma once
// The more-games button: asks the host whether to stay visible each time it is
// shown ("SetMoreGame"; the answer setMoreGame("-1") hides it) and forwards a
// press to the host ("MoreGame").
#include "game/adbridge/HostButtonWidget.h"

namespace cf {

class MoreGameManager : public HostButtonWidget {
    CF_COMPONENT(MoreGameManager)
public:
    MoreGameManager();

    /// The host call "SetMoreGame" with these three strings, in this order.
    void SetMoreGame(const std::string& MoreGameManagerName, const std::string& SetMethod, const std::string& testValue) {
        sendRequest(MoreGameManagerName, SetMethod, testValue);
    }
    /// The host call "MoreGame"; a press on the button makes it.
    void MoreGame() { forwardPress(); }
    /// The host's answer: "-1" logs "隐藏" + the object's name and hides it; nothing else changes.
    void setMoreGame(const std::string& value) { takeAnswer(value); }
    /// Set-up when put on an object: names it "Pirl_MoreGameManager", its label "更多精彩".
    void Reset() { setUp(); }

    static void registerType();
};

}  // namespace cf
