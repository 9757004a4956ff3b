// Screenshots of the battle camera: what starts a capture, the files' names,
// numbers and contents in each format, the object kept out of the picture, the
// writer falling behind (the frame waits, nothing is lost) and a folder that cannot be written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "app/EngineSetup.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/camera/PhotoTaking.h"
#include "game/screens/PhotoNote.h"
#include "platform/image/ImageEncoder.h"
#include "platform/image/PngFile.h"

using namespace cf;
namespace fs = std::filesystem;

namespace {

// Paints a picture that shows which pixel is which, and notes whether the hidden object was
// hidden while it drew.
struct PatternRenderer : NullRenderer {
    // May stay empty: a renderer used only for its pixels watches nothing.
    Ref<GameObject> watched;
    std::vector<bool> watchedActiveWhileDrawing;
    void render(const Camera& camera, RenderTarget& target) override {
        NullRenderer::render(camera, target);
        // One entry per drawing, so the length of the list also tells how often the camera was
        // rendered.
        if (watched) watchedActiveWhileDrawing.push_back(watched->activeInHierarchy());
    }
    RgbImage readPixels(const RenderTarget& target) override {
        RgbImage image(target.width(), target.height());
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // Red is the column, green the row and blue their sum, each modulo 256: pixel (63,
                // 35) is 63, 35, 98. At 64 x 36 no two pixels are alike, so a flipped row, swapped
                // axes or exchanged channels would show. Wider pictures repeat, as column 300
                // gives 44 again.
                auto* p = image.pixels.data() + image.offset(x, y);
                p[0] = std::uint8_t(x), p[1] = std::uint8_t(y), p[2] = std::uint8_t(x + y);
            }
        return image;
    }
};

// An encoder that takes its time, as a 4K PNG does.
struct SlowEncoder : ImageEncoder {
    // Only PNG is slowed; the other formats keep the normal encoder's speed.
    std::vector<std::uint8_t> png(const RgbImage& image) const override {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return ImageEncoder::png(image);
    }
};

// One camera taking 64 x 36 pictures into a temporary data folder. The folder is passed through an
// environment variable, which belongs to the whole process, so the old value is saved in SetUp and
// put back in TearDown. A capture is asked for, taken by the next frame and written by the writer,
// hence the usual order in the tests: CaptureScreenshot, frames(1), settle, then look at the
// files.
struct Photo : ::testing::Test {
    fs::path dataDir;
    std::string oldDataDir;
    bool hadDataDir = false;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    PatternRenderer* renderer = nullptr;
    PhotoTaking* photo = nullptr;
    GameObject* overlay = nullptr;

    void SetUp() override {
        char tmpl[] = "/tmp/clashfield-photo-XXXXXX";
        dataDir = mkdtemp(tmpl);
        // Copied into a string before setenv, which may invalidate the pointer from getenv. The
        // flag tells a variable that was not set from one that was set to nothing.
        if (const char* d = std::getenv("CLASHFIELD_DATA_DIR")) hadDataDir = true, oldDataDir = d;
        setenv("CLASHFIELD_DATA_DIR", dataDir.c_str(), 1);
        registerAllComponents();
        engine = std::make_unique<Engine>();
        installSystems(*engine);
        auto r = std::make_unique<PatternRenderer>();
        // The service takes ownership on the next line, so this plain pointer is good only until
        // TearDown resets the engine. The same holds for photo and overlay.
        renderer = r.get();
        RenderService::install(*engine).adoptRenderer(std::move(r));
        Log::addSink(log);
        GameObject* cam = engine->createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        photo = cam->addComponent<PhotoTaking>();
        photo->captureWidth = 64;
        photo->captureHeight = 36;
        overlay = engine->createObject("Overlay");
        photo->hideObject = overlay;
        renderer->watched = overlay;
    }
    void TearDown() override {
        engine.reset();  // the writer finishes before the folder goes
        Log::removeSink(log);
        // A variable that was not set before is removed again, as an empty value would not be the
        // same to later tests.
        if (hadDataDir) setenv("CLASHFIELD_DATA_DIR", oldDataDir.c_str(), 1);
        else unsetenv("CLASHFIELD_DATA_DIR");
        fs::remove_all(dataDir);
    }
    Input& input() { return InputSystem::install(*engine).input(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60.0);
    }
    // Waits until the queued pictures are written. Without a writer there is nothing to wait for.
    void settle() {
        if (photo->writer()) photo->writer()->flush();
    }
    fs::path shots() const { return dataDir / "screenshots"; }
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        if (fs::exists(shots()))
            for (auto& e : fs::directory_iterator(shots())) out.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted. A folder that does not
        // exist gives an empty list.
        std::sort(out.begin(), out.end());
        return out;
    }
    // A file that cannot be opened reads as empty, so callers assert the size before they index
    // into the result.
    static std::vector<char> bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Two PPM files of this size exist, so numbering starts at 2. The 1920 x 1080 picture, the PNG and
