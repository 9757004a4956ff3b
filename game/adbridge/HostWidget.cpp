/*
 * Gives host-configured widgets their common steps as free functions: send a request, forward a
 * press, name the object, and handle the answer. The functions keep no state of their own; they
 * reach the engine and object through the widget passed in. A failed host call ends in a log line,
 * and the caller carries on.
 */
#include "game/adbridge/HostWidget.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/adbridge/AdBridge.h"

namespace cf::hostwidget {

void request(Component& widget, const std::string& method, const std::string& objectName,
             const std::string& answerMethod, const std::string& value, const std::string& failureLine) {
    // The host receives the arguments by position: object name, answer method, value.
    if (!AdBridge::callHost(widget.engine(), method, {objectName, answerMethod, value})) Log::info(failureLine);
}

void forward(Component& widget, const std::string& method) {
    if (!AdBridge::callHost(widget.engine(), method, {})) Log::info("接口：" + method + "()没有实现");
}

void nameOnSetUp(Component& widget, const char* readyLine, const char* objectName, const char* renamedLine) {
    Log::info(readyLine);
    if (widget.gameObject().name() == objectName) return;
    widget.gameObject().setName(objectName);
    Log::info(renamedLine);
}

bool hideOnAnswer(Component& widget, const std::string& value) {
    if (value != kHide) return false;
    // Logged before the object is switched off, so the line precedes anything its deactivation
    // triggers.
    Log::info("隐藏" + widget.gameObject().name());
    widget.gameObject().setActive(false);
    return true;
}

// Quotes and backslashes are escaped as well, so the value cannot end its own quotation: a"b
// becomes "a\x22b".
std::string quoted(std::string_view value) {
    constexpr size_t kLongest = 40;
    std::string out = "\"";
    // The limit counts input bytes, not output: 40 control bytes grow to 160 characters.
    for (size_t i = 0; i < value.size() && i < kLongest; ++i) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not taken for negative
        // control values and pass unchanged.
        const auto c = static_cast<unsigned char>(value[i]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += value.size() > kLongest ? "\"..." : "\"";
    return out;
}

void logUnknownAnswer(Component& widget, const std::string& method, const std::string& value, std::string_view kept) {
    Log::info(std::string(widget.typeName()) + " on '" + widget.gameObject().name() + "': the host's answer " +
              quoted(value) + " to " + method + " is neither a known value nor \"-1\"; " + std::string(kept));
}

}  // namespace cf::hostwidget
