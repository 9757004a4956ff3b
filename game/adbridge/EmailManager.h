#pragma once
// The customer-service e-mail label: each time it is shown it asks the host
// for the address ("SetEmail"); the answer setEmail(local part) makes the label
// read "客服邮箱：" + local part + the game's customer-service domain, and
// setEmail("-1") hides it. The label does not react to presses.
#include <string>

#include "engine/scene/GameObject.h"

namespace cf {

class Text;

class EmailManager : public Component {
    CF_COMPONENT(EmailManager)
public:
    /// The label's text before the address.
    static constexpr const char* kPrefix = "客服邮箱：";

    /// The value sent with the request, and shown on the label at set-up.
    std::string TestValue = "1234567890";
    /// The at sign and the mail domain of the customer-service address, a setting of the game.
    std::string customerServiceDomain = "@clashfield.example.com";

    void describe(Fields& f) override;
    /// Sends "SetEmail" and switches a button on the object off.
    void onEnable() override;

    /// The host call "SetEmail" with these three strings, in this order.
    void SetEmail(const std::string& EmailManagerName, const std::string& SetMethod, const std::string& testValue);
    /// The host's answer: "-1" hides the label; a local part of an address shows it; anything
    /// else is logged and the label keeps its text.
    void setEmail(const std::string& value);
    /// Set-up when put on an object: names it "Pirl_EmailManager", places it at the parent's
    /// top left and styles its label.
    void Reset();

    /// The label showing the address (the first text on the object or its children).
    Text* label();
    /// True for text that can be the local part of an address (letters, digits, . _ % + -
    /// and the other characters mail allows there; 1 to 64 of them).
    static bool isLocalPart(const std::string& value);

    static void registerType();

private:
    Ref<Text> EmailNum;
};

}  // namespace cf