// the notes must not count; any one of them would push the first number to 3 or more.
TEST_F(Photo, NumbersOnFromTheFilesOfTheSameSizeAndFormat) {
    fs::create_directories(shots());
    for (const char* existing : {"screen_3840x2160_0.ppm", "screen_3840x2160_1.ppm", "screen_1920x1080_0.ppm",
                                 "screen_3840x2160_0.png", "notes.txt"})
        std::ofstream(shots() / existing) << "x";
    photo->captureWidth = 3840;
    photo->captureHeight = 2160;
    photo->CaptureScreenshot();
    // The frame between the two requests makes them two captures.
    frames(1);
    photo->CaptureScreenshot();
    frames(1);
    settle();
    EXPECT_TRUE(fs::exists(shots() / "screen_3840x2160_2.ppm"));
    EXPECT_TRUE(fs::exists(shots() / "screen_3840x2160_3.ppm"));
    // The counter holds the next number to use: it starts at 2 here and two captures bring it to
    // 4.
    EXPECT_EQ(photo->counter, 4);
    // The PPM header of a 3840 x 2160 picture is 17 bytes; the logged size is the pixels alone.
    const auto file = bytes(shots() / "screen_3840x2160_2.ppm");
    const std::string header = "P6\n3840 2160\n255\n";
    ASSERT_EQ(header.size(), 17u);
    ASSERT_EQ(file.size(), 17u + 3840u * 2160u * 3u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 17), header);
    // 3840 x 2160 x 3 bytes are 24883200; the file itself is 17 bytes longer.
    EXPECT_TRUE(log->contains("Wrote screenshot " + (shots() / "screen_3840x2160_2.ppm").string() + " of size 24883200"));
}

// A folder set on the component takes the files directly, with no screenshots folder below it, and
// the one in the data folder must not even be created.
TEST_F(Photo, FolderGivenByTheSceneIsUsedAsItIsAndNumbersFromZero) {
    fs::create_directories(dataDir / "mine");
    photo->folder = (dataDir / "mine").string();
    photo->CaptureScreenshot();
    frames(1);
    settle();
    EXPECT_EQ(photo->counter, 1);
    EXPECT_TRUE(fs::exists(dataDir / "mine" / "screen_64x36_0.ppm"));
    EXPECT_FALSE(fs::exists(shots()));
}

