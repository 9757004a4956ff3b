/*
 * Supplies the more-games strings to HostButtonWidget and registers the operations that can be
 * called by name.
 */
#include "game/adbridge/MoreGameManager.h"

#include "engine/scene/ComponentRegistry.h"

namespace cf {

// Names is filled by position, so the strings must keep its field order; the second one must equal
// the operation name registered for the answer.
MoreGameManager::MoreGameManager()
    : HostButtonWidget({"SetMoreGame", "setMoreGame", "MoreGame", "更多精彩检测器已就绪", "Pirl_MoreGameManager",
                        "更多精彩管理器名字已重置", "更多精彩按钮文案已重置为“更多精彩”", "更多精彩"}) {}

void MoreGameManager::registerType() {
    ComponentRegistry::global()
        .add<MoreGameManager>()
        .op("setMoreGame", &MoreGameManager::setMoreGame)
        .op("MoreGame", &MoreGameManager::MoreGame)
        .op("Reset", &MoreGameManager::Reset);
}

}  // namespace cf
