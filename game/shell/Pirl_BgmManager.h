#pragma once
// One background-music player for the whole run (engine.single<Pirl_BgmManager>()),
// playing on across scene loads. Anything switches it through the engine's two
// events BGM_ON and BGM_OFF; its on/off state and volume step live in the
// preferences store.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

namespace cf {

class Pirl_BgmManager : public Component {
    CF_COMPONENT(Pirl_BgmManager)
public:
    using BGM_Event = Event<>;

    /// Key of the on/off state: 1 on, 0 off; read with default 1.
    static inline const std::string BGM_TYPE = "BGM_TYPE";
    /// Key of the volume step 0..10; read with default 6.
    static inline const std::string BGM_VOLUME_TYPE = "BGM_VOLUME_TYPE";
    static constexpr int kDefaultOn = 1;
    static constexpr int kDefaultVolumeStep = 6;
    /// Raised to switch the music of `engine` on, or off.
    static BGM_Event& BGM_ON(Engine& engine);
    static BGM_Event& BGM_OFF(Engine& engine);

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
