#pragma once
// The privacy-policy button: asks the host whether to stay visible each time it
// is shown ("SetPolicy"; the answer setPolicy("-1") hides it) and forwards a
// press to the host ("Policy").
#include "game/adbridge/HostButtonWidget.h"

namespace cf {

class PolicyManager : public HostButtonWidget {
    CF_COMPONENT(PolicyManager)
public:
    PolicyManager();

    /// The host call "SetPolicy" with these three strings, in this order.
    void SetPolicy(const std::string& PolicyManagerName, const std::string& SetMethod, const std::string& testValue) {
        sendRequest(PolicyManagerName, SetMethod, testValue);
    }
    /// The host call "Policy"; a press on the button makes it.
    void Policy() { forwardPress(); }
    /// The host's answer: "-1" logs "隐藏" + the object's name and hides it; nothing else changes.
    void setPolicy(const std::string& value) { takeAnswer(value); }
    /// Set-up when put on an object: names it "Pirl_PolicyManager", its label "隐私政策".
    void Reset() { setUp(); }

    static void registerType();
};

}  // namespace cf
