// The game-script language against a real engine and fixture content:
// parsing, every built-in command, and the exit status and report of failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../support/FixtureContent.h"
#include "engine/assets/Content.h"
#include "engine/script/Script.h"

using namespace cf;
using cf::test::Probe;

namespace {

// Runs script text through a ScriptRunner bound to the fixture's engine and log, then checks the
// returned status and the text left on stderr. Status 0 means the script ran through, 1 that an
// expectation failed, and 2 that a line was malformed or its command could not be carried out. One
// engine and one runner serve every run within a test, so a script that needs a known scene loads
// it itself. The parser test stands apart: it calls parseScript directly and needs no engine.
struct ScriptFixture : cf::test::FixtureContent {
    ScriptRunner runner{engine, log};
    std::string errors;

    // Each call replaces `errors`, so a report has to be checked before the next run. Capturing
    // starts right before the script and ends right after it, because googletest allows only one
    // stderr capture at a time.
    int run(const std::string& text) {
        testing::internal::CaptureStderr();
        int rc = runner.runText(text);
        errors = testing::internal::GetCapturedStderr();
        return rc;
    }
};

TEST(ScriptParser, WordsQuotesCommentsAndLineNumbers) {
    std::string error;
    auto lines = parseScript("# heading\n\nexpect.text Label \"Gold: 10\"  # trailing\r\nset A.b \"say \\\"hi\\\"\"\n", error);
    ASSERT_TRUE(lines) << error;
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0].number, 3);
    // The command word is not among the arguments. Quotes keep "Gold: 10" together as one argument
    // and are stripped, and the trailing comment is dropped.
    EXPECT_EQ((*lines)[0].args, (std::vector<std::string>{"Label", "Gold: 10"}));
    EXPECT_EQ((*lines)[1].args[1], "say \"hi\"");
    EXPECT_FALSE(parseScript("frames 1\nexpect.log \"open\n", error));
    EXPECT_EQ(error, "line 2: unterminated quote");
}

TEST_F(ScriptFixture, MalformedLinesAreErrorsBeforeAnythingRuns) {
    EXPECT_EQ(run("prefs.set Diamonds 5\nfly away\n"), 2);
    EXPECT_EQ(errors, "line 2: unknown command fly\n");
    EXPECT_EQ(engine.prefs().getInt("Diamonds"), 0);  // nothing ran
    EXPECT_EQ(run("frames\n"), 2);
    EXPECT_EQ(errors, "line 1: frames takes 1 to 1 arguments, got 0\n");
    EXPECT_EQ(run("frames many\n"), 2);
    EXPECT_EQ(run("scene Nowhere\n"), 2);
    EXPECT_EQ(errors, "line 1: scene Nowhere: no scene Nowhere in the build\n");
}

// One command checks both integer and float keys. Heal is never set and still compares equal to 0,
// as does Diamonds once the prefs are cleared.
TEST_F(ScriptFixture, PrefsCommandsAndExpectations) {
    EXPECT_EQ(run("prefs.set Diamonds 150\n"
                  "prefs.setf volume 0.5\n"
                  "expect.prefs Diamonds 150\n"
                  "expect.prefs volume 0.5\n"
                  "expect.prefs Heal 0\n"
                  "prefs.clear\n"
                  "expect.prefs Diamonds 0\n"),
              0)
        << errors;
    // Integers have to match exactly: 149 against 150 is a failed expectation, hence status 1 and
    // not 2, and the report gives the value found.
    EXPECT_EQ(run("prefs.set Diamonds 149\nexpect.prefs Diamonds 150\n"), 1);
    EXPECT_EQ(errors, "line 2: expect.prefs Diamonds 150 failed: found 149\n");
}

TEST_F(ScriptFixture, SceneCallSetAndFieldExpectations) {
    // The lines build on each other, so their order matters. Probe.count goes 3 -> 4 by the first
    // Bump and is still 4 after Grunt1's own probe was bumped to 8, so naming an object reaches
    // that object's component alone. Later takes effect between 0.9 s and 0.9 + 0.2 = 1.1 s of
    // game time, which is why the count is read on both sides of that moment.
    EXPECT_EQ(run("scene Field\n"
                  "expect.field Probe.count 3\n"
                  "call Probe.Bump\n"
                  "expect.field Probe.count 4\n"
                  "call Grunt1 Probe.Bump\n"
                  "expect.field Grunt1 Probe.count 8\n"
                  "set Probe.prices[1] 250\n"
                  "expect.field Probe.prices[1] 250\n"
                  "set Probe.speed 0.25\n"
                  "expect.field Probe.speed 0.2504\n"    // floats within 1e-3
                  "set Probe.mood Asleep\n"
                  "expect.field Probe.mood Asleep\n"
                  "expect.field Probe.partner \"Gold: 0\"\n"  // a reference to a label compares its text
                  "expect.field Probe.target true\n"          // an object reference: its own active flag
                  "expect.active Panel false\n"
                  "expect.active Panel/Label false\n"
                  "expect.count Enemy 1\n"
                  "call Probe.Say \"hi there\"\n"
                  "expect.log \"probe says hi there\"\n"
                  "expect.nolog \"probe says bye\"\n"
                  "call Probe.Spawn 0\n"
                  "expect.count Enemy 2\n"
                  "call Probe.Later\n"
                  "seconds 0.9\n"
                  "expect.field Probe.count 4\n"
                  "seconds 0.2\n"
                  "expect.field Probe.count 5\n"),
              0)
        << errors;
}

