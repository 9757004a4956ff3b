#include "game/screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/BattleRecorder.h"
#include "game/screens/BattleReportView.h"
#include "game/screens/BilingualText.h"
#include "game/screens/EscapeKey.h"
#include "game/screens/GamepadControl.h"
#include "game/screens/MissionSubtitle.h"
#include "game/screens/OddsPanel.h"
#include "game/screens/PlacementFeedback.h"
#include "game/screens/TroopKind.h"
#include "game/screens/TroopLockMark.h"

namespace cf {

void registerScreenComponents() {
    auto& r = ComponentRegistry::global();
    r.add<BilingualText>();
    r.add<TroopKind>();
    r.add<MissionSubtitle>();
    r.add<TroopLockMark>();
    r.add<BattleRecorder>().op("finish", &BattleRecorder::finish);
    r.add<BattleReportView>();
    r.add<PlacementFeedback>();
    r.add<EscapeKey>().op("Escape", &EscapeKey::Escape);
    r.add<OddsPanel>().op("Toggle", &OddsPanel::Toggle);
    r.add<GamepadControl>();
}

}  // namespace cf
