/*
 * Supplies the shared host button with the privacy policy's call names, object name, log texts and
 * label.
 */
#include "game/adbridge/PolicyManager.h"

#include "engine/scene/ComponentRegistry.h"

namespace cf {

PolicyManager::PolicyManager()
    : HostButtonWidget({"SetPolicy", "setPolicy", "Policy", "隐私政策检测器已就绪", "Pirl_PolicyManager",
                        "隐私政策管理器名字已重置", "隐私政策按钮文案已重置为“隐私政策”", "隐私政策"}) {}

void PolicyManager::registerType() {
    // The answer setPolicy and the request SetPolicy differ only in the case of one letter.
    ComponentRegistry::global()
        .add<PolicyManager>()
        .op("setPolicy", &PolicyManager::setPolicy)
        .op("Policy", &PolicyManager::Policy)
        .op("Reset", &PolicyManager::Reset);
}

}  // namespace cf
