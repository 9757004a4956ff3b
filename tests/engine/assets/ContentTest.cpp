// Loading scenes and templates from content files, and the one clear error
// line that every kind of broken file gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../support/FixtureContent.h"
#include "engine/assets/Content.h"
#include "engine/core/TextFile.h"

using namespace cf;
using cf::test::Probe;

namespace {

// Runs scene files through Content and the engine's scene loader, then compares the live objects
// and the captured log with what each file should give. The fixture tests share one engine and
// content folder and load by name, either whole or in pieces over several frames. The error tests
// write their own small content folder under the system's temporary directory and build a fresh
// Engine and Content for each case. In both, a load is asked for first and judged only after the
// frame has ended, and a scene that fails must leave the objects already live untouched.
struct ContentFixture : cf::test::FixtureContent {
    void load(const std::string& name) {
        engine.scenes().loadScene(name);
        engine.endOfFrame();
    }
};

// One scene covers each way a field gets its value: plain numbers and lists, references to scene
// objects, references to templates, and a placed template whose fields are partly overridden.
TEST_F(ContentFixture, SceneFieldsReferencesAndTemplatesLoad) {
    load("Field");
    auto* p = engine.find("Controller")->getComponent<Probe>();
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->armed);
    EXPECT_EQ(p->mood, Probe::Mood::Angry);
    EXPECT_EQ(p->prices, (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(p->offset, Vec3(1, 0, 2));
    // References by path into an inactive panel and by bare name.
    ASSERT_TRUE(p->target);
    EXPECT_EQ(p->target->path(), "Panel/Label");
    ASSERT_TRUE(p->partner);
    EXPECT_EQ(p->partner->text, "Gold: 0");
    // A template reference points at the template itself, which is not in the scene.
    ASSERT_EQ(p->troops.size(), 2u);
    // The list keeps its empty place: entry 0 is the template, entry 1 stays null instead of being
    // dropped, so the size is still 2.
    ASSERT_TRUE(p->troops[0]);
    EXPECT_FALSE(p->troops[0]->isLive());
    EXPECT_FALSE(p->troops[1]);
    // A template placed in the scene, with a field override; its inner reference points into the copy.
    GameObject* grunt = engine.find("Grunt1");
    ASSERT_NE(grunt, nullptr);
    EXPECT_EQ(grunt->getComponent<Probe>()->count, 7);
    // Compares addresses, so a reference left pointing at the template's own Axe would fail even
    // though the names match.
    EXPECT_EQ(grunt->getComponent<Probe>()->target.get(), grunt->findChild("Axe"));
    EXPECT_EQ(engine.findWithTag("Enemy"), std::vector<GameObject*>{grunt});
    EXPECT_EQ(content.text("BadWord"), std::optional<std::string>("darn\n"));
    // A name that climbs out of its folder gives no text at all, not an empty one.
    EXPECT_FALSE(content.text("../build"));
}

// Camp is loaded first so that there is something to lose: the failed load must change neither the
// live objects nor the active scene's name.
TEST_F(ContentFixture, BrokenSceneGivesOneLineAndNoHalfBuiltScene) {
    load("Camp");
    load("Broken");
    EXPECT_NE(engine.find("Tent"), nullptr);  // the old scene stays
    EXPECT_EQ(engine.find("Ok"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene().name, "Camp");
    EXPECT_TRUE(log->contains("scenes/Broken.json: object Bad: component Probe: field count: expected an integer"))
        << testing::PrintToString(log->lines());
}

// Each case: a scene file's text and the error line it must give.
struct BadCase {
    const char* json;
    // The whole line, compared for equality, so a change of wording in the loader has to be made
    // here too.
    const char* error;
};

// The numbers sit just past what a field can hold. 1e39 is above the largest float, about 3.4e38,
// and 4294967303 is 2^32 + 7, which cut to 32 bits would turn into a plausible 7. Each must be
// refused before it is narrowed.
TEST(ContentErrors, EachFaultNamesFileObjectAndField) {
    Probe::registerType();
    const BadCase cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/T.json: object A: unknown component Nope"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
         "scenes/T.json: object A: component Probe has no field colour"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "Nowhere/X"}]}]})",
         "scenes/T.json: object A: field Probe.target: dangling reference \"Nowhere/X\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "troops": ["@units/Ghost"]}]}]})",
         "scenes/T.json: object A: field Probe.troops: missing template \"units/Ghost\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "partner": "B"}]}, {"name": "B"}]})",
         "scenes/T.json: object A: field Probe.partner: \"B\" has no Probe"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "positon": [0,0,0]}]}]})",
         "scenes/T.json: object A/B: unknown key \"positon\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mood": "Happy"}]}]})",
         "scenes/T.json: object A: component Probe: field mood: expected one of the enumeration's names"},
        // Wrong JSON types and values beyond what a field holds.
        {R"({"objects": [{"name": 5}]})", "scenes/T.json: object ?: \"name\" must be a string"},
        {R"({"objects": [{"name": null}]})", "scenes/T.json: object ?: \"name\" must be a string"},
        {R"({"objects": [{"name": "A", "children": [{"name": ["B"]}]}]})",
         "scenes/T.json: object A/?: \"name\" must be a string"},
        {R"({"objects": [{"name": "A", "template": "broken/NamedByNumber"}]})",
         "scenes/T.json: object A: templates/broken/NamedByNumber.json: object ?: \"name\" must be a string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1e39}]}]})",
         "scenes/T.json: object A: component Probe: field speed: expected a number"},
        {R"({"objects": [{"name": "A", "position": [0, 1e300, 0]}]})",
         "scenes/T.json: object A: \"position\" must be [x, y, z]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mood": 4294967303}]}]})",
         "scenes/T.json: object A: component Probe: field mood: expected an enumeration name or value"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mood": 1.5}]}]})",
         "scenes/T.json: object A: component Probe: field mood: expected an enumeration name or value"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "slot": -1}]}]})",
         "scenes/T.json: object A: component Probe: field slot: -1 is outside 0..9"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "prices": [1, "2"]}]}]})",
         "scenes/T.json: object A: component Probe: field prices: expected a list of integers"},
        // Ranges that the arithmetic on a value cannot overflow.
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "prices": [1, 1001]}]}]})",
         "scenes/T.json: object A: component Probe: field prices[1]: 1001 is outside 0..1000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "prices": [-2147483648]}]}]})",
         "scenes/T.json: object A: component Probe: field prices[0]: -2147483648 is outside 0..1000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "rate": 10.5}]}]})",
         "scenes/T.json: object A: component Probe: field rate: 10.5 is outside 0..10"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "rate": -1e-30}]}]})",
         "scenes/T.json: object A: component Probe: field rate: -1e-30 is outside 0..10"},
    };
    // The process id keeps test processes running at the same time out of each other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("cf-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates" / "broken");
    // Puts T at index 0 of the build list, which is what loadScene(0) below asks for.
    std::ofstream(dir / "build.json") << R"({"scenes": ["T"]})";
    std::ofstream(dir / "templates" / "broken" / "NamedByNumber.json") << R"({"name": 12})";
    // Loads the scene text as scenes/T.json; returns the log lines and whether anything was built.
    auto load = [&](const char* json, bool& built) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Content reads it; trunc removes the previous case's text.
        std::ofstream(dir / "scenes" / "T.json", std::ios::trunc) << json;
        // A new engine for each call, so objects from an earlier case cannot make built true.
        Engine engine;
        Content content(engine, dir.string());
        EXPECT_TRUE(content.install());
        auto log = std::make_shared<CaptureSink>();
        // Added after install, so the lines returned come from loading the scene alone.
        Log::addSink(log);
        engine.scenes().loadScene(0);
        engine.endOfFrame();
        Log::removeSink(log);
        built = !engine.allObjects().empty();
        return log->lines();
    };
    bool built = false;
    for (const auto& c : cases) {
        // Equality with a one-element list also fails on a second line, such as a follow-up error
        // caused by the first.
        EXPECT_EQ(load(c.json, built), std::vector<std::string>{c.error}) << c.json;
        EXPECT_FALSE(built) << c.json;
    }
    auto lines = load(R"({"objects": [{"name": "A",]})", built);
    ASSERT_EQ(lines.size(), 1u);
    // The parser's own words follow the prefix, so only the start is compared: rfind with position
    // 0 can match nowhere but at index 0.
    EXPECT_EQ(lines[0].rfind("scenes/T.json: malformed JSON: ", 0), 0u) << lines[0];
    EXPECT_FALSE(built);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Every live object's path in creation order, the order searches and updates follow.
