// The store's file (AppIdentity's storeFileName) is in the data directory: an SQLite database in
// WAL journal mode with two tables.
//
//   CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)
//       One row ('format', 1): the version of this layout. A file without it, or with
//       another version, is not ours; it is moved aside, never written.
//   CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)
//       One row a key. `type` names the type the value was set with and says how `value`
//       is stored:
//         'int'     INTEGER in the 32-bit signed range
//         'bool'    INTEGER, 0 or 1
//         'float'   REAL (NULL stands for NaN, which SQLite does not store)
//         'double'  REAL (likewise)
//         'string'  TEXT, the bytes as they were given
//       A row with another type, or a value that does not fit its type, is skipped when the
//       file is read (one log line names its key); it stays in the file until that key is
//       saved again.
//
// Every statement is prepared, with keys and values bound as parameters; none is ever
// built from them. A flush writes all changed keys in one BEGIN IMMEDIATE ... COMMIT with
// synchronous=FULL, so after a crash at any moment the file holds either the whole flush or
// none of it; a passive checkpoint after it keeps the write-ahead log small, and the close
// at the end of a run folds the log into the file. A file is judged damaged by SQLite's
// quick_check, and foreign by the missing meta row or settings table; either is renamed to
// "<file>.corrupt-<local time>" together with its -wal, -shm and -journal companions (not
// those that looking at it made).
#include "engine/io/UserDefault.h"

#include <SDL.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "engine/base/AppIdentity.h"
#include "engine/base/Log.h"
#include "engine/base/NumberCast.h"
#include "engine/base/Threads.h"
#include "engine/io/SqliteFile.h"
#include "engine/io/SqliteSnapshot.h"
#include "engine/io/SqliteStatement.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

using Value = std::variant<int, bool, float, double, std::string>;

constexpr const char* kAsideMarker = ".corrupt-";
constexpr int kFormatVersion = 1;
// At start-up, how long reading waits for another connection (a second copy of the game)
// to let go. During play no write waits for a lock: it is tried again later instead.
constexpr int kStartBusyTimeoutMs = 500;
// The last write of a run waits this long for a lock: the save matters more than a quick exit.
constexpr int kCloseBusyTimeoutMs = 2000;
// Skipped rows named one by one in the log; the rest are counted.
constexpr int kSkippedRowsNamed = 5;
constexpr const char* kTypeNames[] = {"int", "bool", "float", "double", "string"};

UserDefault* g_instance = nullptr;
std::string g_storagePath;
bool g_storagePathSet = false;
UserDefault::FlushListener g_flushListener;
bool g_writerThread = kPlatformHasThreads;

sqlite3* handleOf(void* db) {
    return static_cast<sqlite3*>(db);
}

bool execute(sqlite3* db, const char* sql) {
    return SqliteFile::execute(db, sql) == SQLITE_OK;
}

// Crash safety: a write-ahead log, synced in full at every commit.
void configure(sqlite3* db) {
    std::string mode;
    if (SqliteFile::configure(db, SqliteFile::Sync::Full, mode) != SQLITE_OK || mode != "wal") {
        logVerbose("UserDefault: journal mode \"%s\" (%s)", mode.c_str(), sqlite3_errmsg(db));
    }
}

// What an existing file turned out to be.
enum class FileKind {
    Ours,
    Empty,       // a database without any table: nothing to keep
    Damaged,     // SQLite cannot read it as a database, or it fails its check
    Foreign,     // a sound database that is not a settings store of this format
    Unreadable,  // it could not be looked at now (permissions, locks, a full disk, I/O)
};

struct FileCheck {
    FileKind kind;
    std::string reason;
};

FileCheck failure(sqlite3* db, int rc, const std::string& path) {
    if (SqliteFile::healthOf(rc) == SqliteFile::Health::Damaged) {
        return {FileKind::Damaged, SqliteFile::oneLine(sqlite3_errmsg(db))};
    }
    return {FileKind::Unreadable, SqliteFile::describe(db, rc, path)};
}

