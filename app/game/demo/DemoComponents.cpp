/*
 * Puts the demo's component types into the global registry. The operation strings are the names
 * content calls, so renaming one breaks the content wired to it.
 */
#include "app/game/demo/DemoComponents.h"

#include "app/game/demo/DemoCamera.h"
#include "app/game/demo/DemoPanel.h"
#include "app/game/demo/DemoUnit.h"
#include "engine/scene/ComponentRegistry.h"

namespace cf {

void registerDemoComponents() {
    auto& registry = ComponentRegistry::global();
    registry.add<DemoPanel>()
        .op("ButtonClicked", &DemoPanel::ButtonClicked)
        .op("ShadowsChanged", &DemoPanel::ShadowsChanged)
        .op("SpeedChanged", &DemoPanel::SpeedChanged);
    registry.add<DemoCamera>();
    registry.add<DemoUnit>();
}

}  // namespace cf
