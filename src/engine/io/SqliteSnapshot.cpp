#include "engine/io/SqliteSnapshot.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/io/SqliteFile.h"

namespace engine {
namespace fs = std::filesystem;

SqliteSnapshot::~SqliteSnapshot() {
    close();
}

void SqliteSnapshot::close() {
    _journalMissed = false;
    sqlite3_close_v2(_db);
    _db = nullptr;
    if (!_copyFolder.empty()) {
        std::error_code ec;
        fs::remove_all(_copyFolder, ec);
        _copyFolder.clear();
    }
}

bool SqliteSnapshot::open(const std::string& path, std::string& error) {
    close();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = ec ? ec.message() : "not a file";
        return false;
    }
    std::string wal = path + "-wal";
    bool hasLog = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0 && !ec;
    std::string readFrom = path;
    if (hasLog) {
        std::string pattern = (fs::temp_directory_path(ec) / "sqlite-read-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) {
            error = "no private folder to read a copy in";
            return false;
        }
        _copyFolder = pattern;
        readFrom = (fs::path(_copyFolder) / fs::path(path).filename()).string();
        fs::copy_file(path, readFrom, ec);
        if (!ec) {
            fs::copy_file(wal, readFrom + "-wal", ec);
        }
        if (ec) {
            // No room for a copy either (a full disk): the file as it stood at its last
            // checkpoint is the best there is.
            std::error_code ignored;
            fs::remove_all(_copyFolder, ignored);
            _copyFolder.clear();
            _journalMissed = true;
            hasLog = false;
            readFrom = path;
        }
    }
    // The copy is ours to open the usual way, so that SQLite replays the log into it.
    std::string target = hasLog ? readFrom : SqliteFile::uri(readFrom, "immutable=1");
    int flags = SQLITE_OPEN_READONLY | (hasLog ? 0 : SQLITE_OPEN_URI);
    if (sqlite3_open_v2(target.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        error = _db ? sqlite3_errmsg(_db) : "out of memory";
        close();
        return false;
    }
    return true;
}

}  // namespace engine
