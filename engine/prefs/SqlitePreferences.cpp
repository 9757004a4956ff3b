#include "engine/prefs/SqlitePreferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"

namespace cf {

namespace {

namespace fs = std::filesystem;

// Stored in PRAGMA user_version; any other value means the file is not ours
// (or is from a future layout we cannot read).
constexpr int kSchemaVersion = 1;
// Files SQLite keeps beside the database. They belong to it: a hot -wal holds
// committed writes, so they move with the database and are never deleted.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Damaged: the file's content is bad and it must be set aside.
// Unavailable: the file may be fine but we cannot use it (permissions, locks, I/O).
enum class OpenStatus { Ok, Damaged, Unavailable };

struct OpenResult {
    OpenStatus status = OpenStatus::Ok;
    std::string why;
};

OpenResult failure(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    // The connection's message names the detail ("no such table: prefs"), when it still describes rc.
    const char* why = db && sqlite3_errcode(db) == primary ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {damaged ? OpenStatus::Damaged : OpenStatus::Unavailable, why};
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool anyExists(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) return true;
    for (const char* c : kCompanions)
        if (fs::exists(path + c, ec)) return true;
    return false;
}

class SqlitePreferences final : public Preferences {
public:
    explicit SqlitePreferences(std::string path);
    ~SqlitePreferences() override { close(); }

    int getInt(std::string_view key, int def) const override { return m_cache.getInt(key, def); }
    float getFloat(std::string_view key, float def) const override { return m_cache.getFloat(key, def); }
    bool hasKey(std::string_view key) const override { return m_cache.hasKey(key); }
    std::vector<PrefEntry> entries() const override { return m_cache.entries(); }

    void setInt(std::string_view key, int value) override {
        m_cache.setInt(key, value);
        save(key, {PrefType::Int, value, 0.f});
    }
    void setFloat(std::string_view key, float value) override {
        m_cache.setFloat(key, value);
        save(key, {PrefType::Float, 0, value});
    }
    void deleteAll() override {
        m_cache.deleteAll();
        if (!m_clear) return;
        int rc = sqlite3_step(m_clear);
        sqlite3_reset(m_clear);
        if (rc != SQLITE_DONE) reportWriteFailure(rc);
    }

private:
    OpenResult open();
    OpenResult createOrLoad();
    void close();
    // Renames the damaged file and its companions; the new name, or empty on failure.
    std::string setAside(std::string& why);
    void save(std::string_view key, PrefValue value);
    void reportWriteFailure(int rc);

    std::string m_path;
    MemoryPreferences m_cache;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_clear = nullptr;
    std::vector<int> m_reportedFailures;
};

// A store file of 0 bytes with no journal beside it: SQLite takes it for a new
// database, but a store we wrote never has 0 bytes, so something emptied it.
bool emptiedFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != 0 || ec) return false;
    for (const char* c : kCompanions)
        if (fs::exists(path + c, ec) && fs::file_size(path + c, ec) > 0) return false;
    return true;
}

SqlitePreferences::SqlitePreferences(std::string path) : m_path(std::move(path)) {
    if (emptiedFile(m_path))
        Log::info("preferences: " + m_path + " is empty (0 bytes); starting with empty preferences");
    OpenResult first = open();
    if (first.status == OpenStatus::Ok) return;
    if (first.status == OpenStatus::Unavailable) {
        Log::info("preferences: cannot use " + m_path + " (" + first.why + "); changes are kept for this run only");
        return;
    }
    m_cache.deleteAll();
    std::string moveError;
    std::string aside = setAside(moveError);
    if (aside.empty()) {
        Log::info("preferences: " + m_path + " is damaged (" + first.why + ") and cannot be moved aside (" + moveError +
                  "); changes are kept for this run only");
        return;
    }
    OpenResult second = open();
    if (second.status == OpenStatus::Ok)
        Log::info("preferences: " + m_path + " was damaged (" + first.why + "); moved it to " + aside +
                  " and started with empty preferences");
    else
        Log::info("preferences: " + m_path + " was damaged (" + first.why + "); moved it to " + aside +
                  " but cannot create a new store (" + second.why + "); changes are kept for this run only");
}

OpenResult SqlitePreferences::open() {
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        OpenResult r = failure(m_db, rc);
        close();
        return r;
    }
    // Until the file is known to be sound, closing must not checkpoint: that
    // would copy a -wal into a damaged file we are about to set aside.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another instance may hold the write lock for a moment; wait briefly rather than fail.
    sqlite3_busy_timeout(m_db, 250);
    OpenResult r = createOrLoad();
    if (r.status != OpenStatus::Ok) {
        close();
        return r;
    }
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return r;
}

