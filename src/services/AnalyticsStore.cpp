#include "services/AnalyticsStore.h"

#include <filesystem>
#include <system_error>

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/io/SqliteFile.h"

namespace {

// Marks a file as ours: the store_info table holds these two rows.
constexpr const char* FORMAT_NAME = "tidecatch-usage";
constexpr const char* FORMAT_VERSION = "1";

constexpr const char* SCHEMA = R"sql(
CREATE TABLE store_info(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE runs(run_id TEXT PRIMARY KEY, channel TEXT NOT NULL, started_at INTEGER NOT NULL);
CREATE TABLE moments(id INTEGER PRIMARY KEY, run_id TEXT NOT NULL, time INTEGER NOT NULL,
                     kind TEXT NOT NULL);
CREATE TABLE events(id INTEGER PRIMARY KEY, run_id TEXT NOT NULL, time INTEGER NOT NULL,
                    name TEXT NOT NULL);
CREATE TABLE event_attributes(event_id INTEGER NOT NULL REFERENCES events(id),
                              name TEXT NOT NULL, value TEXT NOT NULL,
                              PRIMARY KEY(event_id, name));
)sql";

// A prepared statement that finalizes itself. Values go in through bind(), never into the
// SQL text.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        _result = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const {
        return _result == SQLITE_OK || _result == SQLITE_ROW || _result == SQLITE_DONE;
    }
    int result() const { return _result; }

    Statement& bind(int index, const std::string& text) {
        if (ok()) {
            _result = sqlite3_bind_text(_stmt, index, text.c_str(), static_cast<int>(text.size()),
                                        SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        if (ok()) {
            _result = sqlite3_bind_int64(_stmt, index, value);
        }
        return *this;
    }
    // True while there is a row to read.
    bool step() {
        if (!ok()) {
            return false;
        }
        _result = sqlite3_step(_stmt);
        return _result == SQLITE_ROW;
    }
    // Runs a statement that returns no rows; true when it worked.
    bool run() {
        step();
        return _result == SQLITE_DONE;
    }
    std::string text(int column) const {
        const unsigned char* value = sqlite3_column_text(_stmt, column);
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    int integer(int column) const { return sqlite3_column_int(_stmt, column); }

private:
    sqlite3_stmt* _stmt = nullptr;
    int _result;
};

}  // namespace

AnalyticsStore::~AnalyticsStore() {
    close();
}

void AnalyticsStore::close() {
    if (_db && _db != _snapshot.db()) {
        sqlite3_close_v2(_db);
    }
    _db = nullptr;
    _snapshot.close();
}

bool AnalyticsStore::open(const std::string& path) {
    close();
    _path = path;
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        // What looking at a damaged file makes beside it does not go aside with it.
        const std::vector<std::string> companions = engine::SqliteFile::companions(path);
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            engine::log("AnalyticsStore: cannot open %s (%s); usage is not recorded", path.c_str(),
                        _db ? sqlite3_errmsg(_db) : "out of memory");
            close();
            return false;
        }
        sqlite3_busy_timeout(_db, 200);
        std::string detail;
        switch (check(detail)) {
            case Check::Ours:
                return execute("PRAGMA journal_mode=WAL") && execute("PRAGMA synchronous=NORMAL") &&
                       noWaitingForLocks();
            case Check::Empty:
                return execute("PRAGMA journal_mode=WAL") && execute("PRAGMA synchronous=NORMAL") &&
                       createSchema() && noWaitingForLocks();
            case Check::Foreign:
            case Check::Broken:
                close();
                engine::SqliteFile::removeCompanionsMadeSince(path, companions);
                if (attempt > 0 || !moveAside(detail)) {
                    close();
                    return false;
                }
                break;
            case Check::Unavailable:
                engine::log("AnalyticsStore: cannot read %s (%s); usage is not recorded",
                            path.c_str(), detail.c_str());
                close();
                engine::SqliteFile::removeCompanionsMadeSince(path, companions);
                return false;
        }
    }
    return false;
}

bool AnalyticsStore::openForReading(const std::string& path, std::string& error) {
    close();
    _path = path;
    std::error_code fsError;
    if (!std::filesystem::is_regular_file(path, fsError)) {
        error = "there is no usage store at " + path;
        return false;
    }
    // A look that writes nothing beside the file, not even SQLite's journal files.
    std::string reason;
    if (!_snapshot.open(path, reason)) {
        error = "cannot open " + path + " (" + reason + ")";
        return false;
    }
    _db = _snapshot.db();
    std::string detail;
    if (check(detail) != Check::Ours) {
        error = path + " is not a usage store of this game (" + detail + ")";
        close();
        return false;
    }
    return true;
}

AnalyticsStore::Check AnalyticsStore::check(std::string& detail) {
    const engine::SqliteFile::Check integrity = engine::SqliteFile::quickCheck(_db);
    if (integrity.health != engine::SqliteFile::Health::Sound) {
        detail = integrity.health == engine::SqliteFile::Health::Damaged
                     ? "damaged: " + integrity.reason
                     : engine::SqliteFile::describe(_db, sqlite3_errcode(_db), _path);
        return integrity.health == engine::SqliteFile::Health::Damaged ? Check::Broken
                                                                       : Check::Unavailable;
    }
    {
        Statement tables(_db, "SELECT count(*) FROM sqlite_master");
        if (!tables.step()) {
            detail = sqlite3_errmsg(_db);
            return engine::SqliteFile::healthOf(tables.result()) ==
                           engine::SqliteFile::Health::Damaged
                       ? Check::Broken
                       : Check::Unavailable;
        }
        if (tables.integer(0) == 0) {
            return Check::Empty;
        }
    }
    Statement info(_db, "SELECT value FROM store_info WHERE key = ?");
    std::string format;
    if (info.bind(1, std::string("format")).step()) {
        format = info.text(0);
    }
    Statement version(_db, "SELECT value FROM store_info WHERE key = ?");
    std::string formatVersion;
    if (version.bind(1, std::string("version")).step()) {
        formatVersion = version.text(0);
    }
    if (format != FORMAT_NAME || formatVersion != FORMAT_VERSION) {
        detail = "another program's database";
        return Check::Foreign;
    }
    return Check::Ours;
}

