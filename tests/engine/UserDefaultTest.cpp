/*
 * Checks the settings store, which keeps typed values in memory and writes them to an SQLite file
 * on a flush. Most tests set values, flush, drop the singleton and open it again, then compare
 * what the store returns, what the file holds and what was logged. Others damage the file, lock
 * it, limit its size, take away permissions or kill a child process in the middle of its work. The
 * storage path is static and is read when the store opens, so a store has to be destroyed before
 * its path or its file is changed under it. The helpers open SQLite connections of their own to
 * look at the file or to change it from outside.
 */
#include "engine/io/UserDefault.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/io/SqliteFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Value = std::variant<int, bool, float, double, std::string>;

void setValue(UserDefault* store, const std::string& key, const Value& value) {
    // The indexes follow the order of the types in Value, with text as the default case; a change
    // of that order has to be made here and in getValue.
    switch (value.index()) {
        case 0:
            store->setIntegerForKey(key, std::get<int>(value));
            break;
        case 1:
            store->setBoolForKey(key, std::get<bool>(value));
            break;
        case 2:
            store->setFloatForKey(key, std::get<float>(value));
            break;
        case 3:
            store->setDoubleForKey(key, std::get<double>(value));
            break;
        default:
            store->setStringForKey(key, std::get<std::string>(value));
    }
}

// Reads a key with the getter of the type the default value has.
Value getValue(const UserDefault* store, const std::string& key, const Value& defaultValue) {
    // The result holds the same alternative as the default. Variants with different alternatives
    // compare unequal, so a test that compares the result checks its type along with its value.
    switch (defaultValue.index()) {
        case 0:
            return store->getIntegerForKey(key, std::get<int>(defaultValue));
        case 1:
            return store->getBoolForKey(key, std::get<bool>(defaultValue));
        case 2:
            return store->getFloatForKey(key, std::get<float>(defaultValue));
        case 3:
            return store->getDoubleForKey(key, std::get<double>(defaultValue));
        default:
            return store->getStringForKey(key, std::get<std::string>(defaultValue));
    }
}

// Runs fixed SQL on a file through a connection of its own, as another program would.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A fatal failure returns from this helper only; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message stays null when the SQL succeeds, and sqlite3_free takes null as nothing to do.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The settings table's rows as the file holds them, "key type" each, in key order.
std::vector<std::string> storedRows(const std::string& path) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    // Opened read-only, so looking cannot create a missing file. A failed open or query gives an
    // empty list, which then differs from the rows a test expects.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT key || ' ' || type FROM settings ORDER BY key", -1, &select,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            rows.push_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
        }
    }
    // Both calls accept null, so they also clean up after an open or a prepare that failed.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

// Files may not grow past a size while this lives: writes beyond it fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_old);
        // The default action of SIGXFSZ ends the process; with the signal ignored, a write past
        // the limit fails with an error that the caller can handle.
        _oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the handler returns: the signal stays ignored for as long as
        // the limit can raise it.
        setrlimit(RLIMIT_FSIZE, &_old);
        signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    sighandler_t _oldHandler;
};

// Runs work in a child process that is then killed with SIGKILL, as by a crash or kill -9.
// The child exits normally instead when work fails.
void runAndKill(const std::function<bool()>& work) {
    // The store must be dropped before this call, as the callers do: an SQLite connection may not
    // be carried across a fork, and threads of the parent do not exist in the child.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!work()) {
            // _exit skips static destructors and exit handlers, which belong to the parent's test
            // run.
            _exit(2);
        }
        // SIGKILL cannot be caught, so no destructor runs and SQLite gets no chance to close its
        // files or tidy the journal.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A normal exit means the scene was never set up: status 2 when work returned false, 3 when
    // the signal did not end the child.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child's work failed, exit status " << WEXITSTATUS(status);
}

// Runs body as a user whom file permissions stop. Root is not stopped by them, so as root the
// body runs in a child process as "nobody", which is given the folder first; the child's
// failed expectations are printed there and fail this test.
void runUnprivileged(const fs::path& folder, const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    // Done while still root and before the fork, since the child may not change owners once it has
    // given up its rights.
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: groups can be dropped only while the process is still root, so setuid
        // comes last.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            _exit(2);
        }
        body();
        // Failures recorded in the child are not seen by the parent's test run, so the exit status
        // carries them over. Teardown of the fixture does not run in the child.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Status 1 stands for failed expectations in body, 2 for rights that could not be given up.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the unprivileged part failed (status " << status << ")";
}

class UserDefaultTest : public ::testing::Test {
protected:
    // This only names the folder. Nothing is opened until a test first calls store(), which leaves
    // room to prepare a file beforehand.
    void SetUp() override { UserDefault::setStoragePath(dataDir()); }
    void TearDown() override {
        // The store goes before the path is reset, because a path change while a store is open is
        // logged and put off.
        UserDefault::destroyInstance();
        UserDefault::useDefaultStoragePath();
    }

