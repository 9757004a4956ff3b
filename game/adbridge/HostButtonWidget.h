#pragma once
// The shape the more-games and privacy-policy buttons share: each time it is
// shown the button asks the host whether to stay visible (the answer "-1"
// hides it), and a press on it is forwarded to the host.
#include <string>

#include "engine/scene/GameObject.h"
#include "game/adbridge/PressSubscription.h"

namespace cf {

class HostButtonWidget : public Component {
public:
    /// The value sent with the configuration request.
    std::string TestValue = "1";

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

protected:
    struct Names {
        const char* request;      ///< host method of the configuration request ("SetMoreGame")
        const char* answer;       ///< the answer method on this object ("setMoreGame")
        const char* press;        ///< host method a press forwards ("MoreGame")
        const char* ready;        ///< set-up log line
        const char* objectName;   ///< the object's name after set-up
        const char* renamed;      ///< logged when set-up renames the object
        const char* labelReset;   ///< logged when set-up resets the label
        const char* label;        ///< the label's text after set-up
    };
    explicit HostButtonWidget(const Names& names) : m_names(names) {}

    /// The configuration request with these three strings.
    void sendRequest(const std::string& objectName, const std::string& method, const std::string& value);
    void forwardPress();
    /// "-1" hides the object; any other answer changes nothing.
    void takeAnswer(const std::string& value);
    void setUp();

private:
    Names m_names;
    PressSubscription m_press;
};

}  // namespace cf
