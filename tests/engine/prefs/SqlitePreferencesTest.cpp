// The SQLite store on bad ground: damaged files, unusable locations, and
// writes that must survive the process being killed at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferences.h"
#include "tests/engine/prefs/TempDir.h"

using namespace cf;
namespace fs = std::filesystem;

namespace {

// Opens the store at `path` and returns it with the log lines the opening wrote.
std::unique_ptr<Preferences> openLogged(const std::string& path, std::vector<std::string>& lines) {
    auto sink = std::make_shared<CaptureSink>();
    Log::addSink(sink);
    auto prefs = openSqlitePreferences(path);
    Log::removeSink(sink);
    lines = sink->lines();
    return prefs;
}

// A real store file with enough keys to span many pages, closed cleanly (checkpointed).
void writeRealStore(const std::string& path) {
    auto prefs = openSqlitePreferences(path);
    for (int i = 0; i < 2000; ++i) prefs->setInt("troop-unlock-key-" + std::to_string(i), i);
}

std::vector<std::string> setAsideFiles(const test::TempDir& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        std::string name = e.path().filename().string();
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string key(int i) {
    std::string k = "k";  // appending sidesteps a false -Wrestrict in GCC 12 on "k" + to_string
    return k += std::to_string(i);
}

// Compares a file with the bytes it should hold without printing kilobytes of binary.
testing::AssertionResult holdsBytes(const std::string& path, const std::string& expected) {
    std::string actual = test::readBytes(path);
    if (actual == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << path << " holds " << actual.size() << " bytes that differ from the "
                                       << expected.size() << " expected";
}

struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
};

const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::string& path) {
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         test::writeBytes(path, bytes);
     }},
    {"truncated database",
     [](const std::string& path) {
         writeRealStore(path);
         std::string bytes = test::readBytes(path);
         test::writeBytes(path, bytes.substr(0, bytes.size() / 2));
     }},
    {"scrambled interior page",
     [](const std::string& path) {
         writeRealStore(path);
         std::string bytes = test::readBytes(path);
         for (std::size_t i = 3 * 4096; i < 4 * 4096 && i < bytes.size(); i += 7) bytes[i] = '\x5a';
         test::writeBytes(path, bytes);
     }},
    {"foreign schema version",
     [](const std::string& path) {
         writeRealStore(path);
         std::string bytes = test::readBytes(path);
         bytes[63] = 7;  // user_version, big-endian at offset 60
         test::writeBytes(path, bytes);
     }},
};

TEST(SqlitePreferences, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        test::TempDir dir;
        const std::string path = dir.file("prefs.db");
        damage.apply(path);
        const std::string damaged = test::readBytes(path);

        std::vector<std::string> lines;
        auto prefs = openLogged(path, lines);
        auto aside = setAsideFiles(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(fs::path(aside[0]).filename().string(),
                                     std::regex(R"(prefs\.db\.corrupt-\d{8}-\d{6})")))
            << aside[0];
        EXPECT_TRUE(holdsBytes(aside[0], damaged));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(aside[0]), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
        EXPECT_TRUE(prefs->entries().empty());

        prefs->setInt("Diamonds", 150);
        prefs.reset();
        prefs = openLogged(path, lines);
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(prefs->getInt("Diamonds"), 150);
    }
}

TEST(SqlitePreferences, RepeatedDamageNeverOverwritesAnEarlierDamagedCopy) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    std::vector<std::string> lines;
    for (const char* garbage : {"first damaged copy", "second damaged copy"}) {
        test::writeBytes(path, std::string(garbage) + std::string(600, '#'));
        openLogged(path, lines);
    }
    auto aside = setAsideFiles(dir);
    ASSERT_EQ(aside.size(), 2u);
    std::string a = test::readBytes(aside[0]), b = test::readBytes(aside[1]);
    EXPECT_TRUE(a.starts_with("first") || b.starts_with("first"));
    EXPECT_TRUE(a.starts_with("second") || b.starts_with("second"));
}

TEST(SqlitePreferences, HotWalMovesAsideWithItsDamagedDatabase) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    writeRealStore(path);
    // A process that dies without closing leaves its committed writes in the -wal.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto prefs = openSqlitePreferences(path);
        for (int i = 0; i < 50; ++i) prefs->setInt(std::to_string(i), i);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(fs::exists(path + "-wal"));
    const std::string wal = test::readBytes(path + "-wal");
    // Scramble a leaf far from the keys the child wrote, so SQLite reads the
    // -wal and finds the damage: closing must not checkpoint into this file.
    std::string db = test::readBytes(path);
    ASSERT_GE(db.size(), 8 * 4096u);
    for (std::size_t i = db.size() - 2 * 4096; i < db.size() - 4096; i += 7) db[i] = '\x5a';
    test::writeBytes(path, db);

    std::vector<std::string> lines;
    auto prefs = openLogged(path, lines);
    EXPECT_EQ(lines.size(), 1u);
    auto aside = setAsideFiles(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(holdsBytes(aside[0], db));
    EXPECT_TRUE(holdsBytes(aside[0] + "-wal", wal));
    EXPECT_TRUE(fs::exists(aside[0] + "-shm")) << "the -shm goes with its database";
    EXPECT_TRUE(prefs->entries().empty());
}

TEST(SqlitePreferences, EmptiedFileStartsEmptyWithOneLine) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    test::writeBytes(path, "");
    std::vector<std::string> lines;
    auto prefs = openLogged(path, lines);
    EXPECT_EQ(lines, std::vector<std::string>{"preferences: " + path + " is empty (0 bytes); starting with empty preferences"});
    EXPECT_TRUE(prefs->entries().empty());
    prefs->setInt("Diamonds", 150);
    prefs.reset();
    // Once written it is a store again: no line, the value is there.
    prefs = openLogged(path, lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(prefs->getInt("Diamonds"), 150);
}