// Looks at an open database: is it a sound settings store of our format?
FileCheck checkFile(sqlite3* db, const std::string& path) {
    SqliteFile::Check integrity = SqliteFile::quickCheck(db);
    if (integrity.health == SqliteFile::Health::Damaged) {
        return {FileKind::Damaged, integrity.reason};
    }
    if (integrity.health == SqliteFile::Health::Unavailable) {
        return {FileKind::Unreadable, SqliteFile::describe(db, sqlite3_errcode(db), path)};
    }
    SqliteStatement tables(db, "SELECT count(*) FROM sqlite_master");
    if (!tables.step()) {
        return failure(db, tables.resultCode(), path);
    }
    if (tables.integer(0) == 0) {
        return {FileKind::Empty, {}};
    }
    SqliteStatement format(db, "SELECT value FROM meta WHERE key = ?1");
    if (!format.prepared()) {
        return format.resultCode() == SQLITE_ERROR
                   ? FileCheck{FileKind::Foreign, "it has no meta table of the expected shape"}
                   : failure(db, format.resultCode(), path);
    }
    if (!format.bindText(1, "format").step()) {
        return format.resultCode() == SQLITE_DONE
                   ? FileCheck{FileKind::Foreign, "it has no format version"}
                   : failure(db, format.resultCode(), path);
    }
    // The type first: reading the value may convert it.
    bool isInteger = format.columnType(0) == SQLITE_INTEGER;
    if (!isInteger || format.integer(0) != kFormatVersion) {
        return {FileKind::Foreign, "its format version is " +
                                       SqliteFile::oneLine(format.text(0), 40) +
                                       ", this program reads " + std::to_string(kFormatVersion)};
    }
    SqliteStatement settings(db, "SELECT key, type, value FROM settings LIMIT 0");
    if (!settings.prepared()) {
        return settings.resultCode() == SQLITE_ERROR
                   ? FileCheck{FileKind::Foreign, "it has no settings table of the expected shape"}
                   : failure(db, settings.resultCode(), path);
    }
    return {FileKind::Ours, {}};
}

// Opens the file for writing and looks at it: the configured connection when it is a
// store of ours, else nullptr with what it is in `check` (and nothing left beside it that
// the look made).
sqlite3* openIfOurs(const std::string& path, int busyTimeoutMs, FileCheck& check) {
    std::vector<std::string> before = SqliteFile::companions(path);
    check = {FileKind::Unreadable, {}};
    sqlite3* db = SqliteFile::open(path, SQLITE_OPEN_READWRITE, busyTimeoutMs, check.reason);
    if (db) {
        // Until the file is known to be ours, closing must not write its journal into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        check = checkFile(db, path);
    }
    if (check.kind == FileKind::Ours) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        configure(db);
        return db;
    }
    sqlite3_close_v2(db);
    SqliteFile::removeCompanionsMadeSince(path, before);
    return nullptr;
}

// A damaged or foreign file, with one log line: moved aside (the new path is returned), or
// left as it is when it cannot be moved ("").
std::string setAside(const std::string& path, const FileCheck& check, bool atStart) {
    const char* what = check.kind == FileKind::Damaged ? "is damaged" : "is not a settings file";
    std::string error;
    std::string moved = SqliteFile::moveAside(path, kAsideMarker, error);
    if (moved.empty()) {
        log("UserDefault: %s %s (%s) and cannot be moved aside (%s); %s and leaving the file "
            "as it is",
            path.c_str(), what, check.reason.c_str(), error.c_str(),
            atStart ? "playing from defaults" : "keeping the settings in memory");
    } else {
        log("UserDefault: %s %s (%s); moved it to %s and starting a new one", path.c_str(), what,
            check.reason.c_str(), moved.c_str());
    }
    return moved;
}

// Why the store file, or the folder it is in, cannot be written; "" when both can.
std::string whyReadOnly(const std::string& path) {
    if (access(path.c_str(), W_OK) != 0) {
        return std::string("file: ") + std::strerror(errno);
    }
    std::string folder = fs::path(path).parent_path().string();
    if (access(folder.c_str(), W_OK) != 0) {
        return std::string("folder: ") + std::strerror(errno);
    }
    return {};
}

// The store's file in `directory`.
std::string storeFileIn(const std::string& directory) {
    return (fs::path(directory) / AppIdentity::get().storeFileName).string();
}