OpenResult SqlitePreferences::createOrLoad() {
    // Runs one statement and hands each row to `row`; SQLITE_DONE on success.
    auto query = [this](const char* sql, auto&& row) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK)
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
        sqlite3_finalize(stmt);
        return rc;
    };

    // quick_check reads every page, so truncation and scrambled pages show here.
    std::string check;
    int rc = query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    });
    if (rc != SQLITE_DONE) return failure(m_db, rc);
    if (check != "ok") return {OpenStatus::Damaged, "integrity check: " + check};

    int version = 0, tables = 0;
    rc = query("PRAGMA user_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
    if (rc == SQLITE_DONE)
        rc = query("SELECT count(*) FROM sqlite_schema", [&](sqlite3_stmt* s) { tables = sqlite3_column_int(s, 0); });
    if (rc != SQLITE_DONE) return failure(m_db, rc);
    const bool fresh = version == 0 && tables == 0;
    if (!fresh && version != kSchemaVersion) return {OpenStatus::Damaged, "unknown schema " + std::to_string(version)};

    if (!fresh) {
        int skipped = 0;
        rc = query("SELECT key, value FROM prefs", [&](sqlite3_stmt* s) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string_view key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            sqlite3_int64 i = 0;
            switch (sqlite3_column_type(s, 1)) {
                case SQLITE_INTEGER:
                    i = sqlite3_column_int64(s, 1);
                    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
                        m_cache.set(key, {PrefType::Int, static_cast<int>(i), 0.f});
                        return;
                    }
                    break;
                case SQLITE_FLOAT:
                    m_cache.set(key, {PrefType::Float, 0, static_cast<float>(sqlite3_column_double(s, 1))});
                    return;
                default: break;
            }
            ++skipped;
        });
        // A table without our columns fails to prepare: the file is someone else's layout.
        if (rc == SQLITE_ERROR) return {OpenStatus::Damaged, std::string("wrong schema: ") + sqlite3_errmsg(m_db)};
        if (rc != SQLITE_DONE) return failure(m_db, rc);
        if (skipped > 0)
            Log::info("preferences: skipped " + std::to_string(skipped) + " unreadable entries in " + m_path);
    }

    // A read-only file still gives this run its values; writes stay in memory.
    if (sqlite3_db_readonly(m_db, "main") == 1) return {OpenStatus::Unavailable, "read-only file"};

    std::string mode;
    rc = query("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) {
        mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    });
    if (rc != SQLITE_DONE) return failure(m_db, rc);
    // Without WAL (a file system without shared memory) the rollback journal
    // still gives durable, atomic writes, only slower.
    if (mode != "wal") Log::info("preferences: " + m_path + " cannot use WAL mode; using journal mode " + mode);
    // FULL syncs the WAL at every commit, so a write survives power loss as
    // well as a crash; writes are rare enough (menu actions, battle results)
    // that its ~0.2 ms is not worth trading for NORMAL.
    rc = sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && fresh)
        rc = sqlite3_exec(m_db,
                          "BEGIN;"
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                          "PRAGMA user_version=1;"
                          "COMMIT;",
                          nullptr, nullptr, nullptr);
    static_assert(kSchemaVersion == 1, "update the version written above");
    // Autocommit: each statement is its own transaction, so every write is
    // durable (or rolled back whole) by the time step() returns.
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(m_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                                SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(m_db, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &m_clear, nullptr);
    if (rc != SQLITE_OK) return failure(m_db, rc);
    return {};
}

void SqlitePreferences::close() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_clear);
    m_upsert = m_clear = nullptr;
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

std::string SqlitePreferences::setAside(std::string& why) {
    const std::string base = m_path + ".corrupt-" + timestamp();
    std::string target = base;
    for (int n = 2; anyExists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(m_path, target, ec);
    // The companions keep their suffixes, so the set-aside file still opens with its -wal.
    for (const char* c : kCompanions)
        if (!ec && fs::exists(m_path + c)) fs::rename(m_path + c, target + c, ec);
    if (ec) {
        // A -wal left at the original path would be replayed into a new store; stay in memory instead.
        why = ec.message();
        return {};
    }
    return target;
}

void SqlitePreferences::save(std::string_view key, PrefValue value) {
    if (!m_upsert) return;
    // The key only needs to live until step() returns.
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value.type == PrefType::Int)
        sqlite3_bind_int(m_upsert, 2, value.intValue);
    else
        sqlite3_bind_double(m_upsert, 2, value.floatValue);
    int rc = sqlite3_step(m_upsert);
    sqlite3_reset(m_upsert);
    sqlite3_clear_bindings(m_upsert);
    if (rc != SQLITE_DONE) reportWriteFailure(rc);
}

void SqlitePreferences::reportWriteFailure(int rc) {
    // One line per kind of failure: a full disk must not log once per frame.
    const int primary = rc & 0xff;
    if (std::find(m_reportedFailures.begin(), m_reportedFailures.end(), primary) != m_reportedFailures.end()) return;
    m_reportedFailures.push_back(primary);
    Log::info("preferences: cannot save to " + m_path + " (" + sqlite3_errstr(rc) +
              "); changes are kept for this run only");
}

}  // namespace

std::unique_ptr<Preferences> openSqlitePreferences(const std::string& path) {
    return std::make_unique<SqlitePreferences>(path);
}

std::string defaultPreferencesPath() {
    if (const char* p = std::getenv("CLASHFIELD_PREFS"); p && *p) {
        fs::path parent = fs::path(p).parent_path();
        if (!parent.empty()) ensureFolder(parent.string());
        return p;
    }
    std::string folder = dataFolder();
    ensureFolder(folder);
    return folder + "/prefs.db";
}

}  // namespace cf