// The count of pictures already there gives the first number; a name still taken (a picture
// below it deleted) is passed over, never written over.
TEST_F(Photo, TakenNamesArePassedOverAndKeptPicturesStayAsTheyWere) {
    struct Case {
        std::vector<int> existing;
        std::vector<int> written;  // the numbers of two captures in a row
    };
    // For {0, 2} the count is 2, but 2 is taken, so the captures get 3 and 4. For {2} the count is
    // 1, which is free; the next number, 2, is taken and passed over, giving 1 and 3.
    const Case cases[] = {
        {{}, {0, 1}}, {{0, 1}, {2, 3}}, {{1}, {2, 3}}, {{0, 2}, {3, 4}}, {{2}, {1, 3}}, {{1, 2, 5}, {3, 4}},
    };
    // Gives every case a folder of its own, so files from one cannot change the count of the next.
    // It has already been raised when the messages below use it, hence run - 1.
    int run = 0;
    for (const Case& c : cases) {
        const fs::path dir = dataDir / ("gap" + std::to_string(run++));
        fs::create_directories(dir / "screenshots");
        for (int n : c.existing)
            std::ofstream(dir / "screenshots" / ("screen_64x36_" + std::to_string(n) + ".ppm")) << "old";
        photo->folder.clear();  // counts again, in the new data folder
        setenv("CLASHFIELD_DATA_DIR", dir.c_str(), 1);
        for (int i = 0; i < 2; ++i) {
            photo->CaptureScreenshot();
            frames(1);
        }
        settle();
        // The old files hold the 3 bytes of "old", while a real 64 x 36 PPM has 6925, so the size
        // alone tells whether a file was written over.
        for (int n : c.existing)
            EXPECT_EQ(fs::file_size(dir / "screenshots" / ("screen_64x36_" + std::to_string(n) + ".ppm")), 3u)
                << "picture " << n << " written over, case " << run - 1;
        for (int n : c.written)
            EXPECT_GT(fs::file_size(dir / "screenshots" / ("screen_64x36_" + std::to_string(n) + ".ppm")), 3u)
                << "picture " << n << " not written, case " << run - 1;
    }
}

// Shows that k acts on the press and v for as long as it is held, and that a call and a key in the
// same frame make one picture.
TEST_F(Photo, KeysAndTheOperationStartCaptures) {
    struct Case {
        const char* what;
        bool call;
        const char* key;
        int heldFrames;
        int captures;
    };
    const Case cases[] = {
        {"k held captures once", false, "k", 5, 1},
        {"v held captures every frame", false, "v", 4, 4},
        {"CaptureScreenshot and k in one frame capture once", true, "k", 1, 1},
        {"CaptureScreenshot alone", true, nullptr, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one camera and its counter keeps rising, so the difference is compared.
        const int before = photo->counter;
        if (c.call) photo->CaptureScreenshot();
        if (c.key) input().keyDown(c.key);
        for (int i = 0; i < c.heldFrames; ++i) {
            frames(1);
            settle();  // a writer that keeps up (falling behind has its own test)
        }
        if (c.key) input().keyUp(c.key);
        // Two frames after the release must add no picture. They also let the key come up, so that
        // k counts as newly pressed when a later case uses it.
        frames(2);
        settle();
        EXPECT_EQ(photo->counter - before, c.captures);
    }
    // 1 + 4 + 1 + 1 captures, each in a file of its own.
    EXPECT_EQ(files().size(), 7u);
}

// The second pass matters as much as the first: an object that was already hidden must not be
// switched on once the picture is taken.
TEST_F(Photo, HiddenObjectIsOutOfThePictureAndBackInTheStateItHad) {
    for (const bool shownBefore : {true, false}) {
        SCOPED_TRACE(shownBefore ? "shown before" : "hidden before");
        renderer->watchedActiveWhileDrawing.clear();
        overlay->setActive(shownBefore);
        photo->CaptureScreenshot();
        frames(1);
        // Asserted before the entry is read, and exactly one: the list was cleared above, so a
        // second drawing in the same frame would show here.
        ASSERT_EQ(renderer->watchedActiveWhileDrawing.size(), 1u);
        EXPECT_FALSE(renderer->watchedActiveWhileDrawing[0]);
        EXPECT_EQ(overlay->activeSelf(), shownBefore);
    }
}

TEST_F(Photo, EachFormatWritesThePicture) {
    struct Case {
        PhotoTaking::Format format;
        const char* file;
    };
    const Case cases[] = {{PhotoTaking::Format::RAW, "screen_64x36_0.raw"},
                          {PhotoTaking::Format::PNG, "screen_64x36_0.png"},
                          {PhotoTaking::Format::JPG, "screen_64x36_0.jpg"},
                          {PhotoTaking::Format::PPM, "screen_64x36_0.ppm"}};
    PatternRenderer pattern;
    auto target = pattern.createTarget(64, 36);
    // Built by a separate renderer at the camera's capture size, so the files are compared with
    // the known pattern and not with what the camera returned.
    const RgbImage expected = pattern.readPixels(*target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        photo->format = c.format;
        photo->folder.clear();  // numbering is settled per format at the first capture
        photo->CaptureScreenshot();
        frames(1);
        settle();
        const auto file = bytes(shots() / c.file);
        switch (c.format) {
            case PhotoTaking::Format::RAW:
                // RAW has no header: 64 x 36 x 3 = 6912 bytes of pixels. The bytes were read as
                // char, which may be signed, and the conversion brings back values from 0 to 255.
                EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.end()), expected.pixels);
                break;
            case PhotoTaking::Format::PPM:
                // The header is 3 + 6 + 4 = 13 bytes for "P6", "64 36" and "255" with their line
                // ends. The size is asserted first because the iterators below reach 13 bytes in.
                ASSERT_EQ(file.size(), 13u + expected.pixels.size());
                EXPECT_EQ(std::string(file.begin(), file.begin() + 13), "P6\n64 36\n255\n");
                EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 13, file.end()), expected.pixels);
                break;
            case PhotoTaking::Format::PNG: {
                // Compressed bytes may differ between encoders, but PNG loses nothing, so the
                // decoded pixels must match exactly.
                auto decoded = readPng((shots() / c.file).string());
                ASSERT_TRUE(decoded);
                EXPECT_EQ(decoded->pixels, expected.pixels);
                break;
            }
            case PhotoTaking::Format::JPG:
                // JPEG is lossy, so the pixels are not compared; only the two bytes that open
                // every JPEG file are checked.
                ASSERT_GT(file.size(), 4u);
                EXPECT_EQ(std::uint8_t(file[0]), 0xFF);
                EXPECT_EQ(std::uint8_t(file[1]), 0xD8);
                break;
        }
    }
}

