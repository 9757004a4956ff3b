// The generated sounds and the clip list: every listed clip is a playable WAV
// of the listed length, every clip the content names is listed, the generator
// is deterministic and refuses a list that disagrees with it, and start-up
// registers the clips.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SoundClips.h"
#include "engine/assets/Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

using namespace cf;
namespace fs = std::filesystem;

namespace {

const std::string kContent = std::string(CLASHFIELD_SOURCE_DIR) + "/content";
// Clips already generated before the tests run; the tests read them here and compare them with the
// list under kContent.
const std::string kSounds = CLASHFIELD_SOUND_DIR;

// A file that cannot be opened reads as an empty string, so the failure shows up later, in
// parseWav's size check or as a JSON parse error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::json clipList() { return nlohmann::json::parse(readFile(kContent + "/resources/sounds.json")); }

// Little-endian, as WAV headers are. Each byte goes through uint8_t first because char may be
// signed, and 0xAC would otherwise widen to 0xFFFFFFAC. The bytes 44 AC 00 00 give 0x44 + 0xAC00 =
// 44100. The caller must make sure that at + 3 is inside the string.
std::uint32_t u32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
// Unsigned here; parseWav casts to int16_t for samples, so the bytes 00 80 give 0x8000, then
// -32768, then -1.0.
std::uint16_t u16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

struct Wav {
    std::vector<double> samples;  // -1..1
};

// Parses a canonical 16-bit mono 44.1 kHz PCM file; fails the test otherwise.
void parseWav(const std::string& bytes, Wav& wav) {
    // Must come first: the header reads below go up to byte 43 without checks of their own.
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size counts everything after its own eight bytes of tag and size.
    EXPECT_EQ(u32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(bytes, 16), 16u);
    EXPECT_EQ(u16(bytes, 20), 1);  // PCM
    EXPECT_EQ(u16(bytes, 22), 1);  // mono
    EXPECT_EQ(u32(bytes, 24), 44100u);
    // Bytes per second: one channel of two-byte samples, so 88200. The block size of 2 below
    // follows from the same numbers.
    EXPECT_EQ(u32(bytes, 28), 44100u * 2);
    EXPECT_EQ(u16(bytes, 32), 2);
    EXPECT_EQ(u16(bytes, 34), 16);
    ASSERT_EQ(bytes.substr(36, 4), "data");
    // The data has to run exactly to the end of the file, so no trailing chunk can be decoded as
    // sound.
    ASSERT_EQ(u32(bytes, 40), bytes.size() - 44);
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        wav.samples.push_back(double(std::int16_t(u16(bytes, i))) / 32768.0);
}

// Every string value under one of `keys`, anywhere in `j`.
void collect(const nlohmann::json& j, const std::set<std::string>& keys, std::set<std::string>& out) {
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) {
            // Empty strings are left out, so a field without a clip needs no entry in the list.
            // The set folds repeated names into one.
            if (keys.count(k) && v.is_string() && !v.get<std::string>().empty()) out.insert(v.get<std::string>());
            if (keys.count(k) && v.is_array())
                for (const auto& e : v)
                    if (e.is_string() && !e.get<std::string>().empty()) out.insert(e.get<std::string>());
            // Goes down into every value, matched or not, so a key is found at any depth. Strings,
            // numbers and discarded parse results end the recursion without adding anything.
            collect(v, keys, out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) collect(v, keys, out);
    }
}

