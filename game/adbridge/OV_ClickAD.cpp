/*
 * Calls a host method chosen by the caller and, unlike ClickAD::ShowAD, logs a failure.
 */
#include "game/adbridge/OV_ClickAD.h"

#include "engine/core/Log.h"
#include "game/adbridge/AdBridge.h"

namespace cf {

void OV_ClickAD::ShowAD(Engine& engine, const std::string& ADName) {
    if (!AdBridge::callHost(engine, ADName, {})) Log::info("接口：" + ADName + "没有实现。");
}

}  // namespace cf
