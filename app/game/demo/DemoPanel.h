#pragma once
// The demo scene's control panel: its button, toggle and slider call these
// operations (content wires them up by name).
//   ButtonClicked         logs "demo button clicked" and counts the clicks on a label
//   ShadowsChanged 1|0    turns the sun's shadows on or off
//   SpeedChanged VALUE    sets the game's time scale (the units' pace) and shows it
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace cf {

class Text;

class DemoPanel : public Component {
    CF_COMPONENT(DemoPanel)
public:
    /// Shows "Clicks: N"; optional.
    Ref<Text> clicksLabel;
    /// Shows "Speed ×V"; optional.
    Ref<Text> speedLabel;
    /// Clicks so far.
    int clicks = 0;

    void describe(Fields& f) override;

    void ButtonClicked();
    void ShadowsChanged(const std::string& on);
    void SpeedChanged(const std::string& value);
};

}  // namespace cf
