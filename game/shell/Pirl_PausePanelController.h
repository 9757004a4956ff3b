#pragma once
// The pause panel's own behaviour: time stands still while it is shown.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace cf {

/// Sits on the pause panel: stops time while the panel is shown and holds its
/// first button back for two real seconds.
class Pirl_PausePanelController : public Component {
    CF_COMPONENT(Pirl_PausePanelController)
public:
    static inline const std::string PanelName = "Pirl_PausePanel";
    float PauseTimeScale = 1.f;

    void describe(Fields& f) override { f("PauseTimeScale", PauseTimeScale); }
    void onEnable() override;
    void onDisable() override;
    /// Design time: names the object PanelName.
    void Reset();

private:
    Routine ButtonCanClick(float time);
    Ref<Button> m_button;
};

}  // namespace cf
