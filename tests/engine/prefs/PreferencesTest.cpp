// Behaviour every preferences store shares, run against the in-memory store
// and the SQLite store. For the SQLite store each check runs again after
// closing and reopening the file, so it also proves what reaches the disk.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/SqlitePreferences.h"
#include "tests/engine/prefs/TempDir.h"

using namespace cf;

namespace {

// The path is ignored, so the fixture can call Store::open(path) alike for both stores. With
// kPersistent false the reopen step is compiled out: a new MemoryPreferences starts without the
// values written to the old one.
struct MemoryStore {
    static std::unique_ptr<Preferences> open(const std::string&) { return std::make_unique<MemoryPreferences>(); }
    static constexpr bool kPersistent = false;
};
struct SqliteStore {
    static std::unique_ptr<Preferences> open(const std::string& path) { return openSqlitePreferences(path); }
    static constexpr bool kPersistent = true;
};

// googletest builds a new fixture object for each test, so a test starts with its own folder and
// an empty store and can't see keys left by another.
template <class Store>
class PreferencesTest : public testing::Test {
protected:
    PreferencesTest() : path(dir.file("prefs.db")), prefs(Store::open(path)) {}

    // Runs `check` on the open store and, for a persistent one, again on a fresh
    // instance reading the same file.
    template <class Check>
    void checkNowAndAfterReopen(Check check) {
        {
            SCOPED_TRACE("same instance");
            check(*prefs);
        }
        // The constant is known per store type, so for MemoryStore this block is discarded when
        // the template is instantiated.
        if constexpr (Store::kPersistent) {
            // Close the first instance before opening the second. Assignment alone would run
            // open() while the old store still held the file, and the check would no longer prove
            // that closing leaves the data on disk.
            prefs.reset();
            prefs = Store::open(path);
            SCOPED_TRACE("after reopen");
            check(*prefs);
        }
    }