    // Two levels that do not exist yet.
    std::string dataDir() const { return temp / "save/tidecatch"; }
    std::string storeFile() const { return temp / "save/tidecatch/tidecatch.sqlite"; }
    UserDefault* store() { return UserDefault::getInstance(); }
    // Drops the store as a crash or a quit after the last flush would, and opens it again.
    UserDefault* reopen() {
        // Values not flushed are lost here, and pointers to the old store must not be used
        // afterwards.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    // The stores moved aside in the data folder, without their journals.
    std::vector<std::string> movedAside() const {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code, a folder that does not exist yields an empty list instead of an
        // exception. The order of the entries is unspecified, so tests with several files sort.
        for (const auto& entry : fs::directory_iterator(dataDir(), ec)) {
            std::string name = entry.path().filename().string();
            // The prefix is 25 characters long, so the second check starts right behind it. Only
            // digits and hyphens may follow, which leaves out companions such as a name ending in
            // -wal.
            if (name.rfind("tidecatch.sqlite.corrupt-", 0) == 0 &&
                name.find_first_not_of("0123456789-", 25) == std::string::npos) {
                names.push_back(entry.path().string());
            }
        }
        return names;
    }

    // Destroyed with the fixture, after TearDown has dropped the store that has files in it.
    TempDir temp;
};

TEST_F(UserDefaultTest, MissingKeysGiveTheirDefaults) {
    UserDefault* settings = store();
    EXPECT_EQ(settings->getFilePath(), storeFile());
    // Opening alone makes the file, along with the two folder levels above it.
    EXPECT_TRUE(fs::is_regular_file(storeFile()));
    EXPECT_EQ(settings->getIntegerForKey("m_score", 1000), 1000);
    EXPECT_EQ(settings->getIntegerForKey("m_score"), 0);
    EXPECT_TRUE(settings->getBoolForKey("m_bNewUser", true));
    EXPECT_FALSE(settings->getBoolForKey("m_bNewUser"));
    EXPECT_EQ(settings->getFloatForKey("Key_Cur_Time_Lv_Time", 1.5f), 1.5f);
    EXPECT_EQ(settings->getDoubleForKey("d", 2.25), 2.25);
    EXPECT_EQ(settings->getStringForKey("s", "fallback"), "fallback");
    EXPECT_EQ(settings->getStringForKey("s"), "");
    // Asking with a default must not store that default, or the key would exist from then on and
    // there would be something to save.
    EXPECT_FALSE(settings->hasKey("m_score"));
    EXPECT_FALSE(settings->hasUnsavedChanges());
}

TEST_F(UserDefaultTest, ValuesKeepTheirTypesAcrossAReopen) {
    // The values sit at the edges of their types: the int limits, the smallest float, an infinity,
    // text with a NUL inside (built with an explicit length of 3, as a plain literal would stop at
    // the NUL), SQL inside a value, and an empty key.
    struct Case {
        std::string key;
        Value value;
        const char* storedType;
    } cases[] = {
        {"m_score", 1000, "int"},
        {"min", INT_MIN, "int"},
        {"max", INT_MAX, "int"},
        {"m_bNewUser", true, "bool"},
        {"m_bSuperCannonTips", false, "bool"},
        {"Key_Cur_Time_Lv_Time", 0.1f, "float"},
        {"tiny", std::numeric_limits<float>::denorm_min(), "float"},
        {"minus infinity", -std::numeric_limits<float>::infinity(), "float"},
        {"double", 0.1, "double"},
        {"huge", 1e300, "double"},
        {"empty", std::string(), "string"},
        {"text", std::string("héllo 中文"), "string"},
        {"nul", std::string("a\0b", 3), "string"},
        {"sql", std::string("'); DROP TABLE settings; --"), "string"},
        {"long", std::string(100000, 'x'), "string"},
        {"", 7, "int"},
        {"it's \"quoted\"", 8, "int"},
    };
    for (const Case& c : cases) {
        setValue(store(), c.key, c.value);
    }
    ASSERT_TRUE(store()->flush());
    EXPECT_FALSE(store()->hasUnsavedChanges());
    // Reopening has to be silent: a log line would mean that a row was skipped or the file found
    // faulty.
    startLogCapture();
    UserDefault* settings = reopen();
    EXPECT_EQ(stopLogCapture(), "");
    std::vector<std::string> expectedRows;
    for (const Case& c : cases) {
        EXPECT_TRUE(settings->hasKey(c.key)) << c.key;
        // Exact equality, without tolerance: floats and doubles have to come back bit for bit in
        // value, and with their type.
        EXPECT_EQ(getValue(settings, c.key, c.value), c.value) << c.key;
        expectedRows.push_back(c.key + " " + c.storedType);
    }
    // Whole lines are sorted here while SQLite sorts by key, and for these keys the orders agree:
    // "min int" comes before "minus infinity float" because a space sorts before u.
    std::sort(expectedRows.begin(), expectedRows.end());
    EXPECT_EQ(storedRows(storeFile()), expectedRows);
    // The type shows through the other getters too.
    EXPECT_EQ(settings->getStringForKey("m_bNewUser"), "true");
    // 0.1f widened to double is not 0.1, so the float must come back as its own value and not
    // through its short decimal form.
    EXPECT_EQ(settings->getDoubleForKey("Key_Cur_Time_Lv_Time"), static_cast<double>(0.1f));
    EXPECT_EQ(settings->getDoubleForKey("double"), 0.1);
}

TEST_F(UserDefaultTest, OnlyAFlushMakesWritesLast) {
    store()->setIntegerForKey("m_score", 5);
    EXPECT_TRUE(store()->hasUnsavedChanges());
    EXPECT_EQ(store()->getIntegerForKey("m_score", 1000), 5);
    // The 5 was readable a line ago but was never flushed, so after the reopen the default is
    // returned.
    EXPECT_EQ(reopen()->getIntegerForKey("m_score", 1000), 1000);

    store()->setIntegerForKey("m_score", 5);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("m_score", 6);
    // The file holds the 5 of the last flush; the 6 set after it went with the dropped store.
    EXPECT_EQ(reopen()->getIntegerForKey("m_score", 1000), 5);

    // Deleting is a change like any other.
    store()->setIntegerForKey("useBomb", 1);
    ASSERT_TRUE(store()->flush());
    store()->deleteValueForKey("m_score");
    EXPECT_FALSE(store()->hasKey("m_score"));
    EXPECT_TRUE(store()->hasUnsavedChanges());
    ASSERT_TRUE(store()->flush());
    EXPECT_FALSE(reopen()->hasKey("m_score"));
    // The flush that deleted one key left the other in place.
    EXPECT_EQ(store()->getIntegerForKey("useBomb"), 1);

    // Setting what is already there, or deleting what is not, changes nothing.
    store()->setIntegerForKey("useBomb", 1);
    store()->deleteValueForKey("never set");
    // The store compares with what it already holds, so needless calls cause no write, and a flush
    // with nothing to do still succeeds.
    EXPECT_FALSE(store()->hasUnsavedChanges());
    EXPECT_TRUE(store()->flush());

    // A key set again with another type takes the new type.
    store()->setStringForKey("useBomb", "one");
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(reopen()->getStringForKey("useBomb"), "one");
    // One row only: the new type replaces the old row of that key instead of adding a second.
    EXPECT_EQ(storedRows(storeFile()), std::vector<std::string>{"useBomb string"});
}

TEST_F(UserDefaultTest, GettersOfAnotherTypeConvert) {
    const float infinity = std::numeric_limits<float>::infinity();
    // Fractions are cut toward zero (2.75 gives 2, -2.75 gives -2), and numbers beyond int stop at
    // its limits (1e20 gives INT_MAX). A double too large for float becomes infinity. Text that is
    // not a number gives the default and one log line, while the other conversions are silent.
    struct Case {
        Value stored;
        Value defaultValue;  // its type picks the getter
        Value expected;
        int logLines;
    } cases[] = {
        {5, 0.0f, 5.0f, 0},
        {5, 0.0, 5.0, 0},
        {5, false, true, 0},
        {0, true, false, 0},
        {5, std::string(), std::string("5"), 0},
        {true, 0, 1, 0},
        {true, std::string(), std::string("true"), 0},
        {2.75f, 0, 2, 0},
        {-2.75f, 0, -2, 0},
        {2.75f, std::string(), std::string("2.75"), 0},
        {1e20, 0, INT_MAX, 0},
        {-1e20, 0, INT_MIN, 0},
        {1e300, 0.0f, infinity, 0},
        {std::string("12"), 0, 12, 0},
        {std::string("2.5"), 0.0f, 2.5f, 0},
        {std::string("true"), false, true, 0},
        {std::string("0"), true, false, 0},
        {std::string("abc"), 7, 7, 1},
        {std::string("12 coins"), 7, 7, 1},
        {std::string(""), 1.5, 1.5, 1},
        // Only a whole decimal number: no space or sign before it, no hexadecimal, and
        // nothing beyond the double range.
        {std::string(" 12"), 7, 7, 1},
        {std::string("+3"), 7, 7, 1},
        {std::string("0x10"), 7, 7, 1},
        {std::string("1e400"), 7.0, 7.0, 1},
        {std::string("-0.5e1"), 0.0, -5.0, 0},
    };
    for (const Case& c : cases) {
        // The same key is overwritten for each case, often with another type. Capturing starts
        // only after this, so the lines counted come from the getter.
        setValue(store(), "key", c.stored);
        startLogCapture();
        // The pointer difference is the index of the case, as the table has no names.
        EXPECT_EQ(getValue(store(), "key", c.defaultValue), c.expected) << "case " << &c - cases;
        EXPECT_EQ(lineCount(stopLogCapture()), c.logLines) << "case " << &c - cases;
    }
}

TEST_F(UserDefaultTest, DamagedOrForeignFilesAreMovedAsideAndPlayStartsFromDefaults) {
    // A real store, large enough to span many pages, to cut short.
    UserDefault::setStoragePath(temp / "source");
    for (int i = 0; i < 300; ++i) {
        store()->setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
    }
    ASSERT_TRUE(store()->flush());
    // The store is dropped before its file is read as bytes and before the path changes.
    UserDefault::destroyInstance();
    UserDefault::setStoragePath(dataDir());
    const std::string whole = readFile(temp / "source/tidecatch.sqlite");
    ASSERT_GT(whole.size(), 16384u);
    // A fixed seed, so each run tests the same noise.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }

    // The cuts follow SQLite's layout: its header takes 100 bytes, so 50 ends inside it and 100
    // right behind it, and 4096 keeps the first page only. The database cases are sound SQLite
    // files that fail on their tables or format, so a readable file is not enough to be accepted.
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    } cases[] = {
        {"a text file", [](const std::string& path) { writeFile(path, "m_score=99999\n"); }},
        {"random bytes", [&](const std::string& path) { writeFile(path, noise); }},
        {"cut inside the header",
         [&](const std::string& path) { writeFile(path, whole.substr(0, 50)); }},
        {"cut after the header",
         [&](const std::string& path) { writeFile(path, whole.substr(0, 100)); }},
        {"cut after the first page",
         [&](const std::string& path) { writeFile(path, whole.substr(0, 4096)); }},
        {"cut in half",
         [&](const std::string& path) { writeFile(path, whole.substr(0, whole.size() / 2)); }},
        {"another program's database",
         [](const std::string& path) {
             // Nothing here belongs to the settings store, and writing into this file would mix
             // two programs' data.
             runSql(path,
                    "CREATE TABLE highscores(name TEXT, score INTEGER);"
                    "INSERT INTO highscores VALUES('ann', 99999);");
         }},
        {"a settings table of another shape",
         [](const std::string& path) {
             runSql(path,
                    "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT);"
                    "INSERT INTO settings VALUES('m_score', '99999');");
         }},
        {"our table without the format row",
         [](const std::string& path) {
             // The table has the right shape, but without a format entry the store cannot tell
             // what the rows mean, so it does not take them.
             runSql(path,
                    "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value);"
                    "INSERT INTO settings VALUES('m_score', 'int', 99999);");
         }},
        {"a newer format",
         [](const std::string& path) {
             // The number 2 is the only thing wrong here: the tables look right, yet rows of a
             // newer format must not be read as if they were understood.
             runSql(path,
                    "CREATE TABLE meta(key TEXT PRIMARY KEY, value);"
                    "INSERT INTO meta VALUES('format', 2);"
                    "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value);"
                    "INSERT INTO settings VALUES('m_score', 'int', 99999);");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefault::destroyInstance();
        // Each case starts from an empty folder, so the one file counted as moved is its own.
        fs::remove_all(dataDir());
        fs::create_directories(dataDir());
        c.make(storeFile());
        const std::string original = readFile(storeFile());

        startLogCapture();
        UserDefault* settings = store();
        std::string log = stopLogCapture();
        std::vector<std::string> moved = movedAside();
        // Fatal on purpose, because moved[0] is used below.
        ASSERT_EQ(moved.size(), 1u) << log;
        EXPECT_EQ(lineCount(log), 1) << log;
        EXPECT_NE(log.find("moved it to " + moved[0]), std::string::npos) << log;
        // Byte for byte the same: the player's only copy must not be altered by the attempt to
        // open it.
        EXPECT_EQ(readFile(moved[0]), original);
        // Several of the files hold a score of 99999, and none of it may reach the new store.
        EXPECT_FALSE(settings->hasKey("m_score"));

        // The new file works.
        settings->setIntegerForKey("m_score", 42);
        EXPECT_TRUE(settings->flush());
        startLogCapture();
        EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 42);
        EXPECT_EQ(stopLogCapture(), "");
        // Still one: the reopen accepted the new file and did not move it aside as well.
        EXPECT_EQ(movedAside().size(), 1u);
    }
}

TEST_F(UserDefaultTest, FilesMovedAsideInTheSameSecondKeepTheirOwnNames) {
    for (const char* contents : {"first damaged file", "second damaged file"}) {
        UserDefault::destroyInstance();
        // In the second round this overwrites the fresh store that the first round left in the
        // damaged file's place.
        writeFile(storeFile(), contents);
        store();
    }
    // Both moves will normally fall within one second, so a name built from the time alone would
    // collide and the second file would replace the first.
    std::vector<std::string> moved = movedAside();
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {readFile(moved[0]), readFile(moved[1])};
    // Sorted because the folder may list the two in either order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(UserDefaultTest, ADamagedFilesJournalGoesAsideWithIt) {
    store()->setIntegerForKey("m_score", 1000);
    ASSERT_TRUE(store()->flush());
    UserDefault::destroyInstance();
    // A flush that is still in the write-ahead log when the program dies.
    runAndKill([] {
        // The storage path was set before the fork, so the child's copy of the program opens the
        // same file.
        UserDefault* settings = UserDefault::getInstance();
        settings->setIntegerForKey("m_score", 4321);
        return settings->flush();
    });
    // The log file is there only because the child was killed; an orderly close would have removed
    // it.
    ASSERT_TRUE(fs::exists(storeFile() + "-wal"));
    const std::string wal = readFile(storeFile() + "-wal");
    const std::string garbage(8192, '\x5a');
    // Only the main file is destroyed. The log beside it stays intact and might still be of use
    // for a rescue, together with the file it belongs to.
    writeFile(storeFile(), garbage);

    startLogCapture();
    UserDefault* settings = store();
    std::string log = stopLogCapture();
    std::vector<std::string> moved = movedAside();
    ASSERT_EQ(moved.size(), 1u) << log;
    // Both exactly as they were.
    EXPECT_EQ(readFile(moved[0]), garbage);
    // The log keeps its suffix behind the new name, so the pair still fits together. Left under
    // the old name, it would lie where SQLite looks for the new store's log.
    EXPECT_EQ(readFile(moved[0] + "-wal"), wal);
    EXPECT_FALSE(settings->hasKey("m_score"));
    settings->setIntegerForKey("useBomb", 1);
    EXPECT_TRUE(settings->flush());
    startLogCapture();
    EXPECT_EQ(reopen()->getIntegerForKey("useBomb"), 1);
    // No score from the old log may show up in the replacement.
    EXPECT_FALSE(store()->hasKey("m_score"));
    EXPECT_EQ(stopLogCapture(), "");
}

TEST_F(UserDefaultTest, AFileDamagedDuringPlayIsReplacedWithEverySetting) {
    store()->setIntegerForKey("m_score", 1);
    store()->setBoolForKey("m_bNewUser", false);
    ASSERT_TRUE(store()->flush());
    // A failed flush lets go of the file; meanwhile something overwrites it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the store's next flush cannot write
    // and fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store()->setIntegerForKey("useBomb", 3);
    EXPECT_FALSE(store()->flush());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The damage is done while the store object lives on with all its values in memory.
    writeFile(storeFile(), "overwritten");

    startLogCapture();
    // Only useBomb is unsaved, but the new file starts empty, so this flush has to write the
    // settings saved earlier as well.
    EXPECT_TRUE(store()->flush());
    std::string log = stopLogCapture();
    // Where the damaged file went, and that saving works again.
    EXPECT_EQ(lineCount(log), 2) << log;
    EXPECT_NE(log.find("works again"), std::string::npos) << log;
    EXPECT_EQ(movedAside().size(), 1u);
    UserDefault* settings = reopen();
    EXPECT_EQ(settings->getIntegerForKey("m_score"), 1);
    // Read with the default true, so that a lost value could not pass for the stored false.
    EXPECT_FALSE(settings->getBoolForKey("m_bNewUser", true));
    EXPECT_EQ(settings->getIntegerForKey("useBomb"), 3);
}

TEST_F(UserDefaultTest, AnEmptyFileIsTakenAsANewStore) {
    // Zero bytes is what SQLite itself treats as a new database, so there is nothing to move aside
    // and nothing to report.
    writeFile(storeFile(), "");
    startLogCapture();
    store()->setIntegerForKey("m_score", 3);
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 3);
    EXPECT_EQ(stopLogCapture(), "");
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(UserDefaultTest, RowsThatDoNotFitTheirTypeAreSkippedByNameAndKeptUntilSavedAgain) {
    store()->setIntegerForKey("m_score", 1);
    ASSERT_TRUE(store()->flush());
    UserDefault::destroyInstance();
    // Five rows, each with a different fault: an unknown type, text where an int belongs,
    // 9999999999 beyond the int range, text where a bool belongs, and a key that is a blob. They
    // go in through another connection, since the store's setters could not write them.
    runSql(storeFile(),
           "INSERT INTO settings VALUES('complex', 'complex', '1+2i');"
           "INSERT INTO settings VALUES('text int', 'int', 'seven');"
           "INSERT INTO settings VALUES('too big', 'int', 9999999999);"
           "INSERT INTO settings VALUES('text bool', 'bool', 'yes');"
           "INSERT INTO settings VALUES(x'0a41', 'int', 5);");
    startLogCapture();
    UserDefault* settings = store();
    std::string log = stopLogCapture();
    EXPECT_EQ(lineCount(log), 5) << log;
    for (const char* key :
         {"\"complex\"", "\"text int\"", "\"too big\"", "\"text bool\"", "whose key is not text"}) {
        EXPECT_NE(log.find(key), std::string::npos) << key << "\n" << log;
    }
    // The log promises no more than the store keeps: the row stays until the key is saved.
    EXPECT_EQ(log.find("left in the file"), std::string::npos) << log;
    EXPECT_NE(log.find("until that setting is saved again"), std::string::npos) << log;
    EXPECT_EQ(settings->getIntegerForKey("m_score"), 1);
    // A row that was skipped counts as missing, so getters fall back to their defaults.
    EXPECT_FALSE(settings->hasKey("too big"));
    settings->setIntegerForKey("m_score", 2);
    ASSERT_TRUE(settings->flush());
    // The sound row and the five skipped ones: a flush of m_score must leave the rows it could not
    // read alone.
    EXPECT_EQ(storedRows(storeFile()).size(), 6u);
    // Saving the key replaces its faulty row, which is the point where the old content goes.
    settings->setIntegerForKey("too big", 3);
    ASSERT_TRUE(settings->flush());
    std::vector<std::string> rows = storedRows(storeFile());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "too big int"), rows.end());
    EXPECT_EQ(reopen()->getIntegerForKey("too big"), 3);
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(UserDefaultTest, ManySkippedRowsAreCountedAfterTheFirstFew) {
    store()->setIntegerForKey("m_score", 1);
    ASSERT_TRUE(store()->flush());
    UserDefault::destroyInstance();
    std::string sql;
    for (int i = 0; i < 40; ++i) {
        // An unknown type makes each of these rows one to skip.
        sql += "INSERT INTO settings VALUES('odd" + std::to_string(i) + "', 'odd', 1);";
    }
    runSql(storeFile(), sql.c_str());
    startLogCapture();
    store();
    std::string log = stopLogCapture();
    // Five rows are named and one line sums up the other 35, so a badly filled file cannot flood
    // the log.
    EXPECT_EQ(lineCount(log), 6) << log;
    EXPECT_NE(log.find("35 more settings"), std::string::npos) << log;
}