// The user's data folder for the program, found without making it: on Linux what SDL's pref
// path names ($XDG_DATA_HOME, else ~/.local/share, then the organization's and the
// application's folders); elsewhere SDL's pref path itself. "" when there is none.
std::string userDataFolder(std::string& error) {
    const AppIdentity& identity = AppIdentity::get();
    if (identity.application.empty()) {
        error = "the program gave no application name for one";
        return {};
    }
#ifdef __linux__
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = getpwuid(getuid());
            home = user ? user->pw_dir : nullptr;
        }
        if (!home || !*home) {
            error = "neither $XDG_DATA_HOME nor a home folder is known";
            return {};
        }
        base = std::string(home) + "/.local/share";
    }
    return (fs::path(base) / identity.organization / identity.application).string();
#else
    char* prefPath = SDL_GetPrefPath(identity.organization.c_str(), identity.application.c_str());
    if (!prefPath) {
        error = SDL_GetError();
        return {};
    }
    std::string directory = prefPath;
    SDL_free(prefPath);
    return directory;
#endif
}

// The directory the store lives in; "" keeps it in memory.
std::string resolveDirectory(bool report) {
    if (g_storagePathSet) {
        return g_storagePath;
    }
    const std::string& variable = AppIdentity::get().dataDirVariable;
    const char* fromEnvironment = variable.empty() ? nullptr : std::getenv(variable.c_str());
    if (fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    std::string error;
    std::string directory = userDataFolder(error);
    if (directory.empty() && report) {
        log("UserDefault: no user data folder (%s); settings are kept in memory only, use "
            "--data-dir to save them",
            error.c_str());
    }
    return directory;
}

bool decodeValue(const SqliteStatement& row, const std::string& type, Value& out) {
    int storage = row.columnType(2);
    bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    if (type == "int" && storage == SQLITE_INTEGER) {
        std::int64_t value = row.integer(2);
        if (value < INT_MIN || value > INT_MAX) {
            return false;
        }
        out = static_cast<int>(value);
    } else if (type == "bool" && storage == SQLITE_INTEGER) {
        out = row.integer(2) != 0;
    } else if ((type == "float" || type == "double") && (number || storage == SQLITE_NULL)) {
        double value =
            storage == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : row.real(2);
        if (type == "float") {
            out = saturatingFloat(value);
        } else {
            out = value;
        }
    } else if (type == "string" && storage == SQLITE_TEXT) {
        out = row.text(2);
    } else {
        return false;
    }
    return true;
}

void bindValue(SqliteStatement& statement, int index, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        statement.bindInteger(index, *i);
    } else if (const bool* b = std::get_if<bool>(&value)) {
        statement.bindInteger(index, *b ? 1 : 0);
    } else if (const float* f = std::get_if<float>(&value)) {
        statement.bindReal(index, *f);
    } else if (const double* d = std::get_if<double>(&value)) {
        statement.bindReal(index, *d);
    } else {
        statement.bindText(index, std::get<std::string>(value));
    }
}

// The number a value holds; text must be a number as a whole, else nullopt and a log line.
// The whole text as a decimal number in the form std::from_chars reads (no leading space or
// '+', no hexadecimal), or nothing. strtod does the reading: not every standard library has
// from_chars for floating point (the web's does not).
std::optional<double> wholeNumber(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
        text.find_first_of("xX") != std::string::npos) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<double> numberOf(const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return *i;
    }
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b ? 1 : 0;
    }
    if (const float* f = std::get_if<float>(&value)) {
        return *f;
    }
    if (const double* d = std::get_if<double>(&value)) {
        return *d;
    }
    const std::string& text = std::get<std::string>(value);
    std::optional<double> number = wholeNumber(text);
    if (!number) {
        log("UserDefault: \"%s\" holds the text \"%.40s\", not a number; using the default",
            key.c_str(), text.c_str());
        return std::nullopt;
    }
    return number;
}

void setStorageChoice(const std::string& directory, bool chosen) {
    if (g_instance) {
        log("UserDefault: the storage path changed while the store is open; it applies after "
            "destroyInstance()");
    }
    g_storagePath = directory;
    g_storagePathSet = chosen;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!g_instance) {
        g_instance = new UserDefault;
    }
    return g_instance;
}

UserDefault* UserDefault::existingInstance() {
    return g_instance;
}

void UserDefault::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void UserDefault::setStoragePath(const std::string& directory) {
    setStorageChoice(directory, true);
}