// mkdtemp overwrites the X's in place, which is why the pattern is a mutable string. Returns an
// empty string on failure; the caller checks for that and removes the folder when done.
std::string tempDir() {
    std::string pattern = std::string(CLASHFIELD_BINARY_DIR) + "/sounds-test-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

int runGenerator(const std::string& manifest, const std::string& out) {
    // The quotes keep paths with spaces whole. Error output is dropped because some callers expect
    // the generator to refuse.
    const std::string cmd = std::string("\"") + CLASHFIELD_SOUNDGEN + "\" \"" + manifest + "\" \"" + out + "\" 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    // Gives the real exit status, so a test can tell a refusal (1) from a program the shell could
    // not find (127). A shell that was killed or never started gives -1.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace

TEST(Sounds, EveryListedClipIsAPlayableWavOfItsLength) {
    const nlohmann::json list = clipList();
    // With an empty list the loop below would pass without checking a single clip.
    ASSERT_FALSE(list.empty());
    for (const auto& [name, entry] : list.items()) {
        SCOPED_TRACE(name);
        const std::string bytes = readFile(kSounds + "/" + entry.at("file").get<std::string>());
        Wav wav;
        parseWav(bytes, wav);
        // An ASSERT inside parseWav leaves only parseWav, so the test has to stop itself before
        // measuring a half-parsed file.
        if (HasFatalFailure()) return;
        const double seconds = double(wav.samples.size()) / 44100.0, listed = entry.at("length").get<double>();
        // The tolerance is about 88 samples: a clip listed at 0.5 s may hold 21962 to 22138 of
        // them.
        EXPECT_NEAR(seconds, listed, 0.002);
        // The name alone decides which limits apply: anything containing "music" is held to those
        // of a long loop, the rest to those of a short effect.
        const bool music = name.find("music") != std::string::npos;
        if (music) {
            EXPECT_GE(seconds, 20.0);
            EXPECT_LE(seconds, 30.0);
        } else {
            EXPECT_GE(seconds, 0.1);
            EXPECT_LE(seconds, 1.5);
        }
        double peak = 0.0, energy = 0.0;
        for (double s : wav.samples) {
            peak = std::max(peak, std::fabs(s));
            energy += s * s;
        }
        // Leaves a little headroom: the largest sample value that passes is 32112 of 32768.
        EXPECT_LT(peak, 0.98) << "clips";
        // Root mean square over the whole clip, so one loud sample in a long silence does not pass
        // as sound. The limit is roughly 655 in 16-bit units.
        EXPECT_GT(std::sqrt(energy / double(wav.samples.size())), 0.02) << "silent";
        const double first = wav.samples.front(), last = wav.samples.back();
        // A loop plays its first sample right after its last, so only the step between them
        // matters. An effect starts from and returns to silence, so both of its ends must lie near
        // zero.
        if (music) EXPECT_LT(std::fabs(last - first), 0.05) << "the loop point jumps";
        else EXPECT_LT(std::max(std::fabs(first), std::fabs(last)), 0.02) << "starts or ends with a click";
    }
}

TEST(Sounds, EveryClipTheContentNamesIsListed) {
    const std::set<std::string> keys{"clip", "clips", "atkSfx", "atkSecondarySfx", "pop", "purchaseFx"};
    std::set<std::string> used;
    for (const char* folder : {"/scenes", "/templates"})
        for (const auto& e : fs::recursive_directory_iterator(kContent + folder))
            if (e.is_regular_file() && e.path().extension() == ".json")
                collect(nlohmann::json::parse(readFile(e.path().string()), nullptr, false), keys, used);
    // Guards the scan itself: if it read the wrong folders or the keys no longer matched, the loop
    // below would have little or nothing to check.
    ASSERT_TRUE(used.count("battle_music") && used.count("pop") && used.count("sword_hit") && used.count("orc_death"));
    const nlohmann::json list = clipList();
    for (const std::string& name : used) EXPECT_TRUE(list.contains(name)) << "no clip '" << name << "' in sounds.json";
}

TEST(Sounds, TheGeneratorIsDeterministicAndRefusesAListThatDisagrees) {
    const std::string dir = tempDir();
    ASSERT_FALSE(dir.empty());
    const std::string manifest = kContent + "/resources/sounds.json";
    ASSERT_EQ(runGenerator(manifest, dir + "/again"), 0);
    const nlohmann::json list = clipList();
    for (const auto& [name, entry] : list.items()) {
        const std::string file = "/" + entry.at("file").get<std::string>();
        // Compared inside EXPECT_TRUE so that a mismatch prints the clip's name, not two binary
        // files.
        EXPECT_TRUE(readFile(dir + "/again" + file) == readFile(kSounds + file)) << name << " differs between runs";
    }
    // The temporary stream closes at the end of the statement, so the list is on disk before the
    // generator starts.
    std::ofstream(dir + "/wrong.json") << R"({"pop": {"file": "pop.wav", "length": 0.5}})";
    EXPECT_EQ(runGenerator(dir + "/wrong.json", dir + "/wrong"), 1);
    std::ofstream(dir + "/unknown.json") << R"({"roar": {"file": "roar.wav", "length": 0.5}})";
    EXPECT_EQ(runGenerator(dir + "/unknown.json", dir + "/unknown"), 1);
    std::error_code ec;
    // The error_code overload does not throw, so a failed clean-up cannot fail the test.
    fs::remove_all(dir, ec);
}

// Each test gets a new engine and a new sink, so clip and line counts start at zero. The sink must
// come off again in TearDown, or the log would keep feeding it during later tests.
struct SoundClipsTest : testing::Test {
    Engine engine;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    void SetUp() override {
        Log::resetOnce();
        Log::addSink(log);
    }
    void TearDown() override { Log::removeSink(log); }
};

TEST_F(SoundClipsTest, StartUpRegistersEveryClipWithItsGeneratedFile) {
    Content assets(engine, kContent);
    const nlohmann::json list = clipList();
    EXPECT_EQ(loadSoundClips(engine, assets, kSounds), int(list.size()));
    EXPECT_TRUE(log->lines().empty());
    const AudioClipLibrary& clips = engine.system<AudioSystem>()->clips();
    // Equal sizes together with a successful find for every listed name mean that nothing extra
    // was registered.
    EXPECT_EQ(clips.size(), list.size());
    for (const auto& [name, entry] : list.items()) {
        const AudioClip* clip = clips.find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->path, kSounds + "/" + entry.at("file").get<std::string>());
        EXPECT_FLOAT_EQ(clip->length, entry.at("length").get<float>());
    }
}

TEST_F(SoundClipsTest, MissingFilesLogOneLineEachAndKeepTheirClips) {
    Content assets(engine, kContent);
    const std::size_t n = clipList().size();
    // The count covers registered clips, not files found, so it stays at n although the folder
    // does not exist.
    EXPECT_EQ(loadSoundClips(engine, assets, "/nonexistent/sounds"), int(n));
    ASSERT_EQ(log->lines().size(), n);
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(log->lines().front().rfind("Audio: sound file of clip '", 0), 0u) << log->lines().front();
    EXPECT_NE(engine.system<AudioSystem>()->clips().find("pop"), nullptr);
}

TEST_F(SoundClipsTest, AMissingOrMalformedListLogsOneLineAndLoadsNothing) {
    const std::string dir = tempDir();
    ASSERT_FALSE(dir.empty());
    Content empty(engine, dir);
    // The folder is still empty here, so there is no list to read.
    EXPECT_EQ(loadSoundClips(engine, empty, kSounds), 0);
    EXPECT_EQ(log->lines().size(), 1u);
    fs::create_directories(dir + "/resources");
    std::ofstream(dir + "/resources/sounds.json") << "[";
    Content broken(engine, dir);
    EXPECT_EQ(loadSoundClips(engine, broken, kSounds), 0);
    // The sink keeps the line from the first load, so two in total means one more for the
    // unterminated array.
    EXPECT_EQ(log->lines().size(), 2u);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST_F(SoundClipsTest, AFileNameOutsideTheSoundFolderIsRefusedAndTheRestLoad) {
    const std::string dir = tempDir();
    ASSERT_FALSE(dir.empty());
    fs::create_directories(dir + "/resources");
    // Only "ok" stays inside the folder. "deep" begins with a folder name but resolves to
    // ../b.wav, and "back" reaches the parser as ..\x.wav because JSON halves the doubled
    // backslash. An empty name is refused as well.
    std::ofstream(dir + "/resources/sounds.json") << R"({"ok": {"file": "ok.wav", "length": 1},
        "up": {"file": "../secret.wav", "length": 1}, "deep": {"file": "a/../../b.wav", "length": 1},
        "root": {"file": "/etc/passwd", "length": 1}, "back": {"file": "..\\x.wav", "length": 1},
        "none": {"file": "", "length": 1}})";
    Content assets(engine, dir);
    // Only "ok" counts. Its file is never written, but a missing file does not keep a clip from
    // being registered.
    EXPECT_EQ(loadSoundClips(engine, assets, dir), 1);
    for (const char* clip : {"up", "deep", "root", "back", "none"}) {
        EXPECT_TRUE(log->contains(std::string("Audio: resources/sounds.json: clip '") + clip +
                                  "' names a file outside the sound folder"))
            << clip;
        EXPECT_EQ(engine.system<AudioSystem>()->clips().find(clip), nullptr) << clip;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
