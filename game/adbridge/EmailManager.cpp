/*
 * Keeps a customer-service address label in step with the host. Enabling the component sends a
 * request carrying the object's own name and the answer method, and the answer later arrives in
 * setEmail, which hides the label, rewrites it or leaves it alone. Set-up and answers share one
 * cached reference to the text.
 */
#include "game/adbridge/EmailManager.h"

#include <cctype>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/adbridge/HostWidget.h"

namespace cf {

void EmailManager::registerType() {
    ComponentRegistry::global()
        .add<EmailManager>()
        .op("setEmail", &EmailManager::setEmail)
        .op("Reset", &EmailManager::Reset);
}

void EmailManager::describe(Fields& f) {
    f("TestValue", TestValue);
    f("customerServiceDomain", customerServiceDomain);
    f("EmailNum", EmailNum);
}

void EmailManager::onEnable() {
    // The name is read at each enable, so a renamed object still tells the host where to send its
    // answer.
    SetEmail(gameObject().name(), "setEmail", TestValue);
    if (auto* button = gameObject().getComponent<Button>()) button->setEnabled(false);
}

void EmailManager::SetEmail(const std::string& EmailManagerName, const std::string& SetMethod,
                            const std::string& testValue) {
    // This request's failure line has the empty parentheses, unlike the other widgets'.
    hostwidget::request(*this, "SetEmail", EmailManagerName, SetMethod, testValue, "接口：SetEmail()没有实现");
}

// The limit of 64 counts bytes, and bytes outside the listed ASCII signs are refused unless
// isalnum accepts them. The loop reads unsigned char because isalnum is undefined for negative
// values.
bool EmailManager::isLocalPart(const std::string& value) {
    if (value.empty() || value.size() > 64) return false;
    for (unsigned char c : value) {
        if (std::isalnum(c)) continue;
        // strchr also finds the terminating zero, so a zero byte is refused first.
        if (c == 0 || !std::strchr(".!#$%&'*+/=?^_`{|}~-", c)) return false;
    }
    return true;
}

// Looks the text up on first use and caches it; while none is found, the next call searches again.
Text* EmailManager::label() {
    if (!EmailNum) EmailNum = gameObject().getComponentInChildren<Text>(true);
    return EmailNum.get();
}

void EmailManager::setEmail(const std::string& value) {
    // The hide check has to come first: "-1" consists of characters isLocalPart accepts, so it
    // would otherwise be shown as an address.
    if (hostwidget::hideOnAnswer(*this, value)) return;
    if (!isLocalPart(value)) {
        hostwidget::logUnknownAnswer(*this, "setEmail", value, "the label keeps its text");
        return;
    }
    if (Text* text = label()) text->text = kPrefix + value + customerServiceDomain;
    else Log::once("EmailManager.label." + gameObject().name(),
                   "EmailManager on '" + gameObject().name() + "': no text label to show the address on");
}

void EmailManager::Reset() {
    hostwidget::nameOnSetUp(*this, "邮箱检测器已就绪", "Pirl_EmailManager", "邮箱管理器名字已重置");
    if (auto* rect = gameObject().getComponent<RectTransform>()) {
        // Both edges get an inset of 5 and a size of 0, so the rectangle has no area and the text
        // relies on the overflow modes set below to be visible.
        rect->setInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5.f, 0.f);
        rect->setInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5.f, 0.f);
    }
    // A label that is already assigned or cached keeps its text and style; the styling below
    // applies to a newly found one.
    if (EmailNum) return;
    Text* text = gameObject().getComponentInChildren<Text>(true);
    if (!text) return;
    EmailNum = text;
    text->color = Color{0.5f, 0.5f, 0.5f, 1.f};
    text->text = kPrefix + TestValue + customerServiceDomain;
    text->bold = true;
    text->alignment = TextAnchor::UpperLeft;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->verticalOverflow = VerticalWrapMode::Overflow;
    text->fontSize = 20;
    // An outline that is already on keeps its own colour and distance.
    if (!text->outline) {
        text->outline = true;
        text->outlineColor = Color{1.f, 1.f, 1.f, 1.f};
        text->outlineDistance = 2.f;
    }
}

}  // namespace cf