// No render texture may be left on the component after a capture, so the second picture uses the
// new size. The number runs on from the first capture in spite of the new size, which is why the
// second file ends in 1 and not 0.
TEST_F(Photo, WithoutKeepingTheTargetANewSizeTakesEffectAtOnce) {
    photo->optimizeForManyScreenshots = false;
    photo->folder = dataDir.string();
    photo->CaptureScreenshot();
    frames(1);
    photo->captureWidth = 32;
    photo->captureHeight = 18;
    photo->CaptureScreenshot();
    frames(1);
    settle();
    EXPECT_FALSE(photo->renderTexture);
    EXPECT_TRUE(fs::exists(dataDir / "screen_64x36_0.ppm"));
    EXPECT_TRUE(fs::exists(dataDir / "screen_32x18_1.ppm"));
}

// Holding v asks for a picture every frame, so 8 frames queue at least 160 ms of work.
TEST_F(Photo, WriterThatFallsBehindHoldsTheFrameAndLosesNoPicture) {
    // Each PNG takes 20 ms of one writer: far slower than the frames ask for them.
    auto slow = std::make_shared<SlowEncoder>();
    RenderService::find(*engine)->setEncoder(slow);
    photo->format = PhotoTaking::Format::PNG;
    input().keyDown("v");
    std::size_t mostPending = 0;
    for (int i = 0; i < 8; ++i) {
        frames(1);
        // Sampled after every frame, since the queue may be short again by the end. The largest
        // value must stay within the queue's depth, which is possible only if the frame waited, as
        // no picture is missing below.
        mostPending = std::max(mostPending, photo->writer()->pending());
    }
    input().keyUp("v");
    EXPECT_LE(mostPending, ScreenshotWriter::kQueueDepth);
    settle();
    EXPECT_EQ(photo->counter, 8);
    EXPECT_EQ(files().size(), 8u);
    const auto lines = log->lines();
    // One log line per picture, counted after settle so that the last ones are included.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Wrote screenshot"); }), 8);
}

