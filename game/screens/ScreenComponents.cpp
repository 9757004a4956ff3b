/*
 * Adds the screen components to the global registry, most by type alone and some with a method
 * registered under a text name.
 */
#include "game/screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/ArmyTools.h"
#include "game/screens/BattleRecorder.h"
#include "game/screens/BattleReportView.h"
#include "game/screens/BilingualText.h"
#include "game/screens/EscapeKey.h"
#include "game/screens/GamepadControl.h"
#include "game/screens/FadeAway.h"
#include "game/screens/GoalText.h"
#include "game/screens/MissionSubtitle.h"
#include "game/screens/MissionWonMark.h"
#include "game/screens/PhotoNote.h"
#include "game/screens/OddsPanel.h"
#include "game/screens/PlacementFeedback.h"
#include "game/screens/PrefMark.h"
#include "game/screens/TextGloss.h"
#include "game/screens/TimedNote.h"
#include "game/screens/TroopKind.h"
#include "game/screens/TroopLockMark.h"

namespace cf {

void registerScreenComponents() {
    auto& r = ComponentRegistry::global();
    r.add<BilingualText>();
    r.add<TextGloss>();
    r.add<PhotoNote>();
    r.add<TroopKind>();
    r.add<MissionSubtitle>();
    r.add<MissionWonMark>();
    r.add<GoalText>();
    r.add<PrefMark>();
    r.add<FadeAway>();
    // The string given to op() is the name the method goes by in the registry. It is separate from
    // the C++ name, so renaming the method leaves the string, and whatever refers to it, as it
    // was.
    r.add<TimedNote>().op("say", &TimedNote::say);
    r.add<TroopLockMark>();
    r.add<BattleRecorder>().op("finish", &BattleRecorder::finish);
    r.add<BattleReportView>();
    r.add<PlacementFeedback>();
    r.add<EscapeKey>().op("Escape", &EscapeKey::Escape);
    r.add<OddsPanel>().op("Toggle", &OddsPanel::Toggle);
    r.add<GamepadControl>();
    // ArmyTools makes its own registry entry, so changes to what it registers belong in its
    // registerType, not here.
    ArmyTools::registerType();
}

}  // namespace cf
