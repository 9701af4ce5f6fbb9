/*
 * Keeps usage records in an SQLite database and reads them back as counts. open() lets check()
 * judge the file, then goes on with it, creates the tables, or moves the file aside and tries
 * again on a fresh one. openForReading() applies the same check to a snapshot and refuses anything
 * but a finished store. Both leave the connection in _db, which write() and readSummary() use and
 * without which they return false.
 */
#include "services/AnalyticsStore.h"

#include <filesystem>
#include <system_error>

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/io/SqliteFile.h"
#include "engine/io/SqliteStatement.h"

namespace {

// Marks a file as ours: the store_info table holds these two rows.
constexpr const char* kFormatName = "tidecatch-usage";
// check() wants an exact match, so raising this makes open() treat existing stores as foreign:
// they are moved aside and a new store begins empty.
constexpr const char* kFormatVersion = "1";

constexpr const char* kSchema = R"sql(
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

using engine::SqliteFile;
using Statement = engine::SqliteStatement;

// A write that meets a lock at start-up waits this long; during play none waits at all.
constexpr int kOpenBusyTimeoutMs = 200;

}  // namespace

AnalyticsStore::~AnalyticsStore() {
    close();
}

void AnalyticsStore::close() {
    // A snapshot's connection belongs to _snapshot, which releases it; only one that open() made
    // is closed here. The comparison has to come before _snapshot.close().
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
    // Two rounds at most: the first may find an unusable file and move it aside; the second then
    // finds nothing at the path, creates a file, and check() reports Empty. A second bad verdict
    // gives up, so the loop cannot go on renaming files.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // What looking at a damaged file makes beside it does not go aside with it.
        const std::vector<std::string> companions = SqliteFile::companions(path);
        std::string detail;
        _db = SqliteFile::open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kOpenBusyTimeoutMs,
                               detail);
        if (!_db) {
            engine::log("AnalyticsStore: cannot open %s (%s); usage is not recorded", path.c_str(),
                        detail.c_str());
            return false;
        }
        switch (check(detail)) {
            case Check::Ours:
                // The order matters: set-up runs under the 200 ms lock timeout, which
                // noWaitingForLocks() then sets to 0. A failed configure() has closed _db, and &&
                // keeps the later calls off it.
                return configure() && noWaitingForLocks();
            case Check::Empty:
                return configure() && createSchema() && noWaitingForLocks();
            case Check::Foreign:
            case Check::Broken:
                // The connection goes first, so that it no longer holds the files that are removed
                // and renamed next.
                close();
                SqliteFile::removeCompanionsMadeSince(path, companions);
                if (attempt > 0 || !moveAside(detail)) {
                    close();
                    return false;
                }
                break;
            case Check::Unavailable:
                engine::log("AnalyticsStore: cannot read %s (%s); usage is not recorded",
                            path.c_str(), detail.c_str());
                close();
                SqliteFile::removeCompanionsMadeSince(path, companions);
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
    // Empty is refused too, since a reader cannot create the tables.
    if (check(detail) != Check::Ours) {
        error = path + " is not a usage store of this game (" + detail + ")";
        close();
        return false;
    }
    return true;
}

AnalyticsStore::Check AnalyticsStore::check(std::string& detail) {
    const SqliteFile::Check integrity = SqliteFile::quickCheck(_db);
    // Damage and a failed read are kept apart because open() moves a damaged file aside but leaves
    // one it merely cannot read, such as a locked one, where it is.
    if (integrity.health != SqliteFile::Health::Sound) {
        detail = integrity.health == SqliteFile::Health::Damaged
                     ? "damaged: " + integrity.reason
                     : SqliteFile::describe(_db, sqlite3_errcode(_db), _path);
        return integrity.health == SqliteFile::Health::Damaged ? Check::Broken : Check::Unavailable;
    }
    {
        Statement tables(_db, "SELECT count(*) FROM sqlite_master");
        if (!tables.step()) {
            detail = sqlite3_errmsg(_db);
            return SqliteFile::healthOf(tables.resultCode()) == SqliteFile::Health::Damaged
                       ? Check::Broken
                       : Check::Unavailable;
        }
        // No schema entries means a newly created file, or one whose set-up was rolled back. This
        // is decided before store_info is queried, since an empty file has no such table and would
        // come out as Foreign.
        if (tables.integer(0) == 0) {
            return Check::Empty;
        }
    }
    Statement info(_db, "SELECT value FROM store_info WHERE key = ?");
    std::string format;
    if (info.bindText(1, std::string("format")).step()) {
        format = info.text(0);
    }
    Statement version(_db, "SELECT value FROM store_info WHERE key = ?");
    std::string formatVersion;
    if (version.bindText(1, std::string("version")).step()) {
        formatVersion = version.text(0);
    }
    // A database without these rows leaves both strings empty and fails here just like one with
    // another name or version.
    if (format != kFormatName || formatVersion != kFormatVersion) {
        detail = "another program's database";
        return Check::Foreign;
    }
    return Check::Ours;
}

