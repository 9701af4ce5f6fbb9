#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

// A setting as the settings file on disk holds it, read through a connection of its own as
// another program would; nothing when the file or the key is missing.
inline std::optional<double> storedSetting(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    std::optional<double> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &select, nullptr) ==
            SQLITE_OK &&
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(select) == SQLITE_ROW) {
        value = sqlite3_column_double(select, 0);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return value;
}
