/*
 * Ties a toggle and a slider to the stored music settings and to the running player. start() first
 * copies the stored state into the widgets, then subscribes, then applies the volume once. After
 * that the toggle raises the music events, while the slider goes through BGM_Volume_Setting.
 */
#include "game/shell/Pirl_MusicSetting.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/shell/Pirl_BgmManager.h"

namespace cf {

void Pirl_MusicSetting::start() {
    if (!engine().single<Pirl_BgmManager>()) return;
    Preferences& prefs = engine().prefs();
    // The widgets take the stored state before anyone listens, so this raises nothing.
    if (_BGMController)
        _BGMController->setIsOnWithoutNotify(prefs.getInt(Pirl_BgmManager::BGM_TYPE, Pirl_BgmManager::kDefaultOn) == 1);
    if (_volumeSlider) {
        // The maximum goes in before the value, so that a stored step such as 6 is set on the
        // ten-step scale.
        _volumeSlider->setMaxValue(float(kVolumeSteps));
        _volumeSlider->setValueWithoutNotify(
            float(prefs.getInt(Pirl_BgmManager::BGM_VOLUME_TYPE, Pirl_BgmManager::kDefaultVolumeStep)));
        m_sliderId = _volumeSlider->onValueChanged.subscribe([this](float) { BGM_Volume_Setting(); });
    }
    if (_BGMController)
        m_toggleId = _BGMController->onValueChanged.subscribe([this](bool on) {
            Engine& e = engine();
            // The player is looked up at each change because it may have gone since start().
            if (!e.single<Pirl_BgmManager>()) return;
            if (on) Pirl_BgmManager::BGM_ON(e).invoke();
            else Pirl_BgmManager::BGM_OFF(e).invoke();
        });
    // The silent set above raised no event, so the label and the player's volume are brought up to
    // date by hand.
    BGM_Volume_Setting();
}

void Pirl_MusicSetting::onDestroy() {
    if (_volumeSlider) _volumeSlider->onValueChanged.unsubscribe(m_sliderId);
    if (_BGMController) _BGMController->onValueChanged.unsubscribe(m_toggleId);
}

void Pirl_MusicSetting::BGM_Volume_Setting() {
    Pirl_BgmManager* player = engine().single<Pirl_BgmManager>();
    if (!player || !_volumeSlider) return;
    const float value = _volumeSlider->value();
    const int step = int(value);
    engine().prefs().setInt(Pirl_BgmManager::BGM_VOLUME_TYPE, step);
    if (_volumeValue) _volumeValue->text = "音量：" + std::to_string(step);
    // Step 6 of 10 gives a volume of 0.6.
    if (player->_aud) player->_aud->volume = value / float(kVolumeSteps);
}

void Pirl_MusicSetting::registerType() {
    ComponentRegistry::global().add<Pirl_MusicSetting>().op("BGM_Volume_Setting", &Pirl_MusicSetting::BGM_Volume_Setting);
}

}  // namespace cf
