// The store's file is "tidecatch.sqlite" in the data directory: an SQLite database in WAL
// journal mode with two tables.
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
//       file is read (one log line) and stays in the file as it is.
//
// Every statement is prepared, with keys and values bound as parameters; none is ever
// built from them. flush() writes all changed keys in one BEGIN IMMEDIATE ... COMMIT with
// synchronous=FULL, so after a crash at any moment the file holds either the whole flush or
// none of it. A file is judged damaged by SQLite's quick_check, and foreign by the missing
// meta row or settings table; either is renamed to "<file>.corrupt-<local time>" together
// with its -wal, -shm and -journal companions.
#include "engine/io/UserDefault.h"

#include <SDL.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

using Value = std::variant<int, bool, float, double, std::string>;

constexpr const char* kFileName = "tidecatch.sqlite";
constexpr int kFormatVersion = 1;
// How long a write waits for another connection (a second copy of the game) to let go.
constexpr int kBusyTimeoutMs = 500;
constexpr const char* kTypeNames[] = {"int", "bool", "float", "double", "string"};

UserDefault* g_instance = nullptr;
std::string g_storagePath;
bool g_storagePathSet = false;
UserDefault::FlushListener g_flushListener;

sqlite3* handleOf(void* db) {
    return static_cast<sqlite3*>(db);
}

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        _rc = sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr);
        _prepared = _rc == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return _prepared; }
    // The result code of the prepare, or of the last step.
    int resultCode() const { return _rc; }
    int step() { return _rc = sqlite3_step(_statement); }
    // Ready for the next set of parameters.
    void reset() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    void bindText(int index, const std::string& text) {
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    sqlite3_stmt* get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
    int _rc = SQLITE_OK;
    bool _prepared = false;
};

