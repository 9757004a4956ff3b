// Audio sources and the listener on the real engine, heard through the
// recording null backend.
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

using namespace cf;

namespace {

// Drives audio sources through a real engine and checks what reaches a recording backend, which
// keeps a list of started plays and a count of live voices. The fixture installs the audio system
// with two clips, pop (0.3 s) and music (60 s), and each test makes sources, steps frames by hand
// and compares the source's own state with the backend's. Nothing passes in real time: voices end,
// and volume changes arrive, as frames are stepped. The last test leaves the audio system out and
// checks that sources and listener stay silent.
constexpr double kFrame = 1.0 / 60.0;

struct AudioTest : testing::Test {
    Engine engine;
    NullAudioBackend* backend = nullptr;
    AudioSystem* audio = nullptr;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();

    // Once-only messages are forgotten first, so a fault that an earlier test already reported is
    // logged again here.
    void SetUp() override {
        Log::resetOnce();
        Log::addSink(log);
        registerAudioComponents();
        auto b = std::make_unique<NullAudioBackend>();
        // Ownership moves into the audio system two lines down, so the raw pointer has to be taken
        // before the move.
        backend = b.get();
        audio = &AudioSystem::install(engine, std::move(b));
        audio->clips().add({"pop", 0.3f, "pop.wav"});
        audio->clips().add({"music", 60.f, "music.ogg"});
    }
    void TearDown() override { Log::removeSink(log); }

    // The object is staged so that clip and playOnAwake are set before commit wakes the component.
    // Set after it, the default playOnAwake would already have acted. The engine keeps the object,
    // and the caller only borrows the source.
    AudioSource* makeSource(const std::string& name, const std::string& clip = {}, bool playOnAwake = false) {
        GameObject* o = engine.createStaged(name);
        auto* s = o->addComponent<AudioSource>();
        s->clip = clip;
        s->playOnAwake = playOnAwake;
        engine.commit(*o);
        return s;
    }
    // Rounds to the nearest whole number of frames: 0.4 s gives 24 frames, and kFrame itself gives
    // exactly one.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) engine.frame(kFrame);
    }
};

TEST_F(AudioTest, OneShotPlaysOnceAndEndsAfterItsLength) {
    AudioSource* s = makeSource("spawner");
    s->volume = 0.5f;
    // The one-shot's scale multiplies the source's volume: 0.5 * 0.8 = 0.4 at the backend.
    s->playOneShot("pop", 0.8f);
    ASSERT_EQ(backend->plays().size(), 1u);
    const auto& p = backend->plays()[0];
    EXPECT_EQ(p.clip, "pop");
    EXPECT_TRUE(p.oneShot);
    EXPECT_FALSE(p.loop);
    EXPECT_FLOAT_EQ(p.volume, 0.4f);
    EXPECT_TRUE(s->isPlaying());
    s->playOneShot("pop");  // overlaps the first
    EXPECT_EQ(backend->liveVoiceCount(), 2u);
    seconds(0.4);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend->liveVoiceCount(), 0u);
    // Plays are counted when they start, so both still count after their voices have ended.
    EXPECT_EQ(backend->playCount("pop"), 2);
}

TEST_F(AudioTest, PlayOnAwakeLoopPauseAndStop) {
    GameObject* o = engine.createStaged("music");
    auto* s = o->addComponent<AudioSource>();
    s->clip = "music";
    s->loop = true;
    s->volume = 0.7f;
    engine.commit(*o);  // playOnAwake is on by default
    ASSERT_EQ(backend->plays().size(), 1u);
    EXPECT_FALSE(backend->plays()[0].oneShot);
    EXPECT_TRUE(backend->plays()[0].loop);
    EXPECT_FLOAT_EQ(backend->plays()[0].volume, 0.7f);
    seconds(61.0);
    EXPECT_TRUE(s->isPlaying());  // loops past its length
    // Pausing keeps the voice: unPause resumes it, and the plays list still holds one entry at the
    // end of the test.
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    s->volume = 0.2f;  // reaches the playing voice at the end of the frame
    EXPECT_FLOAT_EQ(backend->voiceVolume(1), 0.7f);  // the null backend's first voice
    seconds(kFrame);
    EXPECT_FLOAT_EQ(backend->voiceVolume(1), 0.2f);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend->liveVoiceCount(), 0u);
    EXPECT_EQ(backend->plays().size(), 1u);
}

// Runs `cue` once, from its first update: a step's own work.
class SoundCue : public Component {
    CF_COMPONENT(SoundCue)
public:
    std::function<void()> cue;
    void update() override {
        // The exchange empties cue before the call, so later updates find nothing to run.
        if (cue) std::exchange(cue, nullptr)();
    }
};