TEST_F(UserDefaultTest, AFolderThatCannotBeMadeKeepsTheValuesUntilItCan) {
    // A file where a folder should be stops even root.
    writeFile(temp.path() / "blocker", "x");
    UserDefault::setStoragePath(temp / "blocker/data");
    startLogCapture();
    // The store must come up even without its folder and serve values from memory.
    UserDefault* settings = store();
    std::string log = stopLogCapture();
    EXPECT_EQ(lineCount(log), 1) << log;
    EXPECT_NE(log.find("cannot create the data folder"), std::string::npos) << log;

    settings->setIntegerForKey("m_score", 77);
    startLogCapture();
    EXPECT_FALSE(settings->flush());
    EXPECT_EQ(lineCount(stopLogCapture()), 1);
    // A failed flush keeps its changes marked as unsaved, which is what lets a later one write
    // them.
    EXPECT_TRUE(settings->hasUnsavedChanges());
    EXPECT_EQ(settings->getIntegerForKey("m_score"), 77);

    fs::remove(temp.path() / "blocker");
    // The same store object tries again to make the folder, so no restart is needed once the way
    // is clear.
    EXPECT_TRUE(settings->flush());
    EXPECT_FALSE(settings->hasUnsavedChanges());
    EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 77);
}

TEST_F(UserDefaultTest, AFullDiskFailsTheFlushAndKeepsTheValues) {
    store()->setIntegerForKey("m_score", 1);
    ASSERT_TRUE(store()->flush());
    // 1 MiB of text against the limit of 64 KiB below, so the write cannot fit.
    const std::string big(1 << 20, 'b');
    store()->setStringForKey("big", big);
    store()->setIntegerForKey("m_score", 2);
    {
        // Bound to this block: the flush after it runs without the limit.
        FileSizeLimit limit(64 * 1024);
        startLogCapture();
        EXPECT_FALSE(store()->flush());
        std::string log = stopLogCapture();
        EXPECT_EQ(lineCount(log), 1) << log;
        // The two are big and m_score; both stay pending together, although the small one alone
        // might have fitted.
        EXPECT_NE(log.find("cannot save 2 changed settings"), std::string::npos) << log;
    }
    EXPECT_TRUE(store()->hasUnsavedChanges());
    EXPECT_EQ(store()->getStringForKey("big"), big);
    // Nothing was set again in between, so this success comes from the changes kept since the
    // failure.
    EXPECT_TRUE(store()->flush());
    UserDefault* settings = reopen();
    EXPECT_EQ(settings->getStringForKey("big"), big);
    EXPECT_EQ(settings->getIntegerForKey("m_score"), 2);
}

