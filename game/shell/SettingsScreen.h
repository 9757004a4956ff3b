#pragma once
// The display settings screen, opened from the menu's settings and from the
// pause panel: each row steps one of DisplaySettings' choices back or forth
// (the row's buttons call Previous/Next with the setting's name), "Defaults"
// puts every one back, and the values shown follow the store at once. The
// screen also lists the keys and the controller's buttons (content text).
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace cf {

class SettingsScreen : public Component {
    CF_COMPONENT(SettingsScreen)
public:
    /// The screen's panel, shown by Open and hidden by Close.
    Ref<GameObject> panel;
    /// The value of each setting, by DisplaySettings' names.
    Ref<Text> fullscreenValue, windowSizeValue, renderScaleValue, shadowsValue, lodDistanceValue, frameCapValue;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    void Open();
    void Close();
    /// Steps setting `name` (DisplaySettings::kNames) to its next or previous choice.
    void Next(const std::string& name);
    void Previous(const std::string& name);
    void Defaults();
    static void registerType();

private:
    void refresh();
    std::uint64_t m_subscription = 0;
};

}  // namespace cf