bool AnalyticsStore::createSchema() {
    if (!execute("BEGIN IMMEDIATE")) {
        return false;
    }
    bool ok = execute(SCHEMA);
    for (const auto& [key, value] :
         {std::pair{"format", FORMAT_NAME}, {"version", FORMAT_VERSION}}) {
        ok = ok && Statement(_db, "INSERT INTO store_info(key, value) VALUES(?, ?)")
                       .bind(1, std::string(key))
                       .bind(2, std::string(value))
                       .run();
    }
    if (!ok || !execute("COMMIT")) {
        engine::log("AnalyticsStore: cannot set up %s (%s); usage is not recorded", _path.c_str(),
                    sqlite3_errmsg(_db));
        execute("ROLLBACK");
        close();
        return false;
    }
    return true;
}

bool AnalyticsStore::moveAside(const std::string& reason) {
    close();
    std::string error;
    const std::string aside = engine::SqliteFile::moveAside(_path, ".broken-", error);
    if (aside.empty()) {
        engine::log(
            "AnalyticsStore: %s is not a usage store (%s) and cannot be moved aside "
            "(%s); usage is not recorded",
            _path.c_str(), reason.c_str(), error.c_str());
        return false;
    }
    engine::log(
        "AnalyticsStore: %s is not a usage store (%s); moved it to %s and started a new "
        "one",
        _path.c_str(), reason.c_str(), aside.c_str());
    return true;
}

bool AnalyticsStore::noWaitingForLocks() {
    // Writes come from the frame loop: one that meets a lock fails at once and its records
    // wait for the next try, rather than the frame waiting for the lock.
    sqlite3_busy_timeout(_db, 0);
    return true;
}

bool AnalyticsStore::execute(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool AnalyticsStore::write(const std::vector<AnalyticsRecord>& records) {
    if (!_db) {
        return false;
    }
    if (!execute("BEGIN IMMEDIATE")) {
        return false;
    }
    bool ok = true;
    for (const AnalyticsRecord& record : records) {
        if (!ok) {
            break;
        }
        if (record.kind == AnalyticsRecord::Kind::Moment) {
            if (record.name == "start") {
                ok = Statement(_db,
                               "INSERT OR IGNORE INTO runs(run_id, channel, started_at) "
                               "VALUES(?, ?, ?)")
                         .bind(1, record.runId)
                         .bind(2, record.channel)
                         .bind(3, record.time)
                         .run();
            }
            ok = ok && Statement(_db, "INSERT INTO moments(run_id, time, kind) VALUES(?, ?, ?)")
                           .bind(1, record.runId)
                           .bind(2, record.time)
                           .bind(3, record.name)
                           .run();
            continue;
        }
        ok = Statement(_db, "INSERT INTO events(run_id, time, name) VALUES(?, ?, ?)")
                 .bind(1, record.runId)
                 .bind(2, record.time)
                 .bind(3, record.name)
                 .run();
        const std::int64_t eventId = sqlite3_last_insert_rowid(_db);
        for (const auto& [name, value] : record.attributes) {
            ok = ok && Statement(_db,
                                 "INSERT INTO event_attributes(event_id, name, value) "
                                 "VALUES(?, ?, ?)")
                           .bind(1, eventId)
                           .bind(2, name)
                           .bind(3, value)
                           .run();
        }
    }
    if (ok && execute("COMMIT")) {
        return true;
    }
    execute("ROLLBACK");
    return false;
}

bool AnalyticsStore::readSummary(UsageSummary& summary) {
    if (!_db) {
        return false;
    }
    summary = UsageSummary{};
    Statement runs(_db, "SELECT count(*) FROM runs");
    if (!runs.step()) {
        return false;
    }
    summary.runs = runs.integer(0);

    Statement moments(_db, "SELECT kind, count(*) FROM moments GROUP BY kind");
    while (moments.step()) {
        summary.moments[moments.text(0)] = moments.integer(1);
    }
    Statement events(_db, "SELECT name, count(*) FROM events GROUP BY name");
    while (events.step()) {
        summary.eventCounts[events.text(0)] = events.integer(1);
    }
    // SQLite takes the bare column a.value from the row where max(e.id) is found.
    Statement totals(_db,
                     "SELECT e.name, a.value, max(e.id) FROM events e "
                     "JOIN event_attributes a ON a.event_id = e.id AND a.name = ? "
                     "GROUP BY e.name");
    totals.bind(1, std::string("Total"));
    while (totals.step()) {
        summary.latestTotals[totals.text(0)] = totals.text(1);
    }
    return moments.result() == SQLITE_DONE && events.result() == SQLITE_DONE &&
           totals.result() == SQLITE_DONE;
}
