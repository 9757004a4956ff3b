#pragma once
// The music widgets of a settings panel: an on/off toggle, a slider of ten
// volume steps and an optional label showing the step. Does nothing when no
// music player exists.
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace cf {

class Pirl_MusicSetting : public Component {
    CF_COMPONENT(Pirl_MusicSetting)
public:
    static constexpr int kVolumeSteps = 10;

    Ref<Toggle> _BGMController;
    Ref<Text> _volumeValue;
    Ref<Slider> _volumeSlider;

    void describe(Fields& f) override {
        f("_BGMController", _BGMController);
        f("_volumeValue", _volumeValue);
        f("_volumeSlider", _volumeSlider);
    }
    void start() override;
    void onDestroy() override;
    /// Stores the slider's step, shows it and applies it to the music's volume.
    void BGM_Volume_Setting();

    static void registerType();

private:
    Event<float>::Id m_sliderId = 0;
    Event<bool>::Id m_toggleId = 0;
};

}  // namespace cf
