// The numbers the rules compute with (money, prices, troop limits, health, damage,
// speeds) are refused out of range where content or a script writes them, so the
// arithmetic on them cannot overflow: one loader line naming file, object and field,
// or a script error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../support/ShippedContent.h"
#include "engine/script/Script.h"

using namespace cf;
namespace fs = std::filesystem;

namespace {

// Each case writes a one-scene content folder, loads it into a fresh engine and compares the whole
// log with one expected line, so a second message fails the test as surely as a missing one.
TEST(ValueRanges, ContentBeyondAFieldsRangeGivesOneLineNamingFileObjectAndField) {
    struct Case {
        const char* component;
        const char* field;
        const char* value;  // JSON
        const char* shown;  // the field and value as the line names them, or "" when accepted
        const char* range;
    };
    // Most values lie one step past a bound, such as 1000000001 against 0..1000000000, or at the
    // ends of a 32-bit int. For a list the line names the element by its index from zero: [600,
    // 700, -1] is reported as missionGold[2].
    const Case cases[] = {
        {"GameManager", "currentMoney", "1000000001", "field currentMoney: 1000000001", "0..1000000000"},
        {"GameManager", "currentMoney", "-1", "field currentMoney: -1", "0..1000000000"},
        {"GameManager", "orcCurrentMoney", "2147483647", "field orcCurrentMoney: 2147483647", "0..1000000000"},
        {"GameManager", "sandbmaxTroops", "2147483647", "field sandbmaxTroops: 2147483647", "0..1000000"},
        {"GameManager", "troopsonField", "-1", "field troopsonField: -1", "0..1000000"},
        {"GameManager", "orcsInField", "1000001", "field orcsInField: 1000001", "0..1000000"},
        {"GameManager", "diamonds", "-2147483648", "field diamonds: -2147483648", "0..1000000000"},
        {"GameManager", "rwgold", "1000000001", "field rwgold: 1000000001", "0..1000000000"},
        {"GameManager", "rwtroops", "1000001", "field rwtroops: 1000001", "0..1000000"},
        {"GameManager", "reward", "-1", "field reward: -1", "0..1000000000"},
        {"GameManager", "rewardfromad", "1000000001", "field rewardfromad: 1000000001", "0..1000000000"},
        {"GameManager", "prices", "[40, -2147483648]", "field prices[1]: -2147483648", "0..1000000000"},
        {"GameManager", "orcprices", "[2147483647]", "field orcprices[0]: 2147483647", "0..1000000000"},
        {"GameManager", "missionGold", "[600, 700, -1]", "field missionGold[2]: -1", "0..1000000000"},
        {"GameManager", "maxTroops", "[2147483647]", "field maxTroops[0]: 2147483647", "0..1000000"},
        {"AI", "health", "10000001", "field health: 10000001", "0..10000000"},
        {"AI", "maxhp", "-1", "field maxhp: -1", "0..10000000"},
        {"AI", "damage", "1000001", "field damage: 1000001", "0..1000000"},
        {"AI", "damage", "-5", "field damage: -5", "0..1000000"},
        {"AI", "speed", "1000.5", "field speed: 1000.5", "0..1000"},
        {"AI", "atkspeed", "3601", "field atkspeed: 3601", "0..3600"},
        {"AI", "atkspeed", "-0.5", "field atkspeed: -0.5", "0..3600"},
    };
    registerAllComponents();
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("clashfield-ranges-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json") << R"({"scenes": ["T"]})";
    for (const Case& c : cases) {
        // The value goes in unquoted, so numbers and lists stay JSON: the speed case gives
        // {"type": "AI", "speed": 1000.5}. The stream is a temporary, closed at the end of this
        // statement, so the file is complete before the engine reads it.
        std::ofstream(dir / "scenes" / "T.json", std::ios::trunc)
            << R"({"objects": [{"name": "Holder", "components": [{"type": ")" << c.component << R"(", ")" << c.field
            << R"(": )" << c.value << "}]}]}";
        Engine engine;
        Content content(engine, dir.string());
        ASSERT_TRUE(content.install());
        // Capturing starts after the install, so only the load's lines count. The ASSERT above
        // returns before the sink is added, which leaves no sink behind.
        auto log = std::make_shared<CaptureSink>();
        Log::addSink(log);
        engine.scenes().loadScene(0);
        // The requested load happens here. No frame is run, so no component's update can add lines
        // of its own.
        engine.endOfFrame();
        Log::removeSink(log);
        // For the speed case this is "scenes/T.json: object Holder: component AI: field speed:
        // 1000.5 is outside 0..1000".
        EXPECT_EQ(log->lines(), std::vector<std::string>{std::string("scenes/T.json: object Holder: component ") +
                                                         c.component + ": " + c.shown + " is outside " + c.range})
            << c.component << "." << c.field << " " << c.value;
        EXPECT_TRUE(engine.allObjects().empty()) << "nothing half-built";
    }
    // With an error code, a failed removal does not throw and so cannot fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

struct ScriptRanges : test::ShippedContent {};

// The first three script lines are the same in each case and the accepted cases end with 0, so a
// status of 2 comes from the set line.
TEST_F(ScriptRanges, ASetBeyondAFieldsRangeStopsTheScriptWithStatusTwo) {
    installHost(engine, false);
    struct Case {
        const char* line;
        int status;
    };
    // The bounds themselves are allowed: 1000000000 passes and 1000000001 is refused.
    const Case cases[] = {
        {"set GameManager.currentMoney 1000000000", 0}, {"set GameManager.currentMoney 1000000001", 2},
        {"set GameManager.maxTroops[0] 1000000", 0},    {"set GameManager.maxTroops[0] 2147483647", 2},
        {"set GameManager.prices[3] -1", 2},            {"set GameManager.sandbmaxTroops 2147483647", 2},
    };
    for (const Case& c : cases) {
        ScriptRunner runner(engine, log, 1.0 / 60.0);
        addScriptCommands(runner);
        EXPECT_EQ(runner.runText("prefs.set missions 1\nscene Battle\nframes 1\n" + std::string(c.line)), c.status)
            << c.line;
    }
}

}  // namespace
