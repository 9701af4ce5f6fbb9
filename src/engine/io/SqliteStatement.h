#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared statement on an open SQLite connection, finalized when it goes out of scope.
// Values go in through the bind calls, never into the SQL text. The first failure (of the
// prepare, a bind or a step) sticks: later binds and steps do nothing, and resultCode()
// names it, so a chain of calls is checked once at its end.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool prepared() const { return _statement != nullptr; }
    // No failure so far.
    bool ok() const;
    // SQLite's result code of the prepare, the failed bind or the last step.
    int resultCode() const { return _rc; }

    // Parameters count from 1.
    SqliteStatement& bindText(int index, const std::string& text);
    SqliteStatement& bindInteger(int index, std::int64_t value);
    SqliteStatement& bindReal(int index, double value);

    // One step: true when it gave a row to read.
    [[nodiscard]] bool step();
    // Steps to the end, past any rows (a pragma answers with one); true when it got there.
    [[nodiscard]] bool run();
    // Ready to run again with new parameters; a failure of the last run is forgotten.
    void reset();

    // The columns of the current row, counted from 0. Text keeps every byte, NULs too.
    std::string text(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int columnType(int column) const;

    sqlite3_stmt* get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
    int _rc = 0;
};

}  // namespace engine