// The web copies its files out to the browser's storage after every flush that wrote: the
// listener hears of those and of no other.
TEST_F(UserDefaultTest, TheFlushListenerHearsOfEveryFlushThatWrote) {
    int heard = 0;
    // The listener is static and refers to a local variable, so it is removed at the end of the
    // test, before TearDown runs.
    UserDefault::setFlushListener([&heard] { ++heard; });
    store()->setIntegerForKey("m_score", 1);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(heard, 1);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(heard, 1) << "a flush with nothing to write";
    store()->setStringForKey("big", std::string(1 << 20, 'b'));
    {
        FileSizeLimit limit(64 * 1024);
        // Captured only to keep the expected failure out of the test's output.
        startLogCapture();
        EXPECT_FALSE(store()->flush());
        stopLogCapture();
    }
    EXPECT_EQ(heard, 1) << "a flush the disk refused";
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(heard, 2);

    UserDefault::destroyInstance();
    // An empty path means a store in memory. Its flush reports success, yet there is no file for
    // the listener to copy.
    UserDefault::setStoragePath("");
    store()->setIntegerForKey("m_score", 2);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(heard, 2) << "a store in memory writes nothing";
    UserDefault::setFlushListener(nullptr);
}

// Without threads (the web) a write handed to the background is made at once, by the thread
// that asks, and the listener hears of it there.
TEST_F(UserDefaultTest, WithoutAWriterThreadTheBackgroundWriteIsMadeAtOnce) {
    // No store may be open while the switch is changed, here and again when it is put back.
    UserDefault::destroyInstance();
    UserDefault::setWriterThreadEnabled(false);
    std::vector<std::thread::id> heard;
    // Records the calling thread, to show that the write was made by the one that asked.
    UserDefault::setFlushListener([&heard] { heard.push_back(std::this_thread::get_id()); });
    store()->setIntegerForKey("m_score", 7);
    store()->flushInBackground();
    // Checked without waitForBackgroundWrites: by the time the call returns, the write is done.
    EXPECT_FALSE(store()->hasUnsavedChanges());
    EXPECT_EQ(heard, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(storedRows(storeFile()), std::vector<std::string>{"m_score int"});
    store()->setIntegerForKey("m_score", 8);
    ASSERT_TRUE(store()->flushAndClose());
    // The final flush wrote the 8, so the listener hears of it a second time.
    EXPECT_EQ(heard.size(), 2u);
    UserDefault::setFlushListener(nullptr);
    UserDefault::destroyInstance();
    UserDefault::setWriterThreadEnabled(kPlatformHasThreads);
    EXPECT_EQ(store()->getIntegerForKey("m_score"), 8);
}

TEST_F(UserDefaultTest, AWriterElsewhereFailsTheFlushUntilItLetsGo) {
    store()->setIntegerForKey("m_score", 1);
    ASSERT_TRUE(store()->flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
    // The other connection holds the write lock until its ROLLBACK, while the store's file stays
    // sound and readable.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store()->setIntegerForKey("m_score", 2);
    startLogCapture();
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(lineCount(stopLogCapture()), 1);
    // The 2 must remain pending, since a lock is a passing state and the next flush can save it.
    EXPECT_TRUE(store()->hasUnsavedChanges());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 2);
}

TEST_F(UserDefaultTest, AKillDuringOrAfterAFlushLosesNothingCommitted) {
    store()->setIntegerForKey("m_score", 1000);
    ASSERT_TRUE(store()->flush());
    UserDefault::destroyInstance();
    const std::string wal = storeFile() + "-wal";

    // Killed right after a flush, before anything was closed or checkpointed.
    runAndKill([] {
        UserDefault* settings = UserDefault::getInstance();
        settings->setIntegerForKey("m_score", 4321);
        return settings->flush();
    });
    ASSERT_TRUE(fs::exists(wal));
    startLogCapture();
    EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 4321);
    EXPECT_EQ(stopLogCapture(), "");
    // Dropped before the next fork, so that the child inherits no open connection.
    UserDefault::destroyInstance();

    // Killed in the middle of a write whose pages already reached the journal.
    const std::string path = storeFile();
    runAndKill([&path] {
        sqlite3* db = nullptr;
        sqlite3_stmt* insert = nullptr;
        // 4 MiB in a single row with a cache of 10 pages: SQLite has to spill changed pages into
        // the log before any commit, which is the state this part needs.
        std::string big(4 << 20, 'k');
        bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, "PRAGMA cache_size=10; BEGIN IMMEDIATE", nullptr, nullptr,
                               nullptr) == SQLITE_OK &&
                  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES(?1, ?2, ?3)", -1,
                                     &insert, nullptr) == SQLITE_OK;
        // SQLITE_STATIC lets SQLite use the buffers without copying them; big lives until after
        // the step, so that holds.
        ok = ok && sqlite3_bind_text(insert, 1, "m_score", -1, SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_bind_text(insert, 2, "string", -1, SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_bind_text(insert, 3, big.data(), static_cast<int>(big.size()),
                               SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_step(insert) == SQLITE_DONE;
        return ok;  // killed before COMMIT
    });
    ASSERT_GT(fs::file_size(wal), 1u << 20);  // the unfinished write is on disk
    startLogCapture();
    UserDefault* settings = reopen();
    // SQLite ignores log frames that no commit follows, so the last flushed value is still the
    // current one.
    EXPECT_EQ(settings->getIntegerForKey("m_score"), 4321);
    // Read as text too, because the unfinished write would have stored a long string under this
    // key.
    EXPECT_EQ(settings->getStringForKey("m_score"), "4321");
    EXPECT_EQ(stopLogCapture(), "");
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(UserDefaultTest, AnEmptyStoragePathKeepsEverythingInMemory) {
    // The variable names a folder that would be used if the empty path were taken as no choice at
    // all.
    ScopedEnv environment("TIDECATCH_DATA_DIR", (temp / "environment").c_str());
    UserDefault::setStoragePath("");
    UserDefault* settings = store();
    EXPECT_EQ(settings->getFilePath(), "");
    settings->setIntegerForKey("m_score", 9);
    // Succeeds and clears the unsaved mark, although there is no file to write to.
    EXPECT_TRUE(settings->flush());
    EXPECT_FALSE(settings->hasUnsavedChanges());
    EXPECT_EQ(settings->getIntegerForKey("m_score"), 9);
    EXPECT_FALSE(reopen()->hasKey("m_score"));
    // Neither the folder from the variable nor anything else was made.
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST_F(UserDefaultTest, TheFolderComesFromTheOptionThenTheEnvironmentThenSDL) {
    // Keeps the default folder inside the temporary one, so the test does not touch the real
    // user's settings.
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
    ScopedEnv environment("TIDECATCH_DATA_DIR", nullptr);
    const std::string option = temp / "option";
    const std::string fromEnvironment = temp / "environment";
    // The default folder has two levels below the data home, both with the same name.
    const std::string fromSDL = temp / "xdg/tidecatch/tidecatch";
    // The pointers and the reference lead to the strings above, which outlive the table.
    struct Case {
        const std::string* option;            // nullptr: no --data-dir
        const std::string* environmentValue;  // nullptr: unset
        const std::string& expectedFolder;
    } cases[] = {
        {&option, &fromEnvironment, option},
        {nullptr, &fromEnvironment, fromEnvironment},
        {nullptr, nullptr, fromSDL},
    };
    for (const Case& c : cases) {
        UserDefault::destroyInstance();
        if (c.option) {
            UserDefault::setStoragePath(*c.option);
        } else {
            UserDefault::useDefaultStoragePath();
        }
        // Set before store() is called, because the folder is decided when the store opens.
        environment.set(c.environmentValue ? c.environmentValue->c_str() : nullptr);
        std::string expected = c.expectedFolder + "/tidecatch.sqlite";
        EXPECT_EQ(store()->getFilePath(), expected);
        // Gives back only a path that was set; a folder found through the environment or SDL shows
        // up in getFilePath alone.
        EXPECT_EQ(UserDefault::getStoragePath(), c.option ? *c.option : "");
        EXPECT_TRUE(fs::is_regular_file(expected)) << expected;
    }
    // An empty variable counts as unset.
    UserDefault::destroyInstance();
    environment.set("");
    EXPECT_EQ(store()->getFilePath(), fromSDL + "/tidecatch.sqlite");

    // A change while the store is open is reported and waits for the next open.
    startLogCapture();
    // A store in use stays with its file: switching at once would split the settings over two
    // places.
    UserDefault::setStoragePath(option);
    EXPECT_EQ(lineCount(stopLogCapture()), 1);
    EXPECT_EQ(store()->getFilePath(), fromSDL + "/tidecatch.sqlite");
    EXPECT_EQ(reopen()->getFilePath(), option + "/tidecatch.sqlite");
}

TEST_F(UserDefaultTest, ReadOnlyFilesAreReadButNotWrittenUntilTheyCanBe) {
    struct Case {
        const char* name;
        std::string path;  // made read-only
    } cases[] = {
        {"read-only folder", dataDir()},
        {"read-only file", storeFile()},
    };
    runUnprivileged(temp.path(), [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            store()->setIntegerForKey("m_score", 10);
            ASSERT_TRUE(store()->flush());
            UserDefault::destroyInstance();
            // Kept to prove below that the failed flush changed no byte of the file.
            const std::string before = readFile(storeFile());
            // The exact permissions are remembered, so that the file and the folder are restored
            // alike.
            fs::perms writable = fs::status(c.path).permissions();
            // Removes the owner's write bit only. The body runs as the owner of these files, so
            // that is the bit that counts.
            fs::permissions(c.path, fs::perms::owner_write, fs::perm_options::remove);

            UserDefault* settings = store();
            // Lack of write access must not cost the player the saved values.
            EXPECT_EQ(settings->getIntegerForKey("m_score"), 10);
            settings->setIntegerForKey("m_score", 11);
            startLogCapture();
            EXPECT_FALSE(settings->flush());
            EXPECT_EQ(lineCount(stopLogCapture()), 1);
            EXPECT_EQ(settings->getIntegerForKey("m_score"), 11);
            EXPECT_TRUE(settings->hasUnsavedChanges());
            EXPECT_EQ(readFile(storeFile()), before);

            fs::permissions(c.path, writable);
            // The store was opened when it could not write, and still has to save once it can.
            EXPECT_TRUE(settings->flush());
            EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 11);
            // Dropped here because the next case prepares the file anew, and because TearDown does
            // not run in a child process.
            UserDefault::destroyInstance();
        }
    });
}

// The names in a folder, sorted.
std::vector<std::string> listing(const fs::path& folder) {
    // A folder that cannot be read gives an empty list. Sorting makes two listings comparable,
    // whatever order the folder returns.
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A flush killed before the program could close the store leaves it in the journal.
void leaveAJournal(int score) {
    // The caller must have dropped its own store first, as for each use of runAndKill.
    runAndKill([score] {
        UserDefault* settings = UserDefault::getInstance();
        settings->setIntegerForKey("m_score", score);
        return settings->flush();
    });
}

TEST_F(UserDefaultTest, ALockedStoreSaysOnceThatSavingWaitsAndOnceThatItWorksAgain) {
    store()->setIntegerForKey("m_score", 1);
    ASSERT_TRUE(store()->flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    startLogCapture();
    // Five rounds with a direct and a background attempt each make ten flushes against the lock,
    // and only the first failure may be logged.
    for (int score = 2; score <= 6; ++score) {
        store()->setIntegerForKey("m_score", score);
        EXPECT_FALSE(store()->flush());
        store()->flushInBackground();
    }
    // Background attempts log from wherever they run, so they have to be finished before the
    // capture stops.
    store()->waitForBackgroundWrites();
    std::string log = stopLogCapture();
    EXPECT_EQ(lineCount(log), 1) << log;
    EXPECT_NE(log.find("locked"), std::string::npos) << log;
    EXPECT_TRUE(store()->hasUnsavedChanges());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    startLogCapture();
    // No new change is made here; the flush picks up the pending 6 and thereby notices that saving
    // works again.
    store()->flushInBackground();
    store()->waitForBackgroundWrites();
    log = stopLogCapture();
    EXPECT_EQ(lineCount(log), 1) << log;
    EXPECT_NE(log.find("works again"), std::string::npos) << log;
    EXPECT_FALSE(store()->hasUnsavedChanges());
    EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 6);
}

TEST_F(UserDefaultTest, ABackgroundFlushKeepsEveryChangeInOrder) {
    // Changes made while earlier ones are being written land too, the last value winning.
    for (int i = 0; i < 50; ++i) {
        store()->setIntegerForKey("m_score", i);
        store()->setIntegerForKey("key" + std::to_string(i % 7), i);
        // i = 49 is both a multiple of 7, which sets key0, and a deletion round. The deletion
        // comes last, so key0 must be gone at the end, while key6 was last set at i = 48.
        if (i % 10 == 9) {
            store()->deleteValueForKey("key0");
        }
        store()->flushInBackground();
    }
    // The loop does not wait between its flushes, so only after this is it certain that the last
    // values were written.
    store()->waitForBackgroundWrites();
    EXPECT_FALSE(store()->hasUnsavedChanges());
    UserDefault* settings = reopen();
    EXPECT_EQ(settings->getIntegerForKey("m_score"), 49);
    EXPECT_FALSE(settings->hasKey("key0"));
    EXPECT_EQ(settings->getIntegerForKey("key6"), 48);
}

TEST_F(UserDefaultTest, FlushAndCloseLeavesTheWholeSaveInTheFileAlone) {
    for (int i = 0; i < 20; ++i) {
        store()->setIntegerForKey("m_score", 100 + i);
        store()->setStringForKey("note" + std::to_string(i), std::string(300, 'n'));
        ASSERT_TRUE(store()->flush());
    }
    EXPECT_TRUE(store()->flushAndClose());
    // Closing folds the log into the main file and removes both companions; otherwise a copy of
    // that file alone could lack the latest flushes.
    EXPECT_FALSE(fs::exists(storeFile() + "-wal"));
    EXPECT_FALSE(fs::exists(storeFile() + "-shm"));
    // A player who copies only the file has the whole save.
    const std::string copy = temp / "copy/tidecatch.sqlite";
    fs::create_directories(temp / "copy");
    fs::copy_file(storeFile(), copy);
    UserDefault::destroyInstance();
    UserDefault::setStoragePath(temp / "copy");
    // The last round set 100 + 19.
    EXPECT_EQ(store()->getIntegerForKey("m_score"), 119);
    EXPECT_TRUE(store()->hasKey("note19"));
    UserDefault::destroyInstance();
    UserDefault::setStoragePath(dataDir());
    // A flush after the close opens the file again.
    store()->setIntegerForKey("m_score", 7);
    // The store opens its original file again, since the path was set back while no store existed.
    EXPECT_TRUE(store()->flushAndClose());
    store()->setIntegerForKey("m_score", 8);
    // Closing ends the connection but not the store: the same object writes on after it.
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 8);
}

TEST_F(UserDefaultTest, EachFlushFoldsTheJournalBackSoItStaysSmall) {
    const std::string big(2000, 'b');
    for (int i = 0; i < 200; ++i) {
        store()->setIntegerForKey("m_score", i);
        // Only five keys are reused over the 200 rounds, so the data itself stays small and growth
        // could come from the journal alone.
        store()->setStringForKey("big" + std::to_string(i % 5), big + std::to_string(i));
        ASSERT_TRUE(store()->flush());
    }
    // Without the checkpoints the journal would hold every flush: about 1.6 MB.
    EXPECT_LT(fs::file_size(storeFile() + "-wal"), 64u * 1024);
}

TEST_F(UserDefaultTest, AStoreThatCannotBeWrittenNowIsReadWithoutTouchingItsFolder) {
    // A stand-in for a full disk: files may not grow, so SQLite cannot make its
    // shared-memory file to open the store the usual way.
    store()->setIntegerForKey("m_score", 5150);
    // Closed in full, so the folder holds no journal files and the listing below shows what
    // opening would add.
    ASSERT_TRUE(store()->flushAndClose());
    UserDefault::destroyInstance();
    const std::vector<std::string> before = listing(dataDir());
    UserDefault* settings = nullptr;
    std::string log;
    {
        // 1024 bytes is less than SQLite's shared-memory file needs, so the usual way of opening
        // in write-ahead mode fails.
        FileSizeLimit limit(1024);
        startLogCapture();
        settings = store();
        log = stopLogCapture();
        // The failed attempts must leave no half-made files behind.
        EXPECT_EQ(listing(dataDir()), before);
        settings->setIntegerForKey("m_score", 5151);
        // The new score cannot be saved under the limit and has to wait in memory.
        EXPECT_FALSE(settings->flush());
    }
    EXPECT_EQ(lineCount(log), 1) << log;
    EXPECT_NE(log.find("its settings are read"), std::string::npos) << log;
    // The word would mean that the saved record was given up, and a later flush could then
    // overwrite it with a fresh start.
    EXPECT_EQ(log.find("defaults"), std::string::npos) << log;
    EXPECT_TRUE(movedAside().empty());
    // Once the disk has room again, the play since then is saved on the real record.
    EXPECT_TRUE(settings->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 5151);
}

TEST_F(UserDefaultTest, AReadOnlyFolderWithALeftoverJournalGivesTheJournalsRecord) {
    runUnprivileged(temp.path(), [&] {
        store()->setIntegerForKey("m_score", 10);
        ASSERT_TRUE(store()->flush());
        UserDefault::destroyInstance();
        leaveAJournal(4321);
        ASSERT_GT(fs::file_size(storeFile() + "-wal"), 0u);
        // Without this file SQLite would have to make it again to read the log, which a read-only
        // folder forbids.
        fs::remove(storeFile() + "-shm");
        const std::vector<std::string> before = listing(dataDir());
        fs::perms writable = fs::status(dataDir()).permissions();
        fs::permissions(dataDir(), fs::perms::owner_write, fs::perm_options::remove);
        startLogCapture();
        UserDefault* settings = store();
        std::string log = stopLogCapture();
        // The record of the killed child has to be found, and not the 10 that was flushed before
        // it.
        EXPECT_EQ(settings->getIntegerForKey("m_score"), 4321) << log;
        EXPECT_EQ(lineCount(log), 1) << log;
        EXPECT_NE(log.find("folder: Permission denied"), std::string::npos) << log;
        settings->setIntegerForKey("m_score", 4322);
        EXPECT_FALSE(settings->flush());
        // Neither the opening nor the failed flush may have changed the folder.
        EXPECT_EQ(listing(dataDir()), before);
        fs::permissions(dataDir(), writable);
        // The store that opened read-only has to notice that the folder can be written again.
        EXPECT_TRUE(settings->flush());
        EXPECT_EQ(reopen()->getIntegerForKey("m_score"), 4322);
        UserDefault::destroyInstance();
    });
}

TEST_F(UserDefaultTest, AStoreThatCannotBeReadAtAllSaysOnceThatItIsNotSaved) {
    runUnprivileged(temp.path(), [&] {
        store()->setIntegerForKey("m_score", 10);
        ASSERT_TRUE(store()->flushAndClose());
        UserDefault::destroyInstance();
        // Not even the owner may read the file now, so the store cannot know what is in it.
        fs::permissions(storeFile(), fs::perms::none);
        startLogCapture();
        UserDefault* settings = store();
        // Four failed flushes add one line between them; the other line counted below comes from
        // the opening.
        for (int i = 0; i < 4; ++i) {
            settings->setIntegerForKey("m_score", i);
            EXPECT_FALSE(settings->flush());
        }
        std::string log = stopLogCapture();
        // Why it plays from defaults, and once that nothing is saved.
        EXPECT_EQ(lineCount(log), 2) << log;
        EXPECT_NE(log.find("playing from defaults"), std::string::npos) << log;
        // The values set while nothing could be saved are dropped with this store, so the next one
        // shows what the file still holds.
        UserDefault::destroyInstance();
        fs::permissions(storeFile(), fs::perms::owner_read | fs::perms::owner_write);
        // The old record survived: a file that cannot be read is neither replaced nor moved.
        EXPECT_EQ(store()->getIntegerForKey("m_score"), 10);
        UserDefault::destroyInstance();
    });
}

TEST_F(UserDefaultTest, ADamagedFileGoesAsideAloneWithAOneLineReason) {
    // A sound file of many pages whose pages past the first are then scrambled: SQLite
    // opens it, makes its journal files, and its check finds many faults.
    for (int i = 0; i < 400; ++i) {
        store()->setStringForKey("key" + std::to_string(i), std::string(200, 'v'));
    }
    ASSERT_TRUE(store()->flushAndClose());
    UserDefault::destroyInstance();
    std::string bytes = readFile(storeFile());
    ASSERT_GT(bytes.size(), 40000u);
    // Starts at 4096 to spare the first page with the header, so the file still opens as a
    // database. XOR with a value other than zero is sure to change each byte it touches.
    for (size_t i = 4096; i < bytes.size(); i += 97) {
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    }
    writeFile(storeFile(), bytes);
    // No journal files exist yet, so any found later would come from the opening itself.
    ASSERT_TRUE(SqliteFile::companions(storeFile()).empty());

    startLogCapture();
    store();
    std::string log = stopLogCapture();
    std::vector<std::string> moved = movedAside();
    ASSERT_EQ(moved.size(), 1u) << log;
    // However many faults the check finds, the reason has to fit on one line.
    EXPECT_EQ(lineCount(log), 1) << log;
    EXPECT_NE(log.find("is damaged"), std::string::npos) << log;
    // Files that SQLite made only while looking at the damaged store are no part of it and must
    // not follow it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        EXPECT_FALSE(fs::exists(moved[0] + suffix)) << suffix;
    }
    EXPECT_EQ(readFile(moved[0]), bytes);
}

TEST_F(UserDefaultTest, TheFilePathIsFoundWithoutMakingAnything) {
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
    ScopedEnv environment("TIDECATCH_DATA_DIR", nullptr);
    // SetUp has set an explicit path, which would otherwise win over the default folder tested
    // here.
    UserDefault::useDefaultStoragePath();
    // Asks for the path alone; no store is opened, so no folder may appear, as the last line
    // checks.
    EXPECT_EQ(UserDefault::resolveFilePath(), temp / "xdg/tidecatch/tidecatch/tidecatch.sqlite");
    UserDefault::setStoragePath("");
    EXPECT_EQ(UserDefault::resolveFilePath(), "");
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

}  // namespace