TEST_F(Photo, FolderThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
    // An ordinary file in the place of a folder: creating anything below it fails with "Not a
    // directory" whatever the user's rights, so the test also works for root.
    std::ofstream(dataDir / "afile") << "not a folder";
    struct Case {
        const char* what;
        std::string dataFolder;  // empty: the scene's folder below
        std::string folder;
    };
    const Case cases[] = {
        {"the data folder cannot hold a screenshots folder", (dataDir / "afile").string(), ""},
        {"the scene's folder lies under a file", "", (dataDir / "afile" / "shots").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.dataFolder.empty()) setenv("CLASHFIELD_DATA_DIR", c.dataFolder.c_str(), 1);
        photo->folder = c.folder;
        // Both cases expect number 0 in the logged name, so the second must not carry on from the
        // first.
        photo->counter = 0;
        photo->CaptureScreenshot();
        frames(1);
        settle();
        // The path the message must name: the data folder gets the screenshots part, the scene's
        // own folder does not.
        const std::string folder = c.folder.empty() ? c.dataFolder + "/screenshots" : c.folder;
        EXPECT_TRUE(log->contains("Could not write screenshot " + folder + "/screen_64x36_0.ppm: Not a directory"));
        frames(2);  // still running
        // Gives the next case a data folder that works, so that only the scene's folder can be the
        // cause of its failure.
        setenv("CLASHFIELD_DATA_DIR", dataDir.c_str(), 1);
    }
    // Still the 12 characters of "not a folder": the failed captures did not replace the file.
    EXPECT_EQ(fs::file_size(dataDir / "afile"), 12u);
}

}  // namespace

// The panel is an object apart from the one that carries the component, so hiding it leaves the
// note's own object active. The note follows the writing and not the request: settle finishes the
// file, and the frame after it brings up the panel.
TEST_F(Photo, NoteShowsOnceTheFileIsOnDiskAndGoesAfterItsSeconds) {
    GameObject* holder = engine->createObject("PhotoNote");
    GameObject* panel = engine->createObject("photoNote");
    auto* note = holder->addComponent<PhotoNote>();
    note->panel = panel;
    note->text = panel->addComponent<Text>();
    frames(1);
    EXPECT_FALSE(panel->activeSelf());
    photo->CaptureScreenshot();
    frames(1);
    settle();
    frames(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(note->text->text.starts_with("Saved screen_64x36_0.ppm\nin ")) << note->text->text;
    // 170 frames are 2.83 s; the 15 after them make 3.08 s, just past the 3 s the note stays.
    frames(170);  // under 3 s
    EXPECT_TRUE(panel->activeSelf());
    frames(15);
    EXPECT_FALSE(panel->activeSelf());
}

// noteFor is called without an engine or a scene. The home folder is shortened to ~ only where it
// ends at a slash: with a home of /home/a, the path /home/ax/shots stays as it is. A failed
// picture is named without its folder.
TEST(PhotoNote, NamesTheFileAndItsFolderWithTheHomeFolderShort) {
    const char* home = std::getenv("HOME");
    const std::string h = home ? home : "";
    struct Case {
        std::string file;
        bool written, russian;
        std::string note;
    };
    const Case cases[] = {
        {h + "/.local/share/clashfield/screenshots/screen_3840x2160_4.png", true, false,
         "Saved screen_3840x2160_4.png\nin ~/.local/share/clashfield/screenshots"},
        {h + "/.local/share/clashfield/screenshots/screen_3840x2160_4.png", true, true,
         "Сохранён screen_3840x2160_4.png\nв ~/.local/share/clashfield/screenshots"},
        {"/data/shots/screen_64x36_0.ppm", true, false, "Saved screen_64x36_0.ppm\nin /data/shots"},
        {h + "x/shots/screen_1x1_0.raw", true, false, "Saved screen_1x1_0.raw\nin " + h + "x/shots"},  // not home
        {"/ro/screen_64x36_0.ppm", false, false, "Could not save screen_64x36_0.ppm"},
        {"/ro/screen_64x36_0.ppm", false, true, "Не удалось сохранить screen_64x36_0.ppm"},
    };
    for (const Case& c : cases) EXPECT_EQ(PhotoNote::noteFor(c.file, c.written, c.russian), c.note) << c.file;
}
