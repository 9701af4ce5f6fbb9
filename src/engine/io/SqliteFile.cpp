/*
 * Opens, checks and diagnoses SQLite database files, and sets them aside under a new name. The
 * functions keep no state between calls: connections, result codes and lists of journal suffixes
 * pass through the caller. quickCheck leaves it to healthOf to sort calls that failed, while
 * findings of the check itself count as damage. A caller that only wants a look takes companions()
 * before opening and hands that list to removeCompanionsMadeSince afterwards.
 */
#include "engine/io/SqliteFile.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/io/SqliteStatement.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
// How many of quick_check's rows make it into the one line.
constexpr int kCheckRowsShown = 3;

// symlink_status looks at the link itself, so a link whose target is gone still counts as a taken
// name.
bool existsNoFollow(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The disk holding `folder` has no room left for this process.
bool diskIsFull(const fs::path& folder) {
    struct statvfs info {};
    if (statvfs(folder.c_str(), &info) != 0) {
        // No answer is not proof of a full disk, so describe() then names no such cause.
        return false;
    }
    // Root may write into the blocks kept back for it.
    return (geteuid() == 0 ? info.f_bfree : info.f_bavail) == 0;
}

}  // namespace

sqlite3* SqliteFile::open(const std::string& path, int flags, int busyTimeoutMs,
                          std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and the message lives in
        // it, so the text is copied before the close. Closing null does nothing.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return db;
}

int SqliteFile::configure(sqlite3* db, Sync sync, std::string& journal) {
    journal.clear();
    SqliteStatement mode(db, "PRAGMA journal_mode=WAL");
    if (mode.step()) {
        journal = mode.text(0);
    }
    if (!mode.run()) {
        return mode.resultCode();
    }
    return execute(db,
                   sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
}

int SqliteFile::execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

SqliteFile::Check SqliteFile::quickCheck(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return {healthOf(rc), oneLine(sqlite3_errmsg(db))};
    }
    std::string verdict;
    int rows = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::string row = text ? reinterpret_cast<const char*>(text) : "";
        // An opening "ok" is not counted, so `rows` holds the number of findings: five of them
        // give "a; b; c; and 2 more".
        if (rows == 0 && row == "ok") {
            continue;
        }
        if (rows < kCheckRowsShown) {
            verdict += (rows > 0 ? "; " : "") + row;
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    // A check that broke off is judged by its result code alone; rows gathered before that are
    // dropped.
    if (rc != SQLITE_DONE) {
        return {healthOf(rc), oneLine(sqlite3_errmsg(db))};
    }
    if (rows == 0) {
        return {Health::Sound, {}};
    }
    if (rows > kCheckRowsShown) {
        verdict += "; and " + std::to_string(rows - kCheckRowsShown) + " more";
    }
    return {Health::Damaged, oneLine(verdict)};
}

SqliteFile::Health SqliteFile::healthOf(int resultCode) {
    // Extended codes carry the primary one in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    // Whatever is not listed comes out as Unavailable, even SQLITE_OK, so only codes of failed
    // calls belong here.
    int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT
               ? Health::Damaged
               : Health::Unavailable;
}

std::string SqliteFile::describe(sqlite3* db, int resultCode, const std::string& path) {
    // sqlite3_errmsg speaks of the latest call on the connection, so describe() has to come before
    // the connection is used again.
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    fs::path folder = fs::path(path).parent_path();
    // A bare file name has an empty parent path, which statvfs would reject.
    if (folder.empty()) {
        folder = fs::path(".");
    }
    std::string cause;
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            cause = "another program holds it locked: ";
            break;
        case SQLITE_READONLY:
            cause = "it is read-only: ";
            break;
        default:
            // A full disk often shows as an input/output error on the journal files.
            if ((resultCode & 0xff) == SQLITE_FULL || diskIsFull(folder)) {
                cause = "the disk is full: ";
            }
            break;
    }
    return oneLine(cause.append(message));
}

std::vector<std::string> SqliteFile::companions(const std::string& path) {
    std::vector<std::string> found;
    for (const char* suffix : kCompanionSuffixes) {
        if (existsNoFollow(path + suffix)) {
            found.push_back(suffix);
        }
    }
    return found;
}

void SqliteFile::removeCompanionsMadeSince(const std::string& path,
                                           const std::vector<std::string>& before) {
    for (const std::string& suffix : companions(path)) {
        bool wasThere = false;
        for (const std::string& old : before) {
            wasThere = wasThere || old == suffix;
        }
        if (!wasThere) {
            std::error_code ec;
            fs::remove(path + suffix, ec);
        }
    }
}

std::string SqliteFile::moveAside(const std::string& path, const char* marker, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string target;
    // Tries the plain time stamp first, then "-1" up to "-999" behind it.
    for (int n = 0; target.empty() && n < 1000; ++n) {
        std::string candidate = path + marker + stamp;
        if (n > 0) {
            candidate += '-';
            candidate += std::to_string(n);
        }
        bool taken = existsNoFollow(candidate);
        // The journal names must be free too: a rename could replace a file there, or SQLite could
        // take it for the journal of the moved database.
        for (const char* suffix : kCompanionSuffixes) {
            taken = taken || existsNoFollow(candidate + suffix);
        }
        if (!taken) {
            target = candidate;
        }
    }
    if (target.empty()) {
        error = "no free name beside it";
        return {};
    }
    std::error_code ec;
    // The file goes first: if this fails, nothing has moved and its journals still lie beside it.
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A journal left in place would be replayed into the new file.
    for (const std::string& suffix : companions(path)) {
        // The suffix stays behind the new name, which is where SQLite looks for the journal.
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            // Where the file itself could be renamed this does not happen; if it does, the
            // new file matters more than the journal of a damaged one.
            fs::remove(path + suffix, ec);
        }
    }
    return target;
}

std::string SqliteFile::oneLine(const std::string& text, size_t maxLength) {
    std::string line;
    line.reserve(std::min(text.size(), maxLength + 3));
    for (unsigned char c : text) {
        // Tested before each byte is added, so a text of exactly maxLength stays whole: with 5,
        // "abcde" is kept and "abcdefg" becomes "abcde...".
        if (line.size() >= maxLength) {
            line += "...";
            break;
        }
        line += c < 0x20 || c == 0x7f ? ' ' : static_cast<char>(c);
    }
    return line;
}

std::string SqliteFile::uri(const std::string& path, const char* query) {
    std::string uri = "file:";
    // Characters such as "?", "#" and "%" have a meaning in a URI and must be escaped: "a b?.db"
    // becomes "file:a%20b%3F.db". Unsigned bytes keep isalnum defined and the escape at two
    // digits.
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

}  // namespace engine
