/*
 * Exercises the SQLite statement wrapper against a real in-memory database: binding, stepping,
 * reading columns and reporting errors. Calls are chained, and a statement remembers its first
 * failure, so a test can check the end of a chain and then ask resultCode() why it failed. A
 * statement that has run needs reset() before it is bound and run again.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/io/SqliteFile.h"
#include "engine/io/SqliteStatement.h"

using engine::SqliteFile;
using engine::SqliteStatement;

namespace {

class SqliteStatementTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Every test opens its own in-memory database, so rows and keys never carry over.
        db = SqliteFile::open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 0, error);
        ASSERT_NE(db, nullptr) << error;
        // Column v has no declared type, so SQLite stores integers and reals as they were bound.
        ASSERT_EQ(SqliteFile::execute(db,
                                      "CREATE TABLE t(k TEXT PRIMARY KEY, v); "
                                      "CREATE TABLE u(x)"),
                  SQLITE_OK);
    }
    void TearDown() override { sqlite3_close_v2(db); }
    sqlite3* db = nullptr;
};

TEST_F(SqliteStatementTest, ValuesRoundTripThroughParametersByteForByte) {
    // The explicit length of 27 keeps the zero byte and the text after it, which a plain C string
    // would cut off.
    const std::string awkward("it's; DROP TABLE t; --\0tail", 27);
    SqliteStatement insert(db, "INSERT INTO t(k, v) VALUES(?1, ?2)");
    ASSERT_TRUE(insert.bindText(1, awkward).bindInteger(2, INT64_MIN).run());
    insert.reset();
    ASSERT_TRUE(insert.bindText(1, "real").bindReal(2, 0.25).run());

    // Ordering by rowid returns the rows as they were inserted, whatever their keys.
    SqliteStatement read(db, "SELECT k, v FROM t ORDER BY rowid");
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.text(0), awkward);
    EXPECT_EQ(read.columnType(1), SQLITE_INTEGER);
    EXPECT_EQ(read.integer(1), INT64_MIN);
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.columnType(1), SQLITE_FLOAT);
    EXPECT_EQ(read.real(1), 0.25);
    EXPECT_FALSE(read.step());
    EXPECT_EQ(read.resultCode(), SQLITE_DONE);
}

// The first failure sticks through a chain of calls, and reset() forgets it.
TEST_F(SqliteStatementTest, TheFirstFailureSticksUntilReset) {
    SqliteStatement missing(db, "SELECT nothing FROM nowhere");
    EXPECT_FALSE(missing.prepared());
    EXPECT_EQ(missing.resultCode(), SQLITE_ERROR);
    EXPECT_FALSE(missing.bindText(1, "x").step());
    EXPECT_EQ(missing.resultCode(), SQLITE_ERROR);

    SqliteStatement insert(db, "INSERT INTO t(k, v) VALUES(?1, 1)");
    ASSERT_TRUE(insert.bindText(1, "same").run());
    insert.reset();
    EXPECT_FALSE(insert.bindText(1, "same").run());  // the key is taken
    // The low byte is the primary code; an extended code carries the kind of constraint above it.
    EXPECT_EQ(insert.resultCode() & 0xff, SQLITE_CONSTRAINT);
    // The key "other" is free, so only the remembered failure can make this return false.
    EXPECT_FALSE(insert.bindText(1, "other").run());  // still the constraint failure
    insert.reset();
    EXPECT_TRUE(insert.bindText(1, "other").run());
}

TEST_F(SqliteStatementTest, ConfigureSetsTheJournalAndSaysWhatTheFileGot) {
    std::string journal;
    EXPECT_EQ(SqliteFile::configure(db, SqliteFile::Sync::Full, journal), SQLITE_OK);
    EXPECT_EQ(journal, "memory");  // an in-memory database keeps its own journal
    SqliteStatement sync(db, "PRAGMA synchronous");
    ASSERT_TRUE(sync.step());
    EXPECT_EQ(sync.integer(0), 2);  // FULL
}

}  // namespace