void UserDefault::useDefaultStoragePath() {
    setStorageChoice("", false);
}

const std::string& UserDefault::getStoragePath() {
    return g_storagePath;
}

std::string UserDefault::resolveFilePath() {
    std::string directory = resolveDirectory(false);
    return directory.empty() ? std::string() : storeFileIn(directory);
}

UserDefault::UserDefault() {
    openAtStart();
}

UserDefault::~UserDefault() {
    stopWriter();
    closeConnection(false);
}

// --- opening ---

// Finds the file and reads it: creates the folder and the file when missing, moves a
// damaged or foreign file aside, and reads a file that cannot be written now without
// writing anything beside it.
void UserDefault::openAtStart() {
    std::string directory = resolveDirectory(true);
    if (directory.empty()) {
        return;
    }
    _filePath = storeFileIn(directory);
    _backing = Backing::File;
    std::error_code ec;
    fs::create_directories(fs::path(_filePath).parent_path(), ec);
    if (ec) {
        log("UserDefault: cannot create the data folder for %s (%s); settings stay in memory "
            "until it can be made",
            _filePath.c_str(), ec.message().c_str());
        return;
    }
    fs::file_status status = fs::status(_filePath, ec);
    std::string why;
    // Not finding the file counts as an error too; the type says which it is.
    if (status.type() == fs::file_type::not_found) {
        if (!createFile(why)) {
            log("UserDefault: cannot create %s (%s); settings stay in memory and saving is "
                "tried again",
                _filePath.c_str(), why.c_str());
        }
    } else if (ec) {
        if (!readWithoutWriting(ec.message())) {
            log("UserDefault: cannot read %s (%s); playing from defaults and leaving the file as "
                "it is",
                _filePath.c_str(), ec.message().c_str());
            _backing = Backing::Blocked;
        }
    } else {
        openExisting();
    }
    if (_db) {
        logVerbose("UserDefault: settings in %s", _filePath.c_str());
    }
}

void UserDefault::openExisting() {
    FileCheck check{FileKind::Unreadable, whyReadOnly(_filePath)};
    if (check.reason.empty()) {
        // Not opened the usual way when it cannot be written: SQLite would leave a read-only
        // shared-memory file beside it that blocks writing even after the permissions are
        // fixed.
        if (sqlite3* db = openIfOurs(_filePath, kStartBusyTimeoutMs, check)) {
            load(db);
            sqlite3_busy_timeout(db, 0);
            _db = db;
            return;
        }
    } else {
        check.reason = "it cannot be written (" + check.reason + ")";
    }
    std::string why;
    switch (check.kind) {
        case FileKind::Ours:
            return;
        case FileKind::Empty:
            if (!createFile(why)) {
                log("UserDefault: cannot create %s (%s); settings stay in memory and saving is "
                    "tried again",
                    _filePath.c_str(), why.c_str());
            }
            return;
        case FileKind::Damaged:
        case FileKind::Foreign:
            if (!setAside(_filePath, check, true).empty()) {
                if (!createFile(why)) {
                    log("UserDefault: cannot create %s (%s); settings stay in memory and saving "
                        "is tried again",
                        _filePath.c_str(), why.c_str());
                }
            } else {
                _backing = Backing::Blocked;
            }
            return;
        case FileKind::Unreadable:
            // A passing reason: the player's record is still there to play on with.
            if (!readWithoutWriting(check.reason)) {
                log("UserDefault: cannot read %s (%s); playing from defaults and leaving the "
                    "file as it is",
                    _filePath.c_str(), check.reason.c_str());
                _backing = Backing::Blocked;
            }
            return;
    }
}

// Reads the file without writing anything beside it, for a file that cannot be written now
// (reason); saving waits until it can. False when it could not be read as a store of ours.
bool UserDefault::readWithoutWriting(const std::string& reason) {
    SqliteSnapshot snapshot;
    std::string error;
    if (!snapshot.open(_filePath, error)) {
        return false;
    }
    FileCheck check = checkFile(snapshot.db(), _filePath);
    if (check.kind == FileKind::Ours) {
        load(snapshot.db());
    } else if (check.kind != FileKind::Empty) {
        return false;
    }
    log("UserDefault: cannot save to %s now (%s); its settings are read%s, and saving waits "
        "until it works",
        _filePath.c_str(), reason.c_str(),
        snapshot.journalMissed() ? " (but not the last ones in its journal, which cannot be copied)"
                                 : "");
    return true;
}