TEST(SqlitePreferences, UnusableLocationKeepsValuesInMemoryAndLogsOnce) {
    test::TempDir dir;
    test::writeBytes(dir.file("blocker"), "a file, not a folder");
    const std::string path = dir.file("blocker/prefs.db");

    auto sink = std::make_shared<CaptureSink>();
    Log::addSink(sink);
    auto prefs = openSqlitePreferences(path);
    for (int i = 0; i < 100; ++i) prefs->setInt("Heal", i);
    prefs->setFloat("volume", 0.5f);
    prefs->deleteAll();
    prefs->setInt("Diamonds", 150);
    Log::removeSink(sink);

    EXPECT_EQ(sink->lines().size(), 1u);
    EXPECT_EQ(prefs->getInt("Diamonds"), 150);
    EXPECT_FALSE(prefs->hasKey("Heal"));
    EXPECT_TRUE(holdsBytes(dir.file("blocker"), "a file, not a folder"));
}

// A full disk, simulated with a file-size limit in a child process: writes fail
// mid-run, the values stay readable and the failure is logged once, not per write.
TEST(SqlitePreferences, FailingWritesKeepValuesInMemoryAndLogOnce) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto sink = std::make_shared<CaptureSink>();
        Log::addSink(sink);
        auto prefs = openSqlitePreferences(path);
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of killing
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        for (int i = 0; i < 200; ++i) prefs->setInt(key(i), i);
        prefs->setFloat("volume", 0.5f);
        bool ok = prefs->getInt(key(199)) == 199 && prefs->getFloat("volume") == 0.5f;
        auto lines = sink->lines();
        if (ok && lines.size() == 1) _exit(0);
        for (const auto& l : lines) std::fprintf(stderr, "logged: %s\n", l.c_str());
        _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "values lost or failure not logged exactly once";
    // What reached the disk before the limit is still a sound store.
    std::vector<std::string> lines;
    auto prefs = openLogged(path, lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(prefs->getInt(key(0)), 0);
    EXPECT_TRUE(prefs->hasKey(key(0)));
}

TEST(SqlitePreferences, ReadOnlyFileGivesItsValuesAndKeepsChangesInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    writeRealStore(path);
    const std::string before = test::readBytes(path);
    chmod(path.c_str(), 0444);

    auto sink = std::make_shared<CaptureSink>();
    Log::addSink(sink);
    auto prefs = openSqlitePreferences(path);
    for (int i = 0; i < 10; ++i) prefs->setInt("troop-unlock-key-1", 100 + i);
    Log::removeSink(sink);

    EXPECT_EQ(sink->lines().size(), 1u);
    EXPECT_EQ(prefs->getInt("troop-unlock-key-5"), 5);
    EXPECT_EQ(prefs->getInt("troop-unlock-key-1"), 109);
    EXPECT_TRUE(holdsBytes(path, before));
    EXPECT_TRUE(setAsideFiles(dir).empty());
}

// A child writes keys as fast as it can and reports each one over a pipe only
// after setInt returned; the parent kills it at a random moment. Every
// reported write must be in the file, with its value from this round.
TEST(SqlitePreferences, EveryReturnedWriteSurvivesAKill) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<int> killAfterUs(0, 30000);
    constexpr int kRounds = 40, kMaxKeys = 1000;
    int totalReported = 0;

    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            auto prefs = openSqlitePreferences(path);
            for (int i = 0; i < kMaxKeys; ++i) {
                prefs->setInt(key(i), round * 100000 + i);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
            _exit(0);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(rng)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        // Reports already in the pipe outlive the writer.
        int last = -1, index = 0;
        while (read(fds[0], &index, sizeof index) == sizeof index) last = index;
        close(fds[0]);
        totalReported += last + 1;

        auto prefs = openSqlitePreferences(path);
        int missing = 0;
        for (int i = 0; i <= last; ++i) missing += prefs->getInt(key(i)) != round * 100000 + i;
        EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
        // At most the one write in flight may have landed beyond the last report.
        if (last + 2 < kMaxKeys) {
            EXPECT_NE(prefs->getInt(key(last + 2)), round * 100000 + last + 2);
        }
    }
    // The kills must have landed mid-run, not only before the first write.
    EXPECT_GT(totalReported, kRounds);
}

TEST(SqlitePreferences, DefaultPathFollowsTheEnvironmentAndCreatesTheFolder) {
    test::TempDir dir;
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    const auto prefsVar = saved("CLASHFIELD_PREFS"), dataVar = saved("CLASHFIELD_DATA_DIR");

    setenv("CLASHFIELD_PREFS", dir.file("sim/run 1/p.db").c_str(), 1);
    EXPECT_EQ(defaultPreferencesPath(), dir.file("sim/run 1/p.db"));
    EXPECT_TRUE(fs::is_directory(dir.file("sim/run 1")));

    unsetenv("CLASHFIELD_PREFS");
    setenv("CLASHFIELD_DATA_DIR", dir.file("data").c_str(), 1);
    EXPECT_EQ(defaultPreferencesPath(), dir.file("data/prefs.db"));
    EXPECT_TRUE(fs::is_directory(dir.file("data")));

    restore("CLASHFIELD_PREFS", prefsVar);
    restore("CLASHFIELD_DATA_DIR", dataVar);
}

}  // namespace
