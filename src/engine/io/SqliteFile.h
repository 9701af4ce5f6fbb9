#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// What the program's SQLite files (the settings store, the usage store) share: opening and
// configuring a connection, telling a damaged file from one that is only out of reach for
// now, saying why in one log line, and moving a damaged file aside together with its
// journals. Statements are SqliteStatement's.
class SqliteFile {
public:
    // Opens a connection with sqlite3_open_v2's `flags` that waits `busyTimeoutMs` for a
    // lock. nullptr, with SQLite's reason in `error`, when it cannot be had.
    static sqlite3* open(const std::string& path, int flags, int busyTimeoutMs, std::string& error);
    // How much a commit waits for the disk (SQLite's synchronous pragma).
    enum class Sync {
        Normal,  // a crash may lose the last commits, never the file
        Full     // a commit is on the disk when it returns
    };
    // Crash safety for a file that is written: a write-ahead log, synced as `sync` says.
    // SQLITE_OK, or the result code of the pragma that failed; `journal` gets the journal
    // mode the file is in ("wal" unless the file system cannot share memory between
    // connections, when SQLite keeps its old journal).
    static int configure(sqlite3* db, Sync sync, std::string& journal);
    // Runs fixed SQL (one or more statements, no values in it) to its end; rows that a
    // pragma answers with are passed over. SQLITE_OK, or the result code of the failure.
    static int execute(sqlite3* db, const char* sql);

    // What a look at an open file found.
    enum class Health {
        Sound,
        Damaged,     // SQLite cannot read it as a database, or it fails its check
        Unavailable  // it cannot be read now (a lock, a full disk, an input/output error)
    };
    struct Check {
        Health health = Health::Sound;
        std::string reason;  // one line; empty when sound
    };

    // SQLite's quick_check: its verdict (which may run over many rows and lines) as one line.
    static Check quickCheck(sqlite3* db);
    // The health a failed call's result code stands for.
    static Health healthOf(int resultCode);
    // Why a call on the file at `path` failed, in words for a log line: a full disk, a lock
    // held by another program, a read-only file, else SQLite's own message.
    static std::string describe(sqlite3* db, int resultCode, const std::string& path);

    // The journal files beside `path` that exist now (of "-wal", "-shm", "-journal").
    static std::vector<std::string> companions(const std::string& path);
    // Removes the journal files beside `path` that are not in `before`: those that opening
    // the file to look at it made.
    static void removeCompanionsMadeSince(const std::string& path,
                                          const std::vector<std::string>& before);
    // Renames a file and its journal files to "<path><marker><local time>", never over an
    // existing file. The new path, or "" with the reason in `error`.
    static std::string moveAside(const std::string& path, const char* marker, std::string& error);

    // Text made fit for one log line: line breaks and other control bytes become spaces,
    // and a text longer than `maxLength` bytes is cut with "...".
    static std::string oneLine(const std::string& text, size_t maxLength = 240);
    // A "file:" URI for sqlite3_open_v2 with SQLITE_OPEN_URI; `query` follows the "?".
    static std::string uri(const std::string& path, const char* query);
};

}  // namespace engine