// Makes _db the open file on the writer thread: creates the folder and the file when
// missing (created) and moves a damaged or foreign file aside. False with the reason when
// the file cannot be written now.
bool UserDefault::openForSaving(bool& created, std::string& why) {
    created = false;
    std::error_code ec;
    fs::create_directories(fs::path(_filePath).parent_path(), ec);
    if (ec) {
        why = "cannot create the data folder: " + ec.message();
        return false;
    }
    fs::file_status status = fs::status(_filePath, ec);
    if (status.type() == fs::file_type::not_found) {
        created = createFile(why);
        return created;
    }
    if (ec) {
        why = ec.message();
        return false;
    }
    std::string readOnly = whyReadOnly(_filePath);
    if (!readOnly.empty()) {
        why = "it cannot be written (" + readOnly + ")";
        return false;
    }
    FileCheck check;
    if ((_db = openIfOurs(_filePath, 0, check))) {
        return true;
    }
    if (check.kind == FileKind::Unreadable) {
        why = check.reason;
        return false;
    }
    if ((check.kind == FileKind::Damaged || check.kind == FileKind::Foreign) &&
        setAside(_filePath, check, false).empty()) {
        why = "the file in the way cannot be moved aside";
        return false;
    }
    // Whatever memory holds belongs in the new file.
    created = createFile(why);
    return created;
}

// A new file at _filePath, with the schema.
bool UserDefault::createFile(std::string& why) {
    sqlite3* db = SqliteFile::open(_filePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 0, why);
    if (db) {
        configure(db);
        bool created = execute(db, "BEGIN IMMEDIATE") &&
                       execute(db,
                               "CREATE TABLE IF NOT EXISTS meta("
                               "key TEXT PRIMARY KEY NOT NULL, value NOT NULL)") &&
                       execute(db,
                               "CREATE TABLE IF NOT EXISTS settings("
                               "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
        if (created) {
            SqliteStatement format(db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)");
            created = format.bindText(1, "format").bindInteger(2, kFormatVersion).run();
        }
        if (created && execute(db, "COMMIT")) {
            _db = db;
            return true;
        }
        why = SqliteFile::describe(db, sqlite3_errcode(db), _filePath);
        sqlite3_close_v2(db);
    }
    return false;
}

void UserDefault::load(void* handle) {
    sqlite3* db = handleOf(handle);
    SqliteStatement rows(db, "SELECT key, type, value FROM settings");
    int skipped = 0;
    while (rows.step()) {
        Value value;
        bool textKey = rows.columnType(0) == SQLITE_TEXT;
        std::string type = rows.text(1);
        if (textKey && decodeValue(rows, type, value)) {
            _values[rows.text(0)] = std::move(value);
            continue;
        }
        if (++skipped <= kSkippedRowsNamed) {
            std::string key = "whose key is not text";
            if (textKey) {
                key = '"';
                key.append(SqliteFile::oneLine(rows.text(0), 60)).push_back('"');
            }
            log("UserDefault: %s: the setting %s (type \"%s\") has an unknown type or a value "
                "that does not fit it; it reads as missing, and the file keeps it until that "
                "setting is saved again",
                _filePath.c_str(), key.c_str(), SqliteFile::oneLine(type, 20).c_str());
        }
    }
    if (skipped > kSkippedRowsNamed) {
        log("UserDefault: %s: %d more settings skipped in the same way", _filePath.c_str(),
            skipped - kSkippedRowsNamed);
    }
    if (rows.resultCode() != SQLITE_DONE) {
        log("UserDefault: reading %s stopped early (%s); the settings not read use defaults",
            _filePath.c_str(), SqliteFile::oneLine(sqlite3_errmsg(db)).c_str());
    }
}

void UserDefault::closeConnection(bool checkpoint) {
    sqlite3* db = handleOf(_db);
    if (db && checkpoint) {
        // The whole log into the file and the log emptied: the file alone is the save.
        int rc =
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            log("UserDefault: cannot fold the journal into %s (%s); it stays beside the file "
                "and is read from there next time",
                _filePath.c_str(), SqliteFile::describe(db, rc, _filePath).c_str());
        }
    }
    sqlite3_close_v2(db);
    _db = nullptr;
}

