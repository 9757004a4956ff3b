/*
 * Runs the shared life of a host-controlled button, with the host method names, log lines and
 * label text supplied by the derived class. Enabling asks the host about visibility and subscribes
 * to presses; a press goes straight to the host, and the answer comes back through takeAnswer.
 */
#include "game/adbridge/HostButtonWidget.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/adbridge/HostWidget.h"

namespace cf {

void HostButtonWidget::describe(Fields& f) { f("TestValue", TestValue); }

void HostButtonWidget::onEnable() {
    sendRequest(gameObject().name(), m_names.answer, TestValue);
    // Without a pressable control the button still sends its request and can be hidden; the
    // problem is logged once per type and object name.
    if (!m_press.attach(gameObject(), [this] { forwardPress(); }))
        Log::once(std::string(typeName()) + ".control." + gameObject().name(),
                  std::string(typeName()) + " on '" + gameObject().name() + "': the object has no control to press");
}

void HostButtonWidget::onDisable() { m_press.detach(); }

void HostButtonWidget::sendRequest(const std::string& objectName, const std::string& method, const std::string& value) {
    hostwidget::request(*this, m_names.request, objectName, method, value,
                        std::string("接口：") + m_names.request +
                            "(String GameObjectName,String Method,String CallbackValue)没有实现");
}

void HostButtonWidget::forwardPress() { hostwidget::forward(*this, m_names.press); }

void HostButtonWidget::takeAnswer(const std::string& value) {
    // Hiding is tested before the echo, so a TestValue of "-1" sent back by the host hides the
    // button.
    if (hostwidget::hideOnAnswer(*this, value)) return;
    // The host echoes the request's value (or says "1") to keep the button.
    if (value != TestValue && value != "1")
        hostwidget::logUnknownAnswer(*this, m_names.answer, value, "the button stays visible");
}

void HostButtonWidget::setUp() {
    hostwidget::nameOnSetUp(*this, m_names.ready, m_names.objectName, m_names.renamed);
    if (Text* label = gameObject().getComponentInChildren<Text>(true)) {
        Log::info(m_names.labelReset);
        label->text = m_names.label;
    }
}

}  // namespace cf