    // Declaration order matters. Members are initialised top down, so path can use dir and prefs
    // can use path; they are destroyed in reverse, so the store closes its file before dir removes
    // the folder.
    test::TempDir dir;
    std::string path;
    std::unique_ptr<Preferences> prefs;
};

using Stores = testing::Types<MemoryStore, SqliteStore>;
class StoreNames {
public:
    template <class T>
    static std::string GetName(int) {
        // Anything other than MemoryStore is named Sqlite, so a third store type needs its own
        // case here to be told apart in the test output.
        return std::is_same_v<T, MemoryStore> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PreferencesTest, Stores, StoreNames);

TYPED_TEST(PreferencesTest, AbsentKeysReadAsTheDefault) {
    // The fixture is a base class that depends on the type parameter, so its members have to be
    // reached through this->.
    Preferences& p = *this->prefs;
    EXPECT_EQ(p.getInt("missions"), 0);
    // A default other than 0 tells "returns the caller's default" apart from "returns zero".
    EXPECT_EQ(p.getInt("BGM_VOLUME_TYPE", 6), 6);
    EXPECT_EQ(p.getFloat("volume"), 0.f);
    EXPECT_EQ(p.getFloat("volume", 1.f), 1.f);
    EXPECT_FALSE(p.hasKey("missions"));
    EXPECT_TRUE(p.entries().empty());
}

TYPED_TEST(PreferencesTest, IntegerAndFloatAreSeparateTypes) {
    this->prefs->setInt("Diamonds", 150);
    this->prefs->setFloat("volume", 0.75f);
    // Rewriting a key with the other type replaces the old value and its type.
    this->prefs->setInt("retyped", 3);
    this->prefs->setFloat("retyped", 2.5f);
    this->checkNowAndAfterReopen([](Preferences& p) {
        EXPECT_EQ(p.getInt("Diamonds"), 150);
        // A read with the wrong type counts as absent: the caller gets -1, not 150 converted to a
        // float.
        EXPECT_EQ(p.getFloat("Diamonds", -1.f), -1.f);
        EXPECT_EQ(p.getFloat("volume"), 0.75f);
        EXPECT_EQ(p.getInt("volume", 6), 6);
        // The integer 3 written first must be gone, not hidden beside the float.
        EXPECT_EQ(p.getInt("retyped", -1), -1);
        EXPECT_EQ(p.getFloat("retyped"), 2.5f);
        EXPECT_TRUE(p.hasKey("Diamonds") && p.hasKey("volume") && p.hasKey("retyped"));
    });
}

TYPED_TEST(PreferencesTest, OverwriteKeepsTheLastValueExactly) {
    constexpr int kInts[] = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // These values expose lossy storage: 0.1f has no exact binary form, 1e-38f lies below the
    // smallest normal float (about 1.18e-38), and the last two sit at the top of the range and
    // beyond it.
    constexpr float kFloats[] = {0.1f, -0.f, 1e-38f, std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::infinity()};
    for (int i = 0; i < 5; ++i) {
        std::string n = std::to_string(i);
        // The throwaway value makes the next call an overwrite of an existing key instead of a
        // first insert.
        this->prefs->setInt("i" + n, 12345);
        this->prefs->setInt("i" + n, kInts[i]);
        this->prefs->setFloat("f" + n, 0.5f);
        this->prefs->setFloat("f" + n, kFloats[i]);
    }
    this->checkNowAndAfterReopen([&](Preferences& p) {
        for (int i = 0; i < 5; ++i) {
            std::string n = std::to_string(i);
            // The default 7 occurs in neither array, so a lost key can't pass for a stored value;
            // with a default of 0 a missing "i0" would go unnoticed.
            EXPECT_EQ(p.getInt("i" + n, 7), kInts[i]) << n;
            EXPECT_EQ(p.getFloat("f" + n, 7.f), kFloats[i]) << n;
        }
        // The comparison above can't see the sign, since -0.f == 0.f is true.
        EXPECT_TRUE(std::signbit(p.getFloat("f1")));  // -0 stays negative zero
    });
}

TYPED_TEST(PreferencesTest, KeysMatchExactly) {
    // Troop keys are decimal texts: "1", "01" and "1 " are different keys.
    this->prefs->setInt("1", 1);
    this->prefs->setInt("Heal", 2);
    this->prefs->setInt("", 3);
    this->prefs->setInt("音量", 4);
    this->checkNowAndAfterReopen([](Preferences& p) {
        EXPECT_EQ(p.getInt("1"), 1);
        EXPECT_EQ(p.getInt("01"), 0);
        EXPECT_EQ(p.getInt("1 "), 0);
        EXPECT_EQ(p.getInt("Heal"), 2);
        EXPECT_EQ(p.getInt("heal"), 0);
        EXPECT_EQ(p.getInt(""), 3);
        EXPECT_EQ(p.getInt("音量"), 4);
    });
}

TYPED_TEST(PreferencesTest, EntriesListEveryKeySortedWithItsType) {
    // Written as b, a, c, so returning the entries in insertion order would fail.
    this->prefs->setInt("b", 2);
    this->prefs->setFloat("a", 0.5f);
    this->prefs->setInt("c", -3);
    this->checkNowAndAfterReopen([](Preferences& p) {
        auto e = p.entries();
        // Stops the check here on a wrong count, since the lines below index e[0] to e[2].
        ASSERT_EQ(e.size(), 3u);
        EXPECT_EQ(e[0].key, "a");
        EXPECT_EQ(e[0].value.type, PrefType::Float);
        EXPECT_EQ(e[0].value.floatValue, 0.5f);
        EXPECT_EQ(e[1].key, "b");
        EXPECT_EQ(e[1].value.type, PrefType::Int);
        EXPECT_EQ(e[1].value.intValue, 2);
        EXPECT_EQ(e[2].key, "c");
        EXPECT_EQ(e[2].value.intValue, -3);
    });
}

TYPED_TEST(PreferencesTest, DeleteAllErasesEveryKeyAndTheStoreStaysUsable) {
    for (int i = 0; i < 25; ++i) this->prefs->setInt(std::to_string(i), 1);
    this->prefs->setFloat("volume", 1.f);
    this->prefs->deleteAll();
    // Written after the wipe, so the reopened store must show both the deletion and this later
    // write; the final count of 1 rules out leftovers from the 26 earlier keys.
    this->prefs->setInt("Firsttime", 1);
    this->checkNowAndAfterReopen([](Preferences& p) {
        EXPECT_EQ(p.getInt("12", -1), -1);
        EXPECT_FALSE(p.hasKey("volume"));
        EXPECT_EQ(p.getInt("Firsttime"), 1);
        EXPECT_EQ(p.entries().size(), 1u);
    });
}

}  // namespace
