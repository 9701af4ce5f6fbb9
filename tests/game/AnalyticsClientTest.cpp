/*
 * Drives the usage client against real SQLite files in temporary folders and reads the results
 * back through a separate store object, so what is checked is what reached the disk. Records wait
 * in memory until enough frame time has passed, the game goes to the background, the run ends,
 * flush is called or the client is destroyed. Other tests cover a store that is locked, damaged,
 * foreign or impossible to create, where the game must go on with little logged. The last fixture
 * repeats the normal path through DataStatistics, with the engine's own frames moving the clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <sqlite3.h>

#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/HeadlessApplication.h"
#include "services/AnalyticsClient.h"
#include "services/AnalyticsStore.h"
#include "services/DataStatistics.h"

namespace {

// The figures of the store at `path` as another reader sees them; none when unreadable.
std::optional<UsageSummary> stored(const std::string& path) {
    // A fresh reader sees only what has been written to the file, never the records still waiting
    // in a client. A file that does not exist counts as unreadable too.
    AnalyticsStore store;
    std::string error;
    UsageSummary summary;
    if (!store.openForReading(path, error) || !store.readSummary(summary)) {
        return std::nullopt;
    }
    return summary;
}

// Steps the client's hook in frames of 1/60 s until `seconds` have passed.
void runFrames(AnalyticsClient& client, float seconds) {
    // The last step may overshoot by up to one frame, about 0.017 s, so callers stay 0.1 s or more
    // away from the flush point they test.
    for (float t = 0; t < seconds; t += 1.0f / 60) {
        client.update(1.0f / 60);
    }
}

class AnalyticsClientTest : public ::testing::Test {
protected:
    TempDir dir;
    // Members are initialised in the order they are declared, so dir must stay above path. A
    // client local to a test is destroyed before both, while the folder object still exists for
    // its last write.
    std::string path = dir / AnalyticsClient::kFileName;
};

TEST_F(AnalyticsClientTest, WritesNothingUntilTheFlushPoint) {
    AnalyticsClient client(path);
    client.start("tidecatch-local-analytic", "desktop");
    client.event("UseBomb", {{"Total", "1"}});
    runFrames(client, AnalyticsClient::kFlushInterval - 0.1f);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The two are the start moment and the UseBomb event.
    EXPECT_EQ(client.pendingRecords().size(), 2u);

    // The total is now about 0.1 s past the interval, so exactly one flush point has gone by.
    runFrames(client, 0.2f);
    EXPECT_TRUE(client.pendingRecords().empty());
    std::optional<UsageSummary> summary = stored(path);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->runs, 1);
    EXPECT_EQ(summary->moments["start"], 1);
    EXPECT_EQ(summary->eventCounts["UseBomb"], 1);
    EXPECT_EQ(summary->latestTotals["UseBomb"], "1");

    // The next batch waits for the next flush point again.
    client.event("UseLaser", {{"Total", "1"}});
    runFrames(client, 1.0f);
    EXPECT_EQ(stored(path)->eventCounts.count("UseLaser"), 0u);
}

TEST_F(AnalyticsClientTest, BackgroundAndEndWriteAtOnce) {
    AnalyticsClient client(path);
    client.start("tidecatch-local-analytic", "desktop");
    client.event("FreeCoins", {{"Nums", "200"}});
    client.enterBackground();
    // No frame has run since the start: going to the background wrote the batch by itself.
    ASSERT_TRUE(stored(path));
    EXPECT_EQ(stored(path)->eventCounts["FreeCoins"], 1);
    EXPECT_EQ(stored(path)->moments["background"], 1);

    client.enterForeground();
    client.event("exitScore", {{"leftScore", "0~300"}});
    client.end();
    UsageSummary summary = *stored(path);
    EXPECT_EQ(summary.moments,
              (std::map<std::string, int>{
                  {"start", 1}, {"background", 1}, {"foreground", 1}, {"end", 1}}));
    EXPECT_EQ(summary.eventCounts["exitScore"], 1);
    EXPECT_FALSE(client.isRunning());
}

TEST_F(AnalyticsClientTest, ALockedStoreKeepsTheNewestRecordsWaitingUpToTheLimit) {
    AnalyticsClient client(path);
    client.start("tidecatch-local-analytic", "desktop");
    // Writing once first creates the store and empties the queue, so the waiting records counted
    // below are the UseBomb events alone.
    ASSERT_TRUE(client.flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
    // client cannot write until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::startLogCapture();
    // Totals run from 0 to kMaxWaiting + 9. Dropping the ten oldest, 0 to 9, leaves exactly
    // kMaxWaiting records with kMaxWaiting + 9 as the last.
    for (size_t i = 0; i < AnalyticsClient::kMaxWaiting + 10; ++i) {
        client.event("UseBomb", {{"Total", std::to_string(i)}});
    }
    EXPECT_FALSE(client.flush());
    EXPECT_FALSE(client.flush());
    std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("cannot write usage"), std::string::npos);
    EXPECT_NE(log.find("10 of the oldest waiting usage records dropped"), std::string::npos);
    ASSERT_EQ(client.pendingRecords().size(), AnalyticsClient::kMaxWaiting);
    EXPECT_EQ(client.pendingRecords().back().attributes.at("Total"),
              std::to_string(AnalyticsClient::kMaxWaiting + 9));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(client.flush());
    // The failed flushes stored nothing twice, and the dropped records do not come back.
    EXPECT_EQ(stored(path)->eventCounts["UseBomb"], static_cast<int>(AnalyticsClient::kMaxWaiting));
}

TEST_F(AnalyticsClientTest, PersistsAcrossReopening) {
    std::string firstRun;
    {
        AnalyticsClient client(path);
        client.start("tidecatch-local-analytic", "desktop");
        firstRun = client.getRunId();
        client.event("UseBomb", {{"Total", "1"}});
        // Gone without end(): what waits is still written.
    }
    AnalyticsClient client(path);
    client.start("tidecatch-local-analytic", "desktop");
    EXPECT_NE(client.getRunId(), firstRun);
    client.event("UseBomb", {{"Total", "2"}});
    client.end();
    UsageSummary summary = *stored(path);
    // Both clients wrote to the same file under different run ids, so the figures add up over two
    // runs. Only the second called end(), hence two starts but one end, and the latest total is
    // the one from the later run.
    EXPECT_EQ(summary.runs, 2);
    EXPECT_EQ(summary.moments["start"], 2);
    EXPECT_EQ(summary.moments["end"], 1);
    EXPECT_EQ(summary.eventCounts["UseBomb"], 2);
    EXPECT_EQ(summary.latestTotals["UseBomb"], "2");
}

TEST_F(AnalyticsClientTest, SecondStartIsIgnoredAndEndStartsANewRunId) {
    AnalyticsClient client(path);
    client.start("tidecatch-local-analytic", "desktop");
    const std::string run = client.getRunId();
    client.start("tidecatch-local-analytic", "desktop");
    EXPECT_EQ(client.getRunId(), run);
    client.end();
    client.end();
    // The id changes as soon as the run ends, yet the store still counts one run, because nothing
    // was recorded under the new id. The repeated start and end add no moments either.
    EXPECT_NE(client.getRunId(), run);
    UsageSummary summary = *stored(path);
    EXPECT_EQ(summary.runs, 1);
    EXPECT_EQ(summary.moments["start"], 1);
    EXPECT_EQ(summary.moments["end"], 1);
}

// Makes an SQLite database of some other program at `path`.
void writeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // This is a sound SQLite file that opens without error; only its tables show that it is not a
    // usage store.
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Makes a store of ours whose second page is overwritten.
void writeDamagedStore(const std::string& path) {
    {
        // The inner scope destroys the client before the file is overwritten, so its last write
        // cannot undo the damage.
        AnalyticsClient client(path);
        client.start("tidecatch-local-analytic", "desktop");
        client.end();
    }
    // Opening for both in and out keeps the existing content; out alone would cut the file to
    // nothing.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // With SQLite's default page size of 4096 bytes, this offset is where page two begins. Page
    // one with the file header stays whole, so the header alone does not reveal the damage.
    file.seekp(4096);
    file << std::string(4096, '\xff');
}

TEST_F(AnalyticsClientTest, BrokenOrForeignFileIsMovedAside) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        bool movedAside;
    };
    // The rows fail at different depths: no SQLite header, 15 bytes of a header that should have
    // 100, a sound file with the wrong tables, and a good header over a ruined page. SQLite takes
    // a file of zero length as a new database, so that one is used where it stands.
    const Case cases[] = {
        {"garbage", [](const std::string& p) { std::ofstream(p) << "this is not a database\n"; },
         true},
        {"truncated header", [](const std::string& p) { std::ofstream(p) << "SQLite format 3"; },
         true},
        {"another program's database", writeForeignDatabase, true},
        {"damaged pages", writeDamagedStore, true},
        {"empty file", [](const std::string& p) { std::ofstream{p}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own folder, so the search for moved files cannot find one left by an
        // earlier row.
        TempDir here;
        const std::string file = here / AnalyticsClient::kFileName;
        c.make(file);
        const std::string before = readFile(file);

        engine::startLogCapture();
        {
            AnalyticsClient client(file);
            client.start("tidecatch-local-analytic", "desktop");
            client.event("UseBall", {{"Total", "1"}});
            EXPECT_TRUE(client.flush());
        }
        const std::string log = engine::stopLogCapture();

        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(here.path())) {
            if (entry.path().filename().string().find(".broken-") != std::string::npos) {
                aside.push_back(entry.path().string());
            }
        }
        if (c.movedAside) {
            ASSERT_EQ(aside.size(), 1u);
            // The old file must be kept byte for byte under its new name, not just replaced.
            EXPECT_EQ(readFile(aside[0]), before);
            EXPECT_EQ(lineCount(log), 1) << log;
            EXPECT_NE(log.find("moved it to"), std::string::npos) << log;
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_EQ(log, "");
        }
        // In both outcomes a working store stands at the usual path and holds the event recorded
        // after the trouble.
        std::optional<UsageSummary> summary = stored(file);
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->eventCounts["UseBall"], 1);
    }
}

TEST_F(AnalyticsClientTest, UnusableLocationNeverDisturbsTheGame) {
    // A file stands where the store's folder should be.
    writeFile(dir / "blocked", "x");
    // The path runs through a regular file, so neither the folder nor the database can be created.
    const std::string blocked = (dir / "blocked") + "/" + AnalyticsClient::kFileName;
    AnalyticsClient client(blocked);
    engine::startLogCapture();
    client.start("tidecatch-local-analytic", "desktop");
    client.event("UseBomb", {{"Total", "1"}});
    EXPECT_FALSE(client.flush());
    // Each round sets off both the background write and the timed one. Together with the flush
    // above and the end below they may log one line in all, not one per attempt.
    for (int i = 0; i < 3; ++i) {
        client.event("UseBomb", {{"Total", "2"}});
        client.enterBackground();
        runFrames(client, AnalyticsClient::kFlushInterval + 0.1f);
    }
    client.end();
    const std::string log = engine::stopLogCapture();
    EXPECT_EQ(lineCount(log), 1) << log;
    // Nothing piles up in memory while the store cannot be had.
    EXPECT_TRUE(client.pendingRecords().empty());
}

TEST_F(AnalyticsClientTest, InMemoryClientKeepsItsFiguresOffTheDisk) {
    AnalyticsClient client("");
    client.start("tidecatch-local-analytic", "desktop");
    client.event("UpGrade", {{"RewardType", "0"}, {"CurLevel", "2"}});
    client.end();
    UsageSummary summary;
    // The figures are asked of the client itself, even after end(), as there is no file for
    // stored() to open.
    ASSERT_TRUE(client.readSummary(summary));
    EXPECT_EQ(summary.runs, 1);
    EXPECT_EQ(summary.eventCounts["UpGrade"], 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The game's client, started through DataStatistics and driven by the engine's frames.
class DataStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::UserDefault::setStoragePath(dir.path().string()); }
    void TearDown() override {
        // The client goes first, while the Director and the storage path it worked with are still
        // in place. TearDown runs before the members are destroyed, so dir is still there as well.
        AnalyticsClient::destroyInstance();
        engine::Director::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStoragePath("");
    }
    TempDir dir;
};

TEST_F(DataStatisticsTest, FramesWriteTheBatchesBesideTheSave) {
    const std::string path = dir / AnalyticsClient::kFileName;
    EXPECT_EQ(AnalyticsClient::defaultFilePath(), path);
    engine::HeadlessApplication app;
    DataStatistics::umengInit();
    EXPECT_TRUE(AnalyticsClient::getInstance()->isRunning());
    DataStatistics::umengEvent("TaskOver", {{"Type", "3"}, {"Nums", "10"}});
    // Here nothing calls update directly: the application's frames must reach the client for time
    // to pass. The two advances end 0.5 s before and 0.5 s after the flush point.
    app.advance(AnalyticsClient::kFlushInterval - 0.5);
    EXPECT_FALSE(std::filesystem::exists(path));
    app.advance(1.0);
    ASSERT_TRUE(stored(path));
    EXPECT_EQ(stored(path)->eventCounts["TaskOver"], 1);

    DataStatistics::umengEvent("loginTimes", {{"loginTimes", "2"}, {"btnType", "1"}});
    DataStatistics::umengEnterBackGround();
    // No frames have run since this event, so it was the move to the background that wrote it.
    EXPECT_EQ(stored(path)->eventCounts["loginTimes"], 1);
    DataStatistics::umengEnterForeground();
    DataStatistics::umengEnd();
    UsageSummary summary = *stored(path);
    EXPECT_EQ(summary.runs, 1);
    EXPECT_EQ(summary.moments,
              (std::map<std::string, int>{
                  {"start", 1}, {"background", 1}, {"foreground", 1}, {"end", 1}}));
}

}  // namespace
