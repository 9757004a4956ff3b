#pragma once
// A lock badge on the sandbox entry: before its first frame it shows its own
// object while the sandbox is locked ("unlock" holds 10) and hides it
// otherwise. It does not refresh later.
#include "engine/scene/Component.h"

namespace cf {

class moshisuo : public Component {
    CF_COMPONENT(moshisuo)
public:
    void start() override;
};

}  // namespace cf
