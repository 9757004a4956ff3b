// The SDL_mixer backend on SDL's dummy driver (which consumes sound at the
// real rate) and on its disk driver (which writes the mixed output to a file).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "platform/sdl/SdlAudioBackend.h"

using namespace cf;

namespace {

// Plays real files against the real clock: the fixture writes two sine tones into a fresh folder,
// and the tests start voices on them and read their state back. Where a sound has to end, the test
// sleeps 400 ms, four times the length of the short tone. SDL takes its driver from the
// environment, so the variable has to be set before a backend opens; SetUp picks the dummy driver
// and some tests replace it. The tests about loudness record through the disk driver and scan the
// samples it wrote.
void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A mono 16-bit 48 kHz sine tone as a WAV file.
void writeTone(const std::string& path, double seconds, double hz = 440.0) {
    const std::uint32_t rate = 48000, frames = std::uint32_t(seconds * rate);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] = std::int16_t(12000.0 * std::sin(2.0 * M_PI * hz * double(i) / rate));
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    const std::uint32_t dataBytes = frames * 2;
    o.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 36 more header bytes plus the samples. A
    // 0.1 s tone has 4800 frames, so 9600 data bytes, 9636 here and a file of 9644.
    u32(o, 36 + dataBytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, 1);  // mono
    u32(o, rate);
    // Bytes per second, then bytes per frame, then bits per sample; the three have to agree, here
    // 96000, 2 and 16.
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, dataBytes);
    o.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

struct SdlAudioTest : testing::Test {
    std::string dir;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    AudioClip tone{"tone", 0.1f, "tone.wav"};    // 100 ms
    AudioClip longTone{"long", 2.f, "long.wav"};  // 2 s

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // mkdtemp overwrites the X's in place, so it needs a writable string, which afterwards
        // holds the folder's real name.
        std::string pattern = std::string(CLASHFIELD_BINARY_DIR) + "/sdl-audio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        writeTone(dir + "/tone.wav", 0.1);
        writeTone(dir + "/long.wav", 2.0);
        Log::resetOnce();
        Log::addSink(log);
    }
    void TearDown() override {
        // Sinks are registered with Log itself, not with the test, so this one has to be taken off
        // before the next test counts its lines.
        Log::removeSink(log);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Returns null after recording a failure, because a function with a result cannot use ASSERT;
    // callers therefore assert on the pointer before using it.
    std::unique_ptr<SdlAudioBackend> open() {
        SdlAudioOptions o;
        o.baseFolder = dir;
        std::string error;
        auto b = SdlAudioBackend::open(o, error);
        EXPECT_TRUE(b) << error;
        return b;
    }
};

TEST_F(SdlAudioTest, WithoutADeviceTheGameFallsBackToSilenceWithOneLine) {
    // Replaces the dummy driver that SetUp chose. The factory is called here rather than open(),
    // which reports an error instead of falling back.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto backend = createSdlAudioBackend();
    ASSERT_TRUE(backend);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log->lines().size(), 1u);
    EXPECT_NE(backend->play(tone, {}), kNoVoice);  // silent, but the game's bookkeeping goes on
}

TEST_F(SdlAudioTest, VoicesPauseResumeAndStopOnTheirOwn) {
    auto b = open();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->channelCount(), 64);
    // The second value in the braces loops the voice and the third exempts it from the listener's
    // pause.
    const VoiceId a = b->play(longTone, {0.5f, true, false});
    const VoiceId c = b->playOneShot(longTone, 1.f, false);
    ASSERT_NE(a, kNoVoice);
    ASSERT_NE(c, kNoVoice);
    EXPECT_NE(a, c);
    EXPECT_EQ(b->state(a), VoiceState::Playing);
    b->pause(a);
    EXPECT_EQ(b->state(a), VoiceState::Paused);
    EXPECT_EQ(b->state(c), VoiceState::Playing);
    b->resume(a);
    EXPECT_EQ(b->state(a), VoiceState::Playing);
    b->setVolume(a, 0.2f);
    b->stop(a);
    EXPECT_EQ(b->state(a), VoiceState::Stopped);
    EXPECT_EQ(b->state(c), VoiceState::Playing);
    // Unknown and stopped ids are ignored.
    b->pause(a);
    b->stop(9999);
    EXPECT_EQ(b->state(9999), VoiceState::Stopped);
    // Voice a was stopped and the unknown id added nothing, so c is the one left.
    EXPECT_EQ(b->liveVoiceCount(), 1);
}

TEST_F(SdlAudioTest, ClipsThatCannotPlayGiveNoVoiceAndOneLineEach) {
    auto b = open();
    ASSERT_TRUE(b);
    AudioClip missing{"missing", 1.f, "missing.wav"};
    AudioClip headless{"headless", 1.f, ""};
    // Six failed plays may log two lines in all: a clip is reported the first time, not on each
    // attempt.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b->play(missing, {}), kNoVoice);
        EXPECT_EQ(b->playOneShot(headless, 1.f, false), kNoVoice);
    }
    EXPECT_EQ(log->lines().size(), 2u);
}

