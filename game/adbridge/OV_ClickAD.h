#pragma once
// A sibling of ClickAD whose press does nothing; it carries a host call of its
// own for game code.
#include <string>

#include "engine/scene/GameObject.h"

namespace cf {

class OV_ClickAD : public Component {
    CF_COMPONENT(OV_ClickAD)
public:
    /// The host call `ADName` without arguments on `engine`; a failure logs "接口：<ADName>没有实现。".
    static void ShowAD(Engine& engine, const std::string& ADName);
};

}  // namespace cf