std::vector<std::string> liveObjects(cf::Engine& engine) {
    std::vector<std::string> out;
    // Marks an object by its own active flag; a child that is on under a parent that is off gets
    // no mark.
    for (GameObject* o : engine.allObjects()) out.push_back(o->path() + (o->activeSelf() ? "" : " off"));
    return out;
}

// Takes the result of a whole load as the measure, replaces that scene with Camp, then loads the
// same scene in pieces and expects the same list.
TEST_F(ContentFixture, PiecewiseLoadBuildsWhatAWholeLoadBuilds) {
    load("Field");
    // Kept as strings, so the list stays usable after these objects are replaced.
    const auto whole = liveObjects(engine);
    engine.scenes().loadScene("Camp");
    engine.endOfFrame();

    auto op = engine.scenes().loadSceneAsync("Field");
    std::vector<float> progress;
    while (!op->done) {
        engine.frame(1.0 / 60.0);
        progress.push_back(op->progress);
        // Ends the test if the load never finishes, instead of looping for good.
        ASSERT_LT(progress.size(), 200u);
        // Asked again after the frame, because that frame may be the one that finished the load
        // and made Controller live.
        if (!op->done) EXPECT_EQ(engine.find("Controller"), nullptr);  // nothing of it live before it is in
    }
    EXPECT_FALSE(op->failed);
    // Equal neighbours pass, so a frame may bring no progress, but it may never fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.f);
    // Compares order and active marks as well as paths, so building the same objects in another
    // order fails.
    EXPECT_EQ(liveObjects(engine), whole);
    auto* p = engine.find("Controller")->getComponent<Probe>();
    ASSERT_TRUE(p->target);
    // References must be resolved in the piecewise load too, which the list of paths alone would
    // not show.
    EXPECT_EQ(p->target->path(), "Panel/Label");
}