TEST_F(SdlAudioTest, ASoundEndsAfterItsLengthUnlessLoopedOrPaused) {
    auto b = open();
    ASSERT_TRUE(b);
    const VoiceId once = b->play(tone, {});
    const VoiceId looped = b->play(tone, {1.f, true, false});
    const VoiceId paused = b->play(tone, {});
    // Paused straight after starting, so nearly all of its 100 ms is still to come when it
    // resumes.
    b->pause(paused);
    sleepMs(400);
    b->update(0.4);
    EXPECT_EQ(b->state(once), VoiceState::Stopped);
    EXPECT_EQ(b->state(looped), VoiceState::Playing);
    EXPECT_EQ(b->state(paused), VoiceState::Paused);  // kept its place
    b->resume(paused);
    sleepMs(400);
    // No update() precedes this check, so state() has to notice the end without one.
    EXPECT_EQ(b->state(paused), VoiceState::Stopped);
}

TEST_F(SdlAudioTest, TheListenersPauseHoldsVoicesExceptThoseThatIgnoreIt) {
    auto b = open();
    ASSERT_TRUE(b);
    const VoiceId held = b->play(tone, {});
    const VoiceId menu = b->play(tone, {1.f, false, true});
    b->setListenerPaused(true);
    const VoiceId later = b->playOneShot(tone, 1.f, false);  // asked for during the pause
    ASSERT_NE(later, kNoVoice);
    sleepMs(400);
    // A voice held by the listener still reports Playing; Paused is kept for voices paused one by
    // one.
    EXPECT_EQ(b->state(held), VoiceState::Playing);  // held, not ended
    EXPECT_EQ(b->state(later), VoiceState::Playing);
    EXPECT_EQ(b->state(menu), VoiceState::Stopped);
    b->setListenerPaused(false);
    sleepMs(400);
    EXPECT_EQ(b->state(held), VoiceState::Stopped);
    EXPECT_EQ(b->state(later), VoiceState::Stopped);
}

TEST_F(SdlAudioTest, ABattlesWorthOfOverlappingSoundsGrowsTheMixer) {
    auto b = open();
    ASSERT_TRUE(b);
    std::vector<VoiceId> ids;
    // Looped, so none can end while the rest are started. 150 is well past the 64 channels a fresh
    // backend has, and the checks below show that no earlier voice was cut off to make room.
    for (int i = 0; i < 150; ++i) ids.push_back(b->play(longTone, {0.01f, true, false}));
    for (VoiceId id : ids) EXPECT_EQ(b->state(id), VoiceState::Playing);
    EXPECT_GE(b->channelCount(), 150);
    EXPECT_EQ(b->liveVoiceCount(), 150);
}

// Largest absolute sample SDL's disk driver wrote while `play` ran.
int loudestSampleOnDisk(const std::string& dir, const std::function<void(SdlAudioBackend&)>& play) {
    // Both runs of a test write to this same path, so a muted run can read 0 only if the driver
    // starts the file afresh.
    const std::string out = dir + "/out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        SdlAudioOptions o;
        o.baseFolder = dir;
        std::string error;
        auto b = SdlAudioBackend::open(o, error);
        if (!b) {
            // ASSERT does not compile in a function that returns int. No real peak is -1, so the
            // caller's own check fails too.
            ADD_FAILURE() << error;
            return -1;
        }
        play(*b);
        // Gives the driver time to write. The scope then ends and destroys the backend before the
        // file is read.
        sleepMs(300);
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without this an empty recording would give a peak of 0 and pass for a muted one.
    EXPECT_GT(bytes.size(), 4000u);
    int loudest = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t s;
        std::memcpy(&s, &bytes[i], 2);
        // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
        loudest = std::max(loudest, std::abs(int(s)));
    }
    return loudest;
}

TEST_F(SdlAudioTest, ThePlayedToneReachesTheOutputAtTheListenersVolume) {
    const int loud = loudestSampleOnDisk(dir, [&](SdlAudioBackend& b) { b.play(longTone, {}); });
    EXPECT_GT(loud, 8000);  // the tone's amplitude is 12000
    const int muted = loudestSampleOnDisk(dir, [&](SdlAudioBackend& b) {
        // Set before the voice starts, so not one sample is mixed at full volume.
        b.setListenerVolume(0.f);
        b.play(longTone, {});
    });
    EXPECT_EQ(muted, 0);
}

#ifdef CLASHFIELD_SOUND_DIR
TEST_F(SdlAudioTest, AGeneratedClipLoadsAndReachesTheOutput) {
    // An absolute path, as start-up registers the generated sounds, bypasses the base folder.
    const AudioClip purchase{"purchase", 0.6f, std::string(CLASHFIELD_SOUND_DIR) + "/purchase.wav"};
    const int loud = loudestSampleOnDisk(
        dir, [&](SdlAudioBackend& b) { EXPECT_NE(b.playOneShot(purchase, 1.f, false), kNoVoice); });
    // 0.7 of 32767 is about 22900, so the limit leaves plenty of room for mixing and conversion.
    EXPECT_GT(loud, 8000);  // the chime peaks at 0.7 of full scale
    EXPECT_TRUE(log->lines().empty());
}
#endif

}  // namespace