bool AnalyticsStore::createSchema() {
    // Tables and marker rows go in together. Tables left without their markers by a crash would
    // make the next open judge the file Foreign and move it aside; the transaction leaves either a
    // finished store or an empty one.
    if (!execute("BEGIN IMMEDIATE")) {
        return false;
    }
    bool ok = execute(kSchema);
    for (const auto& [key, value] :
         {std::pair{"format", kFormatName}, {"version", kFormatVersion}}) {
        ok = ok && Statement(_db, "INSERT INTO store_info(key, value) VALUES(?, ?)")
                       .bindText(1, std::string(key))
                       .bindText(2, std::string(value))
                       .run();
    }
    if (!ok || !execute("COMMIT")) {
        // The error text is read before ROLLBACK, which would replace it.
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
    const std::string aside = SqliteFile::moveAside(_path, ".broken-", error);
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

bool AnalyticsStore::configure() {
    std::string journal;
    int rc = SqliteFile::configure(_db, SqliteFile::Sync::Normal, journal);
    if (rc != SQLITE_OK) {
        engine::log("AnalyticsStore: cannot set up %s (%s); usage is not recorded", _path.c_str(),
                    SqliteFile::describe(_db, rc, _path).c_str());
        close();
        return false;
    }
    return true;
}

bool AnalyticsStore::noWaitingForLocks() {
    // Writes come from the frame loop: one that meets a lock fails at once and its records
    // wait for the next try, rather than the frame waiting for the lock.
    sqlite3_busy_timeout(_db, 0);
    return true;
}

bool AnalyticsStore::execute(const char* sql) {
    return SqliteFile::execute(_db, sql) == SQLITE_OK;
}

bool AnalyticsStore::write(const std::vector<AnalyticsRecord>& records) {
    if (!_db) {
        return false;
    }
    // IMMEDIATE takes the write lock at the start, so a store locked by another connection is
    // noticed before any record is inserted, with nothing to roll back.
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
                // A run id already present keeps its first channel and start time; the moment
                // below is still added.
                ok = Statement(_db,
                               "INSERT OR IGNORE INTO runs(run_id, channel, started_at) "
                               "VALUES(?, ?, ?)")
                         .bindText(1, record.runId)
                         .bindText(2, record.channel)
                         .bindInteger(3, record.time)
                         .run();
            }
            ok = ok && Statement(_db, "INSERT INTO moments(run_id, time, kind) VALUES(?, ?, ?)")
                           .bindText(1, record.runId)
                           .bindInteger(2, record.time)
                           .bindText(3, record.name)
                           .run();
            continue;
        }
        ok = Statement(_db, "INSERT INTO events(run_id, time, name) VALUES(?, ?, ?)")
                 .bindText(1, record.runId)
                 .bindInteger(2, record.time)
                 .bindText(3, record.name)
                 .run();
        // Read before the attribute rows go in, because their inserts change the last row id too.
        // An event with two attributes gives one row in events, say id 7, and two in
        // event_attributes with event_id 7. After a failed insert the id is stale, but ok is false
        // and keeps it unused.
        const std::int64_t eventId = sqlite3_last_insert_rowid(_db);
        for (const auto& [name, value] : record.attributes) {
            ok = ok && Statement(_db,
                                 "INSERT INTO event_attributes(event_id, name, value) "
                                 "VALUES(?, ?, ?)")
                           .bindInteger(1, eventId)
                           .bindText(2, name)
                           .bindText(3, value)
                           .run();
        }
    }
    // A failed COMMIT is undone like a failed insert, so the caller can pass the same records
    // again without storing them twice.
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
    // Figures from an earlier call must not mix in; if a later query fails, the summary stays
    // partly filled.
    summary = UsageSummary{};
    Statement runs(_db, "SELECT count(*) FROM runs");
    if (!runs.step()) {
        return false;
    }
    summary.runs = static_cast<int>(runs.integer(0));

    Statement moments(_db, "SELECT kind, count(*) FROM moments GROUP BY kind");
    while (moments.step()) {
        summary.moments[moments.text(0)] = static_cast<int>(moments.integer(1));
    }
    Statement events(_db, "SELECT name, count(*) FROM events GROUP BY name");
    while (events.step()) {
        summary.eventCounts[events.text(0)] = static_cast<int>(events.integer(1));
    }
    // SQLite takes the bare column a.value from the row where max(e.id) is found.
    Statement totals(_db,
                     "SELECT e.name, a.value, max(e.id) FROM events e "
                     "JOIN event_attributes a ON a.event_id = e.id AND a.name = ? "
                     "GROUP BY e.name");
    totals.bindText(1, std::string("Total"));
    // Latest means the highest event id, not the latest time: if ids 3 and 7 of one event name
    // carry "100" and "250", the result is "250". Names whose events lack this attribute get no
    // entry.
    while (totals.step()) {
        summary.latestTotals[totals.text(0)] = totals.text(1);
    }
    // The loops end alike after the last row and on an error, so the result codes tell a complete
    // read from one broken off.
    return moments.resultCode() == SQLITE_DONE && events.resultCode() == SQLITE_DONE &&
           totals.resultCode() == SQLITE_DONE;
}
