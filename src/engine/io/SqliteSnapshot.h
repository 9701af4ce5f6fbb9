#pragma once

#include <string>

struct sqlite3;

namespace engine {

// A read-only look at an SQLite file that changes nothing in its folder, for a file that
// cannot or must not be written (a read-only folder, a full disk, a lock, a report that
// only reads). With no write-ahead log beside it, the file alone is the whole database and
// is opened as immutable; with one, file and log are copied to a private temporary folder
// and read there, so that the log's last commits count (when no copy can be made, the file
// is read as its last checkpoint left it). The connection and the copy go when the
// snapshot does.
class SqliteSnapshot {
public:
    SqliteSnapshot() = default;
    ~SqliteSnapshot();
    SqliteSnapshot(const SqliteSnapshot&) = delete;
    SqliteSnapshot& operator=(const SqliteSnapshot&) = delete;

    // False with the reason in `error` when the file cannot be read at all.
    [[nodiscard]] bool open(const std::string& path, std::string& error);
    void close();
    sqlite3* db() const { return _db; }
    // The write-ahead log could not be read: the last commits in it are missing.
    bool journalMissed() const { return _journalMissed; }

private:
    sqlite3* _db = nullptr;
    std::string _copyFolder;  // the private copy, when one was made
    bool _journalMissed = false;
};

}  // namespace engine