// --- writing ---

bool UserDefault::flush() {
    if (_backing == Backing::Memory) {
        _dirtyKeys.clear();
        return true;
    }
    uint64_t request = handOver(false);
    return request == 0 || waitFor(request);
}

void UserDefault::flushInBackground() {
    if (_backing == Backing::Memory) {
        _dirtyKeys.clear();
        return;
    }
    handOver(false);
}

bool UserDefault::flushAndClose() {
    if (_backing == Backing::Memory) {
        _dirtyKeys.clear();
        return true;
    }
    uint64_t request = handOver(true);
    bool written = request == 0 || waitFor(request);
    stopWriter();
    return written;
}

bool UserDefault::hasUnsavedChanges() const {
    if (!_dirtyKeys.empty()) {
        return true;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    return _finished < _requested || !_refused.empty();
}

void UserDefault::waitForBackgroundWrites() {
    uint64_t request;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        request = _requested;
    }
    waitFor(request);
}

void UserDefault::setFlushListener(FlushListener listener) {
    g_flushListener = std::move(listener);
}

void UserDefault::setWriterThreadEnabled(bool enabled) {
    g_writerThread = enabled;
}

uint64_t UserDefault::handOver(bool close) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (_dirtyKeys.empty() && _refused.empty() && !close) {
        return 0;
    }
    // A copy of everything: a file made anew during the write receives all of it.
    _outbox.values = _values;
    for (const auto& [key, deleted] : _dirtyKeys) {
        _outbox.dirty[key] = deleted;
    }
    _dirtyKeys.clear();
    _outbox.close = _outbox.close || close;
    _jobWaiting = true;
    uint64_t request = ++_requested;
    if (!g_writerThread) {
        runWaitingJob(lock);  // no threads: the write is made now
        return request;
    }
    if (!_writer.joinable()) {
        _stopping = false;
        _writer = std::thread([this] { writerLoop(); });
    }
    _wake.notify_one();
    return request;
}

bool UserDefault::waitFor(uint64_t request) {
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [&] { return _finished >= request; });
    return _lastWriteOk && _refused.empty();
}

void UserDefault::stopWriter() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_writer.joinable()) {
            return;
        }
        _stopping = true;
    }
    _wake.notify_one();
    _writer.join();
}

void UserDefault::writerLoop() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _jobWaiting || _stopping; });
        if (!_jobWaiting) {
            return;
        }
        runWaitingJob(lock);
    }
}

void UserDefault::runWaitingJob(std::unique_lock<std::mutex>& lock) {
    Job job = std::move(_outbox);
    _outbox = Job{};
    _jobWaiting = false;
    uint64_t request = _requested;
    // Refused changes go again; newer changes of the same keys win.
    DirtyKeys dirty = std::move(_refused);
    _refused.clear();
    for (auto& [key, deleted] : job.dirty) {
        dirty[key] = deleted;
    }
    job.dirty = std::move(dirty);
    lock.unlock();
    bool written = write(job);
    if (written && !job.dirty.empty() && _backing == Backing::File && g_flushListener) {
        g_flushListener();
    }
    lock.lock();
    if (!written) {
        _refused = std::move(job.dirty);
    }
    _lastWriteOk = written;
    _finished = request;
    _done.notify_all();
}

