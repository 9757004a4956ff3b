#pragma once
// What the host-configured widgets (EmailManager, MoreGameManager,
// PolicyManager) share: the configuration request, the "-1" answer that hides
// a widget, and log lines that quote a host's answer safely.
#include <string>
#include <string_view>

namespace cf {

class Component;

namespace hostwidget {

/// The host's answer that hides a widget.
inline constexpr std::string_view kHide = "-1";

/// Asks the host of the widget's engine with `method` (object name, answer method, value); a
/// failure logs `failureLine`.
void request(Component& widget, const std::string& method, const std::string& objectName,
             const std::string& answerMethod, const std::string& value, const std::string& failureLine);
/// The host call `method` without arguments on the widget's engine; a failure logs
/// "接口：<method>()没有实现".
void forward(Component& widget, const std::string& method);

/// Set-up's first steps: logs `readyLine`; when the object is not yet named `objectName`,
/// renames it and logs `renamedLine`.
void nameOnSetUp(Component& widget, const char* readyLine, const char* objectName, const char* renamedLine);
/// When `value` is exactly "-1": logs "隐藏" + the object's name, hides the object, true.
bool hideOnAnswer(Component& widget, const std::string& value);
/// `value` as it may appear in a log line: control bytes as \xNN, cut after 40 bytes.
std::string quoted(std::string_view value);
/// Logs that the host's answer `value` to `method` means nothing to the widget, and what it keeps.
void logUnknownAnswer(Component& widget, const std::string& method, const std::string& value, std::string_view kept);

}  // namespace hostwidget
}  // namespace cf