// In steps a frame runs ahead of its time (nothing is drawn of them), one-shots and clips
// without loop start nothing (a clip playing on the source stops, as a restart would stop it);
// loops still start.
TEST_F(AudioTest, StepsRunAheadStartNoOnceSoundButLoopsStillStart) {
    AudioSource* shots = makeSource("shots", "pop");
    AudioSource* once = makeSource("once", "pop");
    AudioSource* loop = makeSource("loop", "music");
    loop->loop = true;
    // This is the first recorded play, and it is still sounding when the cue restarts the same
    // source.
    once->play();
    ASSERT_TRUE(once->isPlaying());
    bool cued = false;
    // The lambda holds references to this test's locals, so it has to run before the test returns.
    // The assertion on cued proves that it did, and in a step that was running ahead.
    engine.createObject("cue")->addComponent<SoundCue>()->cue = [&] {
        cued = engine.runningAhead();
        shots->playOneShot("pop");
        once->play();
        loop->play();
    };
    engine.runAhead(nullptr, 1);
    engine.frame(0.0);
    ASSERT_TRUE(cued);
    EXPECT_FALSE(engine.runningAhead());
    EXPECT_FALSE(shots->isPlaying());
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    // One play is from before the step and one is the loop. The one-shot and the restart added
    // none, yet the restart still silenced its source.
    ASSERT_EQ(backend->plays().size(), 2u);
    EXPECT_TRUE(backend->plays()[1].loop);
    shots->playOneShot("pop");
    once->play();
    EXPECT_TRUE(shots->isPlaying());
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(backend->plays().size(), 4u);
}

TEST_F(AudioTest, ListenerVolumeAndPauseReachBackend) {
    AudioSource* sfx = makeSource("sfx");
    AudioSource* bgm = makeSource("bgm", "music");
    bgm->ignoreListenerPause = true;
    bgm->play();
    AudioListener::setVolume(engine, 0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(engine), 0.3f);
    EXPECT_FLOAT_EQ(backend->listenerVolume(), 0.3f);
    // The backend receives the volume clamped, so 4 arrives as 1.
    AudioListener::setVolume(engine, 4.f);
    EXPECT_FLOAT_EQ(backend->listenerVolume(), 1.f);

    AudioListener::setPause(engine, true);
    EXPECT_TRUE(AudioListener::paused(engine));
    EXPECT_TRUE(backend->listenerPaused());
    sfx->playOneShot("pop");
    // One second is over three times the clip's 0.3 s, so the voice would have ended had the pause
    // not stopped its clock.
    seconds(1.0);
    EXPECT_TRUE(sfx->isPlaying());  // held by the listener, not finished
    AudioListener::setPause(engine, false);
    seconds(0.4);
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_TRUE(bgm->isPlaying());
}

TEST_F(AudioTest, DestroyingOrDeactivatingTheObjectStopsItsVoices) {
    AudioSource* a = makeSource("unit", "music");
    a->play();
    a->playOneShot("pop");
    AudioSource* b = makeSource("other", "music");
    b->play();
    EXPECT_EQ(backend->liveVoiceCount(), 3u);
    engine.destroy(a->gameObject());
    // Destruction takes effect by the end of the next frame and ends both the clip and the
    // one-shot. Deactivating, below, silences the voice with no frame between.
    seconds(kFrame);
    EXPECT_EQ(backend->liveVoiceCount(), 1u);
    b->gameObject().setActive(false);
    EXPECT_EQ(backend->liveVoiceCount(), 0u);
    b->play();  // refused while inactive
    EXPECT_EQ(backend->liveVoiceCount(), 0u);
    EXPECT_EQ(log->count("AudioSource on 'other': cannot play while disabled or inactive"), 1);
}

TEST_F(AudioTest, MissingClipsLogOnceAndPlayNothing) {
    AudioSource* s = makeSource("unit", "roar");
    // Six failed calls leave a single line, because play and playOneShot report the same missing
    // name with the same message.
    for (int i = 0; i < 3; ++i) {
        s->play();
        s->playOneShot("roar");
    }
    s->clip.clear();
    s->play();  // no clip: silent, and not an error
    s->playOneShot("");
    EXPECT_TRUE(backend->plays().empty());
    EXPECT_EQ(log->lines(), (std::vector<std::string>{"AudioSource on 'unit': no audio clip named 'roar'",
                                                      "AudioSource on 'unit': playOneShot without a clip name"}));
    // The library refuses a clip without a name or with a negative length.
    EXPECT_FALSE(audio->clips().add({"", 1.f, "x.wav"}));
    EXPECT_FALSE(audio->clips().add({"bad", -1.f, "x.wav"}));
}

TEST(AudioWithoutSystem, SourcesAreSilentAndSayItOnce) {
    Log::resetOnce();
    auto log = std::make_shared<CaptureSink>();
    Log::addSink(log);
    registerAudioComponents();
    {
        // The engine is destroyed inside this scope while the sink still listens, so anything
        // logged on the way down would count too.
        Engine engine;
        auto* s = engine.createObject("unit")->addComponent<AudioSource>();
        s->clip = "pop";
        s->play();
        s->playOneShot("pop");
        EXPECT_FALSE(s->isPlaying());
        AudioListener::setVolume(engine, 0.5f);
        // With no audio system there is nowhere to keep the 0.5, and the volume reads as full.
        EXPECT_FLOAT_EQ(AudioListener::volume(engine), 1.f);
        engine.frame(kFrame);
    }
    Log::removeSink(log);
    EXPECT_EQ(log->lines().size(), 2u);  // one for the sources, one for the listener
}

}  // namespace