// Runs a fixed statement to its end; pragmas that answer with a row count as done.
bool execute(sqlite3* db, const char* sql) {
    Statement statement(db, sql);
    if (!statement.prepared()) {
        return false;
    }
    int rc;
    while ((rc = statement.step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Opens a connection with the settings every use of the file needs.
sqlite3* openConnection(const std::string& path, int flags, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

// Crash safety: a write-ahead log, synced in full at every commit. A file that cannot
// change its journal mode (read-only) still reads; its writes fail at flush().
void configure(sqlite3* db) {
    Statement journal(db, "PRAGMA journal_mode=WAL");
    std::string mode = journal.step() == SQLITE_ROW ? columnText(journal.get(), 0) : "";
    if (mode != "wal" || !execute(db, "PRAGMA synchronous=FULL")) {
        logVerbose("UserDefault: journal mode \"%s\" (%s)", mode.c_str(), sqlite3_errmsg(db));
    }
}

// What an existing file turned out to be.
enum class FileKind {
    Ours,
    Empty,       // a database without any table: nothing to keep
    Damaged,     // SQLite cannot read it as a database, or it fails its check
    Foreign,     // a sound database that is not a settings store of this format
    Unreadable,  // it could not be looked at (permissions, locks, I/O): leave it alone
};

struct FileCheck {
    FileKind kind;
    std::string reason;
};

FileCheck failure(sqlite3* db, int rc) {
    int primary = rc & 0xff;
    FileKind kind = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? FileKind::Damaged
                                                                          : FileKind::Unreadable;
    return {kind, sqlite3_errmsg(db)};
}

FileCheck checkIntegrity(sqlite3* db) {
    Statement check(db, "PRAGMA quick_check");
    if (!check.prepared()) {
        return failure(db, check.resultCode());
    }
    if (check.step() != SQLITE_ROW) {
        return failure(db, check.resultCode());
    }
    std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") {
        return {FileKind::Damaged, verdict};
    }
    return {FileKind::Ours, {}};
}

// Looks at an open database: is it a sound settings store of our format?
FileCheck checkFile(sqlite3* db) {
    FileCheck integrity = checkIntegrity(db);
    if (integrity.kind != FileKind::Ours) {
        return integrity;
    }
    Statement tables(db, "SELECT count(*) FROM sqlite_master");
    if (tables.step() != SQLITE_ROW) {
        return failure(db, tables.resultCode());
    }
    if (sqlite3_column_int64(tables.get(), 0) == 0) {
        return {FileKind::Empty, {}};
    }
    Statement format(db, "SELECT value FROM meta WHERE key = ?1");
    if (!format.prepared()) {
        return format.resultCode() == SQLITE_ERROR
                   ? FileCheck{FileKind::Foreign, "it has no meta table of the expected shape"}
                   : failure(db, format.resultCode());
    }
    format.bindText(1, "format");
    if (format.step() != SQLITE_ROW) {
        return format.resultCode() == SQLITE_DONE
                   ? FileCheck{FileKind::Foreign, "it has no format version"}
                   : failure(db, format.resultCode());
    }
    // The type first: reading the value may convert it.
    bool isInteger = sqlite3_column_type(format.get(), 0) == SQLITE_INTEGER;
    if (!isInteger || sqlite3_column_int64(format.get(), 0) != kFormatVersion) {
        return {FileKind::Foreign, "its format version is " + columnText(format.get(), 0) +
                                       ", this program reads " + std::to_string(kFormatVersion)};
    }
    Statement settings(db, "SELECT key, type, value FROM settings LIMIT 0");
    if (!settings.prepared()) {
        return settings.resultCode() == SQLITE_ERROR
                   ? FileCheck{FileKind::Foreign, "it has no settings table of the expected shape"}
                   : failure(db, settings.resultCode());
    }
    return {FileKind::Ours, {}};
}

// Renames a damaged or foreign file, and its journal companions, to
// "<file>.corrupt-<local time>", never over an existing file. The new path, or "" with the
// reason in error.
std::string moveAside(const std::string& path, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string target;
    std::error_code ec;
    for (int n = 0; target.empty() && n < 1000; ++n) {
        std::string candidate = path + ".corrupt-" + stamp;
        if (n > 0) {
            candidate += '-';
            candidate += std::to_string(n);
        }
        if (!fs::exists(fs::symlink_status(candidate, ec))) {
            target = candidate;
        }
    }
    if (target.empty()) {
        error = "no free name beside it";
        return {};
    }
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A journal left in place would be replayed into the new file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string companion = path + suffix;
        if (fs::exists(fs::symlink_status(companion, ec))) {
            fs::rename(companion, target + suffix, ec);
            if (ec) {
                // Where the file itself could be renamed this does not happen; if it does,
                // the new store matters more than the journal of a damaged one.
                fs::remove(companion, ec);
            }
        }
    }
    return target;
}

// A file that is not a usable store, with one log line: a damaged or foreign one is moved
// aside (the new path is returned); one that cannot be read, or moved, is left as it is ("").
std::string setAside(const std::string& path, const FileCheck& check, bool atStart) {
    const char* afterwards = atStart ? "playing from defaults" : "keeping the settings in memory";
    if (check.kind == FileKind::Unreadable) {
        log("UserDefault: cannot %s %s (%s); %s and leaving the file as it is",
            atStart ? "read" : "open for saving", path.c_str(), check.reason.c_str(), afterwards);
        return {};
    }
    const char* what = check.kind == FileKind::Damaged ? "is damaged" : "is not a settings file";
    std::string error;
    std::string moved = moveAside(path, error);
    if (moved.empty()) {
        log("UserDefault: %s %s (%s) and cannot be moved aside (%s); %s and leaving the file "
            "as it is",
            path.c_str(), what, check.reason.c_str(), error.c_str(), afterwards);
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

// The directory the store lives in; "" keeps it in memory.
std::string resolveDirectory() {
    if (g_storagePathSet) {
        return g_storagePath;
    }
    const char* fromEnvironment = std::getenv("TIDECATCH_DATA_DIR");
    if (fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    char* prefPath = SDL_GetPrefPath("tidecatch", "tidecatch");
    if (!prefPath) {
        log("UserDefault: no user data folder (%s); settings are kept in memory only, use "
            "--data-dir to save them",
            SDL_GetError());
        return {};
    }
    std::string directory = prefPath;
    SDL_free(prefPath);
    return directory;
}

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

// Beyond the float range is infinity (a plain cast would be undefined).
float toFloat(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (value > kLargest || value < -kLargest) {
        return value > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

bool decodeValue(sqlite3_stmt* row, const std::string& type, Value& out) {
    int storage = sqlite3_column_type(row, 2);
    bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    if (type == "int" && storage == SQLITE_INTEGER) {
        long long value = sqlite3_column_int64(row, 2);
        if (value < INT_MIN || value > INT_MAX) {
            return false;
        }
        out = static_cast<int>(value);
    } else if (type == "bool" && storage == SQLITE_INTEGER) {
        out = sqlite3_column_int64(row, 2) != 0;
    } else if ((type == "float" || type == "double") && (number || storage == SQLITE_NULL)) {
        double value = storage == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                              : sqlite3_column_double(row, 2);
        if (type == "float") {
            out = toFloat(value);
        } else {
            out = value;
        }
    } else if (type == "string" && storage == SQLITE_TEXT) {
        out = columnText(row, 2);
    } else {
        return false;
    }
    return true;
}

void bindValue(sqlite3_stmt* statement, int index, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, index, *i);
    } else if (const bool* b = std::get_if<bool>(&value)) {
        sqlite3_bind_int(statement, index, *b ? 1 : 0);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, index, *f);
    } else if (const double* d = std::get_if<double>(&value)) {
        sqlite3_bind_double(statement, index, *d);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
}

// The number a value holds; text must be a number as a whole, else nullopt and a log line.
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

UserDefault::UserDefault() {
    open();
}

UserDefault::~UserDefault() {
    close();
}

void UserDefault::open() {
    std::string directory = resolveDirectory();
    if (directory.empty()) {
        return;
    }
    _filePath = (fs::path(directory) / kFileName).string();
    _backing = Backing::File;
    if (openFile(true)) {
        logVerbose("UserDefault: settings in %s", _filePath.c_str());
    }
}

// Makes _db the open file: creates the folder and the file when missing and moves a damaged
// or foreign file aside. At start (loadValues) the file's settings are read into memory and
// a file that cannot be read blocks all writes; later the memory is what counts and the
// file only receives the changes.
bool UserDefault::openFile(bool loadValues) {
    std::error_code ec;
    fs::create_directories(fs::path(_filePath).parent_path(), ec);
    if (ec) {
        log("UserDefault: cannot create the data folder for %s (%s); settings stay in memory "
            "until it can be made",
            _filePath.c_str(), ec.message().c_str());
        return false;
    }
    fs::file_status status = fs::status(_filePath, ec);
    // Not finding the file counts as an error too; the type says which it is.
    if (status.type() == fs::file_type::not_found) {
        return createFile();
    }
    FileCheck check{FileKind::Unreadable, ec.message()};
    std::string readOnly = ec ? std::string() : whyReadOnly(_filePath);
    if (!readOnly.empty()) {
        // Not opened the usual way: SQLite would leave a read-only shared-memory file beside
        // it that blocks writing even after the permissions are fixed.
        if (!loadValues) {
            log("UserDefault: cannot save to %s (%s); settings stay in memory and the next "
                "flush tries again",
                _filePath.c_str(), readOnly.c_str());
            return false;
        }
        if (loadReadOnly(readOnly)) {
            return false;
        }
        check.reason = readOnly;
    } else if (!ec) {
        sqlite3* db = openConnection(_filePath, SQLITE_OPEN_READWRITE, check.reason);
        if (db) {
            // Until the file is known to be ours, closing must not write its journal into it.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            check = checkFile(db);
        }
        if (check.kind == FileKind::Ours) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            _db = db;
            configure(db);
            if (loadValues) {
                load();
            }
            return true;
        }
        sqlite3_close_v2(db);
        if (check.kind == FileKind::Empty) {
            return createFile();
        }
    }
    if (!setAside(_filePath, check, loadValues).empty()) {
        // Whatever memory holds belongs in the new file.
        return createFile();
    }
    if (loadValues) {
        _backing = Backing::Blocked;
    }
    return false;
}

// A new file at _filePath, with the schema; every value in memory is to be written to it.
bool UserDefault::createFile() {
    std::string error;
    sqlite3* db = openConnection(_filePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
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
            Statement format(db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)");
            format.bindText(1, "format");
            sqlite3_bind_int(format.get(), 2, kFormatVersion);
            created = format.step() == SQLITE_DONE;
        }
        if (created && execute(db, "COMMIT")) {
            _db = db;
            for (const auto& [key, value] : _values) {
                _dirtyKeys[key] = false;
            }
            return true;
        }
        error = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
    }
    log("UserDefault: cannot create %s (%s); settings stay in memory and the next flush tries "
        "again",
        _filePath.c_str(), error.c_str());
    return false;
}

// A store that cannot be written (reason) is read without SQLite's shared-memory file and
// locks: with no write-ahead log waiting beside it, the file alone is the whole store.
// Saving waits until it can be written.
bool UserDefault::loadReadOnly(const std::string& reason) {
    std::error_code ec;
    if (fs::exists(_filePath + "-wal", ec) || ec) {
        return false;
    }
    std::string uri = "file:";
    for (unsigned char c : _filePath) {
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    uri += "?immutable=1";
    std::string error;
    sqlite3* db = openConnection(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
    if (!db || checkFile(db).kind != FileKind::Ours) {
        sqlite3_close_v2(db);
        return false;
    }
    _db = db;
    load();
    close();
    log("UserDefault: %s cannot be written (%s); its settings are read, and saving waits "
        "until it can be written",
        _filePath.c_str(), reason.c_str());
    return true;
}

void UserDefault::load() {
    Statement rows(handleOf(_db), "SELECT key, type, value FROM settings");
    int skipped = 0;
    while (rows.step() == SQLITE_ROW) {
        Value value;
        if (sqlite3_column_type(rows.get(), 0) == SQLITE_TEXT &&
            decodeValue(rows.get(), columnText(rows.get(), 1), value)) {
            _values[columnText(rows.get(), 0)] = std::move(value);
        } else {
            ++skipped;
        }
    }
    if (rows.resultCode() != SQLITE_DONE) {
        log("UserDefault: reading %s stopped early (%s); the settings not read use defaults",
            _filePath.c_str(), sqlite3_errmsg(handleOf(_db)));
    }
    if (skipped > 0) {
        log("UserDefault: %s has %d settings of an unknown type or with a value that does not "
            "fit it; they are skipped and left in the file",
            _filePath.c_str(), skipped);
    }
}

void UserDefault::close() {
    sqlite3_close_v2(handleOf(_db));
    _db = nullptr;
}

bool UserDefault::flush() {
    if (_backing == Backing::Memory) {
        _dirtyKeys.clear();
        return true;
    }
    if (_backing == Backing::Blocked) {
        log("UserDefault: not saving: %s could not be read at start and is left as it is; "
            "settings stay in memory",
            _filePath.c_str());
        return false;
    }
    if (_dirtyKeys.empty()) {
        return true;
    }
    if (!_db && !openFile(false)) {
        return false;
    }
    if (!writeChanges()) {
        // A new connection on the next try finds out afresh what the disk allows.
        close();
        return false;
    }
    _dirtyKeys.clear();
    if (g_flushListener) {
        g_flushListener();
    }
    return true;
}

void UserDefault::setFlushListener(FlushListener listener) {
    g_flushListener = std::move(listener);
}

// One transaction with every dirty key; false and one log line when it did not commit.
bool UserDefault::writeChanges() {
    sqlite3* db = handleOf(_db);
    bool written = execute(db, "BEGIN IMMEDIATE");
    if (written) {
        Statement upsert(db,
                         "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)");
        Statement remove(db, "DELETE FROM settings WHERE key = ?1");
        written = upsert.prepared() && remove.prepared();
        for (auto it = _dirtyKeys.begin(); written && it != _dirtyKeys.end(); ++it) {
            const auto& [key, deleted] = *it;
            Statement& statement = deleted ? remove : upsert;
            statement.bindText(1, key);
            if (!deleted) {
                const Value& value = _values.at(key);
                sqlite3_bind_text(statement.get(), 2, kTypeNames[value.index()], -1, SQLITE_STATIC);
                bindValue(statement.get(), 3, value);
            }
            written = statement.step() == SQLITE_DONE;
            statement.reset();
        }
    }
    written = written && execute(db, "COMMIT");
    if (!written) {
        log("UserDefault: cannot save %zu changed settings to %s (%s); they stay in memory and "
            "the next flush tries again",
            _dirtyKeys.size(), _filePath.c_str(), sqlite3_errmsg(db));
        if (!sqlite3_get_autocommit(db)) {
            execute(db, "ROLLBACK");
        }
    }
    return written;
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
    if (!number || std::isnan(*number)) {
        return defaultValue;
    }
    // Out of range saturates rather than wrapping.
    if (*number <= INT_MIN) {
        return INT_MIN;
    }
    if (*number >= INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(*number);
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
    return toFloat(*number);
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