TEST_F(ContentFixture, PiecewiseLoadOfABrokenSceneKeepsTheCurrentOne) {
    load("Camp");
    const auto before = liveObjects(engine);
    auto op = engine.scenes().loadSceneAsync("Broken");
    // Stops after 20 frames at the latest; the check of done below tells a finished load from one
    // that ran out of frames.
    for (int i = 0; i < 20 && !op->done; ++i) engine.frame(1.0 / 60.0);
    EXPECT_TRUE(op->done);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(engine.scenes().activeScene().name, "Camp");
    EXPECT_EQ(liveObjects(engine), before);
}

TEST_F(ContentFixture, LoadAskedForDuringAPiecewiseLoadReplacesIt) {
    load("Camp");
    auto op = engine.scenes().loadSceneAsync("Field");
    // Two frames let the piecewise load get under way, so the next request meets it unfinished.
    engine.frame(1.0 / 60.0);
    engine.frame(1.0 / 60.0);
    engine.scenes().loadScene("Camp");
    // Checked before another frame runs: the replaced load is closed by the request itself, and as
    // failed, so code waiting on it does not wait for ever.
    EXPECT_TRUE(op->done);
    EXPECT_TRUE(op->failed);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(engine.find("Controller"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene().name, "Camp");
}

}  // namespace

// Judges names by their form alone: the scenes folder stays empty, yet "Menu" and "sub/Level" are
// accepted. "a/../../b" is refused because it enters one folder and climbs two, ending above
// scenes.
TEST(ContentErrors, SceneNamesOfTheBuildListStayInsideTheContentFolder) {
    auto dir = std::filesystem::temp_directory_path() / ("cf-build-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {{"Menu", true},       {"sub/Level", true}, {"../Menu", false}, {"a/../../b", false},
                          {"/etc/passwd", false}, {"..\\x", false},   {"", false}};
    for (const Case& c : cases) {
        std::string quoted;
        // Doubles each backslash for JSON, so ..\x is written as ..\\x and read back as ..\x. Left
        // single, it would be malformed JSON and the name check would not be reached.
        for (char ch : std::string(c.name)) quoted += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
        std::ofstream(dir / "build.json", std::ios::trunc) << "{\"scenes\": [\"" << quoted << "\"]}";
        Engine engine;
        Content content(engine, dir.string());
        auto log = std::make_shared<CaptureSink>();
        Log::addSink(log);
        EXPECT_EQ(content.install(), c.accepted) << c.name;
        Log::removeSink(log);
        if (!c.accepted) {
            // The expected line passes the name through printable, as the logged one must, and
            // allows no other line beside it.
            EXPECT_EQ(log->lines(), std::vector<std::string>{"build.json: scene name \"" + printable(c.name) +
                                                             "\" must name a file of the content's scenes folder"})
                << c.name;
        }
    }
    std::error_code ec;
    // With an error code remove_all reports a failure there instead of throwing, so a failed
    // clean-up does not fail the test.
    std::filesystem::remove_all(dir, ec);
}
