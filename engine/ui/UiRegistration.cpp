/*
 * Adds the UI component types to the global registry, one line for each type.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShowCalls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace cf {

// Selectable and Graphic are not added: they serve as bases, and content names the concrete types
// built on them, such as Slider or Text.
void registerUiComponents() {
    auto& r = ComponentRegistry::global();
    r.add<Canvas>();
    r.add<CanvasScaler>();
    r.add<RectTransform>();
    r.add<Text>();
    r.add<Image>();
    r.add<Button>();
    r.add<Toggle>();
    r.add<Slider>();
    r.add<PointerDownHandler>();
    r.add<Joystick>();
    r.add<ShowCalls>();
}

}  // namespace cf
