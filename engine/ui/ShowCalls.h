#pragma once
// Makes the content's calls each time its object is shown (becomes active),
// so a scene can start something when a panel or a control appears: the
// battle's controls, for one, turn the camera to the battle view as they
// come up. Fields onShowTargets/onShowCalls/onShowArgs, as PersistentCalls.
#include "engine/scene/Component.h"
#include "engine/ui/PersistentCalls.h"

namespace cf {

class ShowCalls : public Component {
    CF_COMPONENT(ShowCalls)
public:
    PersistentCalls persistentCalls;

    void describe(Fields& f) override;
    void onEnable() override;
};

}  // namespace cf
