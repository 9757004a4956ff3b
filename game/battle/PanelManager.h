#pragma once
// The battle's unlock panel: a panel with one video button that carries the
// latest unlock offer.
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace cf {

class PanelManager : public Component {
    CF_COMPONENT(PanelManager)
public:
    /// The panel's button that starts a video.
    Ref<Button> VideoButton;
    /// The unlock panel.
    Ref<GameObject> VideoPanel;

    void describe(Fields& f) override;
    void awake() override;
    void onDestroy() override;

    /// Shows the panel with the video button bound to `action` alone: a press runs `action`
    /// (when set) and hides the panel.
    void UnlockPanel(std::function<void()> action);

    static void registerType();
};

}  // namespace cf
