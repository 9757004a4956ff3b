/*
 * Plays or pauses one audio source in answer to a pair of engine-wide events, so callers need no
 * pointer to the player. The events live in an engine system and exist whether or not a manager
 * does. Each handler also writes the new state to the preferences, which start() reads to decide
 * whether the music begins on or off.
 */
#include "game/shell/Pirl_BgmManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace cf {

namespace {
// The engine's music switches.
struct BgmEvents : EngineSystem {
    explicit BgmEvents(Engine&) {}
    Pirl_BgmManager::BGM_Event on, off;
};
}  // namespace

Pirl_BgmManager::BGM_Event& Pirl_BgmManager::BGM_ON(Engine& engine) { return engine.ensureSystem<BgmEvents>().on; }
Pirl_BgmManager::BGM_Event& Pirl_BgmManager::BGM_OFF(Engine& engine) { return engine.ensureSystem<BgmEvents>().off; }

void Pirl_BgmManager::describe(Fields& f) {
    f("_aud", _aud);
    f("_backGroundMusic", _backGroundMusic);
}

void Pirl_BgmManager::awake() {
    _aud = gameObject().getComponent<AudioSource>();
    // The handlers capture this, so the ids are kept and onDestroy must unsubscribe them before
    // the object goes.
    m_onId = BGM_ON(engine()).subscribe([this] { BGM_Play(); });
    m_offId = BGM_OFF(engine()).subscribe([this] { BGM_Stop(); });
    if (engine().claimSingle(*this)) {
        engine().dontDestroyOnLoad(gameObject());
    } else {
        engine().destroy(gameObject());
    }
}

void Pirl_BgmManager::start() {
    // A copy that came with a reloaded scene may live one more frame; it must not restart the music.
    if (engine().single<Pirl_BgmManager>() != this) return;
    if (!_backGroundMusic.empty() && _aud) _aud->clip = _backGroundMusic;
    // With nothing stored the default of 1 raises BGM_ON. Going through the event rather than
    // calling BGM_Play directly reaches other subscribers too.
    if (engine().prefs().getInt(BGM_TYPE, kDefaultOn) == 1) BGM_ON(engine()).invoke();
    else BGM_OFF(engine()).invoke();
}

void Pirl_BgmManager::onDestroy() {
    BGM_ON(engine()).unsubscribe(m_onId);
    BGM_OFF(engine()).unsubscribe(m_offId);
    engine().releaseSingle(*this);
}

void Pirl_BgmManager::BGM_Play() {
    Log::info("BGM 开启");
    engine().prefs().setInt(BGM_TYPE, 1);
    if (_aud) _aud->play();
}

void Pirl_BgmManager::BGM_Stop() {
    Log::info("BGM 关闭");
    engine().prefs().setInt(BGM_TYPE, 0);
    if (_aud) _aud->pause();
}

void Pirl_BgmManager::Reset() {
    Transform& t = transform();
    t.setLocalPosition({0.f, 0.f, 0.f});
    t.setLocalScale({1.f, 1.f, 1.f});
    t.setLocalRotation(Quat{});
    if (gameObject().name() != "Pirl_BGM Manager") gameObject().setName("Pirl_BGM Manager");
    // An existing source is reused, so running Reset again does not add a second one.
    AudioSource* source = gameObject().getComponent<AudioSource>();
    if (!source) source = gameObject().addComponent<AudioSource>();
    _aud = source;
    source->loop = true;
    source->ignoreListenerPause = true;
}

void Pirl_BgmManager::registerType() {
    ComponentRegistry::global()
        .add<Pirl_BgmManager>()
        .op("BGM_Play", &Pirl_BgmManager::BGM_Play)
        .op("BGM_Stop", &Pirl_BgmManager::BGM_Stop)
        .op("Reset", &Pirl_BgmManager::Reset);
}

}  // namespace cf