bool UserDefault::write(Job& job) {
    if (_backing == Backing::Blocked) {
        if (!job.dirty.empty() && !_failing) {
            log("UserDefault: not saving: %s could not be read at start and is left as it is; "
                "settings stay in memory",
                _filePath.c_str());
            _failing = true;
        }
        return job.dirty.empty();
    }
    if (job.dirty.empty() && !_db) {
        return true;
    }
    std::string why;
    bool created = false;
    if (!_db && !openForSaving(created, why)) {
        reportFailure(job.dirty.size(), why);
        return false;
    }
    if (created) {
        for (const auto& [key, value] : job.values) {
            job.dirty.try_emplace(key, false);
        }
    }
    sqlite3* db = handleOf(_db);
    sqlite3_busy_timeout(db, job.close ? kCloseBusyTimeoutMs : 0);
    int rc = job.dirty.empty() ? SQLITE_OK : writeChanges(job.values, job.dirty, why);
    if (rc != SQLITE_OK) {
        reportFailure(job.dirty.size(), why);
        // A new connection on the next try finds out afresh what the disk allows.
        closeConnection(false);
        return false;
    }
    if (_failing) {
        log("UserDefault: saving to %s works again; every waiting setting is saved",
            _filePath.c_str());
        _failing = false;
    }
    if (job.close) {
        closeConnection(true);
    } else if (!job.dirty.empty()) {
        // Keeps the log small; it gives way to any reader and never waits.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return true;
}

// One transaction with every dirty key; the result code of the failure, or SQLITE_OK.
int UserDefault::writeChanges(const Values& values, const DirtyKeys& dirty, std::string& why) {
    sqlite3* db = handleOf(_db);
    int rc = SqliteFile::execute(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        SqliteStatement upsert(
            db, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)");
        SqliteStatement remove(db, "DELETE FROM settings WHERE key = ?1");
        rc = !upsert.prepared() ? upsert.resultCode() : remove.resultCode();
        for (auto it = dirty.begin(); rc == SQLITE_OK && it != dirty.end(); ++it) {
            auto value = values.find(it->first);
            bool deleted = it->second || value == values.end();
            SqliteStatement& statement = deleted ? remove : upsert;
            statement.bindText(1, it->first);
            if (!deleted) {
                statement.bindText(2, kTypeNames[value->second.index()]);
                bindValue(statement, 3, value->second);
            }
            rc = statement.run() ? SQLITE_OK : statement.resultCode();
            statement.reset();
        }
    }
    if (rc == SQLITE_OK) {
        rc = SqliteFile::execute(db, "COMMIT");
    }
    if (rc != SQLITE_OK) {
        why = SqliteFile::describe(db, rc, _filePath);
        if (!sqlite3_get_autocommit(db)) {
            execute(db, "ROLLBACK");
        }
    }
    return rc;
}

void UserDefault::reportFailure(size_t changes, const std::string& why) {
    if (_failing) {
        return;
    }
    _failing = true;
    log("UserDefault: cannot save %zu changed settings to %s (%s); they stay in memory and "
        "saving is tried again",
        changes, _filePath.c_str(), why.c_str());
}

const UserDefault::Value* UserDefault::find(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, Value value) {
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value) {
        return;
    }
    _values[key] = std::move(value);
    _dirtyKeys[key] = false;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* value = find(key);
    if (!value) {
        return defaultValue;
    }
    if (const int* i = std::get_if<int>(value)) {
        return *i;
    }
    std::optional<double> number = numberOf(key, *value);
    // Out of range saturates rather than wrapping.
    return number ? saturatingCast<int>(*number, defaultValue) : defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* value = find(key);
    if (!value) {
        return defaultValue;
    }
    if (const std::string* text = std::get_if<std::string>(value)) {
        if (*text == "true") {
            return true;
        }
        if (*text == "false") {
            return false;
        }
    }
    std::optional<double> number = numberOf(key, *value);
    return number ? *number != 0 : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value* value = find(key);
    if (!value) {
        return defaultValue;
    }
    if (const float* f = std::get_if<float>(value)) {
        return *f;
    }
    std::optional<double> number = numberOf(key, *value);
    if (!number) {
        return defaultValue;
    }
    return saturatingFloat(*number);
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Value* value = find(key);
    if (!value) {
        return defaultValue;
    }
    std::optional<double> number = numberOf(key, *value);
    return number ? *number : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    const Value* value = find(key);
    if (!value) {
        return defaultValue;
    }
    char text[64];
    if (const int* i = std::get_if<int>(value)) {
        std::snprintf(text, sizeof text, "%d", *i);
    } else if (const bool* b = std::get_if<bool>(value)) {
        return *b ? "true" : "false";
    } else if (const float* f = std::get_if<float>(value)) {
        std::snprintf(text, sizeof text, "%.9g", *f);
    } else if (const double* d = std::get_if<double>(value)) {
        std::snprintf(text, sizeof text, "%.17g", *d);
    } else {
        return std::get<std::string>(*value);
    }
    return text;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, value);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, value);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    set(key, value);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    set(key, value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

bool UserDefault::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (_values.erase(key) > 0) {
        _dirtyKeys[key] = true;
    }
}

}  // namespace engine
