#include "game/screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/BilingualText.h"
#include "game/screens/EscapeKey.h"
#include "game/screens/PlacementFeedback.h"

namespace cf {

void registerScreenComponents() {
    auto& r = ComponentRegistry::global();
    r.add<BilingualText>();
    r.add<PlacementFeedback>();
    r.add<EscapeKey>().op("Escape", &EscapeKey::Escape);
}

}  // namespace cf
