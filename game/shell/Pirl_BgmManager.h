#pragma once
// One background-music player for the whole run, playing on across scene
// loads. Anything switches it through the two static events; its on/off state
// and volume step live in the preferences store.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

namespace cf {

class Pirl_BgmManager : public Component {
    CF_COMPONENT(Pirl_BgmManager)
public:
    using BGM_Event = Event<>;

    static inline Pirl_BgmManager* instance = nullptr;
    /// Key of the on/off state: 1 on, 0 off; read with default 1.
    static inline const std::string BGM_TYPE = "BGM_TYPE";
    /// Key of the volume step 0..10; read with default 6.
    static inline const std::string BGM_VOLUME_TYPE = "BGM_VOLUME_TYPE";
    static constexpr int kDefaultOn = 1;
    static constexpr int kDefaultVolumeStep = 6;
    static inline BGM_Event BGM_ON;
    static inline BGM_Event BGM_OFF;

    Ref<AudioSource> _aud;
    std::string _backGroundMusic;  ///< clip name of the music track; empty keeps the source's clip

    void describe(Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    void BGM_Play();
    void BGM_Stop();
    /// Design time: the object at the origin named "Pirl_BGM Manager", with a looping source
    /// that plays on while the listener is paused.
    void Reset();

    static void registerType();

private:
    BGM_Event::Id m_onId = 0, m_offId = 0;
};

}  // namespace cf
