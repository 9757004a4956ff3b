#pragma once
// The desktop's clipboard through SDL (needs SDL's video subsystem, which the window starts).
#include "engine/core/Clipboard.h"

namespace cf {

class SdlClipboard : public Clipboard {
public:
    std::string text() override;
    bool setText(const std::string& text) override;
};

}  // namespace cf