TEST_F(ScriptFixture, FailuresAndErrorsReportLineCommandAndFinding) {
    // `report` is the whole stderr text, compared exactly, and is empty where the status is 0.
    struct Case {
        const char* script;
        int status;
        const char* report;
    };
    // The limits are tried from both sides where they have two: slot takes 0..9, so 10 and -1 both
    // fail, and 2147483648 is one above the largest 32-bit value while -2147483648, the smallest,
    // is accepted. 1e39 lies beyond the float maximum of about 3.4e38. The quit row passes only
    // because nothing after quit runs, as its count of 99 would fail.
    const Case cases[] = {
        {"scene Field\nexpect.field Probe.count 9\n", 1, "line 2: expect.field Probe.count 9 failed: found \"3\"\n"},
        {"scene Field\nexpect.count Enemy 5\n", 1, "line 2: expect.count Enemy 5 failed: found 1\n"},
        {"scene Field\nexpect.active Panel true\n", 1, "line 2: expect.active Panel true failed: it is not active\n"},
        {"scene Field\nexpect.nolog \"probe says x\"\n", 0, ""},
        {"scene Field\ncall Probe.Fly\n", 2, "line 2: call Probe.Fly: Probe has no operation Fly\n"},
        {"scene Field\nset Probe.prices[7] 1\n", 2, "line 2: set Probe.prices[7] 1: Probe.prices has 3 elements, no [7]\n"},
        {"scene Field\nset Probe.count lots\n", 2, "line 2: set Probe.count lots: \"lots\" is not an integer for count\n"},
        {"scene Field\ncall Ghost.Bump\n", 2, "line 2: call Ghost.Bump: no active component Ghost\n"},
        {"scene Broken\n", 2, "line 1: scene Broken: scene Broken did not load (see the log)\n"},
        {"quit\nexpect.count Enemy 99\n", 0, ""},
        // Values that would overflow what they are stored in, or an index out of its range.
        {"prefs.setf x 1e39\n", 2, "line 1: prefs.setf x 1e39: \"1e39\" is not a 32-bit float\n"},
        {"seconds 1e300\n", 2, "line 1: seconds 1e300: \"1e300\" seconds are more frames than a run can count\n"},
        {"seconds nan\n", 2, "line 1: seconds nan: \"nan\" is not a duration\n"},
        {"scene Field\nset Probe.slot 10\n", 2, "line 2: set Probe.slot 10: 10 is outside 0..9 for slot\n"},
        {"scene Field\nset Probe.slot -1\n", 2, "line 2: set Probe.slot -1: -1 is outside 0..9 for slot\n"},
        {"scene Field\nset Probe.prices[2] 1001\n", 2, "line 2: set Probe.prices[2] 1001: 1001 is outside 0..1000 for prices\n"},
        {"scene Field\nset Probe.rate 11\n", 2, "line 2: set Probe.rate 11: 11 is outside 0..10 for rate\n"},
        {"scene Field\nset Probe.rate nan\n", 2, "line 2: set Probe.rate nan: \"nan\" is not a number for rate\n"},
        {"scene Field\nset Probe.mood Grumpy\n", 2,
         "line 2: set Probe.mood Grumpy: \"Grumpy\" is not an enumeration name or a 32-bit value for mood\n"},
        {"scene Field\nset Probe.mood 2147483648\n", 2,
         "line 2: set Probe.mood 2147483648: \"2147483648\" is not an enumeration name or a 32-bit value for mood\n"},
        // A 32-bit enumeration takes any 32-bit value, named or not, and reads it back as written.
        {"scene Field\nset Probe.mood 7\nexpect.field Probe.mood 7\nset Probe.mood -2147483648\n"
         "expect.field Probe.mood -2147483648\nset Probe.mood 2\nexpect.field Probe.mood Asleep\n", 0, ""},
    };
    // The rows share one engine, so those that touch a Probe begin with `scene Field` and do not
    // depend on what an earlier row set.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.script), c.status) << c.script;
        EXPECT_EQ(errors, c.report) << c.script;
    }
}

TEST_F(ScriptFixture, DumpWritesTheSceneState) {
    // The process id keeps test processes running at the same time from writing to the same file.
    auto path = std::filesystem::temp_directory_path() / ("cf-dump-" + std::to_string(::getpid()) + ".json");
    ASSERT_EQ(run("scene Field\nprefs.set Diamonds 7\ndump " + path.string() + "\n"), 0) << errors;
    std::ifstream in(path);
    // The dump is searched as plain text and not parsed, so the checks also depend on its spacing,
    // such as the blank after the colon in "Diamonds": 7.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    EXPECT_NE(text.find("\"Controller\""), std::string::npos);
    EXPECT_NE(text.find("\"Diamonds\": 7"), std::string::npos);
    // A reference to an object is written as its path in the scene, here an object below the
    // inactive Panel.
    EXPECT_NE(text.find("\"target\": \"Panel/Label\""), std::string::npos);
    EXPECT_EQ(run("dump /nonexistent-folder/x.json\n"), 2);
    // /dev/full opens, takes the buffered bytes, and fails only when they are flushed at close.
    if (std::filesystem::exists("/dev/full")) {
        // A dump that checked only the open and the writes would report success here, so the
        // result of the close has to count too.
        EXPECT_EQ(run("scene Field\ndump /dev/full\n"), 2);
        EXPECT_EQ(errors, "line 2: dump /dev/full: cannot write /dev/full\n");
    }
}

}  // namespace
