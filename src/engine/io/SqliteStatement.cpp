/*
 * Runs one prepared statement while carrying SQLite's latest result code in _rc. Binds and steps
 * go ahead only while ok() holds, which makes the first failure last until reset(). The order is
 * bind, step or run, then reset before binding again, because SQLite refuses binds on a statement
 * that has been stepped.
 */
#include "engine/io/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    _rc = sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr);
    if (_rc == SQLITE_OK && !_statement) {
        // Only white space or a comment: nothing that could run.
        _rc = SQLITE_MISUSE;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

bool SqliteStatement::ok() const {
    return _statement && (_rc == SQLITE_OK || _rc == SQLITE_ROW || _rc == SQLITE_DONE);
}

SqliteStatement& SqliteStatement::bindText(int index, const std::string& text) {
    if (ok()) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may be a temporary.
        _rc = sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT);
    }
    return *this;
}

SqliteStatement& SqliteStatement::bindInteger(int index, std::int64_t value) {
    if (ok()) {
        _rc = sqlite3_bind_int64(_statement, index, value);
    }
    return *this;
}

SqliteStatement& SqliteStatement::bindReal(int index, double value) {
    if (ok()) {
        _rc = sqlite3_bind_double(_statement, index, value);
    }
    return *this;
}

bool SqliteStatement::step() {
    if (!ok()) {
        return false;
    }
    _rc = sqlite3_step(_statement);
    return _rc == SQLITE_ROW;
}

bool SqliteStatement::run() {
    while (step()) {
    }
    return _rc == SQLITE_DONE;
}

void SqliteStatement::reset() {
    // A failed prepare leaves no statement, and its code stays. Otherwise the bindings are cleared
    // separately, since sqlite3_reset keeps them; parameters not bound again are NULL.
    if (_statement) {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
        _rc = SQLITE_OK;
    }
}

std::string SqliteStatement::text(int column) const {
    // The text is fetched before its length, so that sqlite3_column_bytes measures the converted
    // form. NULL becomes an empty string.
    const unsigned char* text = sqlite3_column_text(_statement, column);
    if (!text) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(_statement, column)));
}

std::int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(_statement, column);
}

double SqliteStatement::real(int column) const {
    return sqlite3_column_double(_statement, column);
}

int SqliteStatement::columnType(int column) const {
    return sqlite3_column_type(_statement, column);
}

}  // namespace engine
