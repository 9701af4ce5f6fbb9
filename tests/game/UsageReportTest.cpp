/*
 * Records play through AnalyticsClient into a store in a temporary folder, then runs
 * UsageReport::print on that store and checks its return code and both of its output streams. The
 * fixture gives each test a folder and a store path of its own. Where a test records in its own
 * process, the client sits in an inner block, so it is destroyed before the report reads the file.
 * Several tests also compare the folder or its files afterwards, because reporting must neither
 * create nor alter anything.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "engine/io/UserDefault.h"
#include "harness/UsageReport.h"
#include "services/AnalyticsClient.h"

namespace {

// What UsageReport::print writes to its two streams, and what it returns.
struct Printed {
    // Starts at a value that no test expects, as the checks look for 0 or 1.
    int code = -1;
    std::string out;
    std::string err;
};

// Rewinds first, because writing left the position at the end. It also closes the stream, so each
// stream can be passed here once, and a file from tmpfile() is deleted by that close.
std::string contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[512];
    // A text of 700 bytes arrives as 512 and then 188; the next read gives 0 and ends the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    std::fclose(file);
    return text;
}

Printed print(const std::string& path) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Printed printed;
    printed.code = UsageReport::print(path, out, err);
    printed.out = contents(out);
    printed.err = contents(err);
    return printed;
}

// A directory iterator promises no order, so the names are sorted to let two listings be compared
// with ==.
std::vector<std::string> listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class UsageReportTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string path = dir / AnalyticsClient::kFileName;
};

TEST_F(UsageReportTest, FiguresOfARecordedSequence) {
    {
        AnalyticsClient client(path);
        client.start("tidecatch-local-analytic", "desktop");
        client.event("UseBomb", {{"Total", "8"}});
        client.event("UpGrade", {{"RewardType", "0"}, {"CurLevel", "5"}});
        client.event("UseBomb", {{"Total", "9"}});
        client.enterBackground();
        client.enterForeground();
        client.end();
    }
    {
        AnalyticsClient client(path);
        client.start("tidecatch-local-analytic", "desktop");
        client.event("GiftFish", {{"Total", "1"}});
        // The latest total, not the largest text: "10" after "9".
        client.event("UseBomb", {{"Total", "10"}});
        client.end();
    }
    const Printed printed = print(path);
    EXPECT_EQ(printed.code, 0);
    EXPECT_EQ(printed.err, "");
    // Two starts, one background, one foreground and two ends make the 6 moments; three UseBomb,
    // one UpGrade and one GiftFish make the 5 events. UpGrade carried no Total, so it is counted
    // but absent from the latest totals.
    EXPECT_EQ(printed.out,
              "Usage recorded in " + path +
                  "\n"
                  "Runs: 2\n"
                  "Life-cycle moments: 6 (start 2, background 1, foreground 1, end 2)\n"
                  "Events: 5\n"
                  "  GiftFish  1\n"
                  "  UpGrade   1\n"
                  "  UseBomb   3\n"
                  "Latest totals:\n"
                  "  GiftFish  1\n"
                  "  UseBomb   10\n");
}

TEST_F(UsageReportTest, NothingRecordedYet) {
    const Printed printed = print(path);
    EXPECT_EQ(printed.code, 0);
    EXPECT_NE(printed.out.find("No usage recorded yet"), std::string::npos) << printed.out;
    // A missing store is a normal answer, not an error, and asking for the report must not create
    // it.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(UsageReportTest, StartedRunWithoutEvents) {
    {
        AnalyticsClient client(path);
        client.start("tidecatch-local-analytic", "desktop");
        client.end();
    }
    const Printed printed = print(path);
    EXPECT_EQ(printed.code, 0);
    EXPECT_NE(printed.out.find("Events: none\n"), std::string::npos) << printed.out;
    EXPECT_EQ(printed.out.find("Latest totals"), std::string::npos) << printed.out;
}

TEST_F(UsageReportTest, UnreadableStoreIsReportedAndLeftAlone) {
    writeFile(dir / AnalyticsClient::kFileName, "not a database at all");
    const Printed printed = print(path);
    EXPECT_EQ(printed.code, 1);
    EXPECT_EQ(printed.out, "");
    EXPECT_NE(printed.err.find(path), std::string::npos) << printed.err;
    EXPECT_EQ(readFile(path), "not a database at all");
    // The one entry is the bad store itself, so the failed read left no side file next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(UsageReportTest, InMemoryStoreHasNothingToReport) {
    const Printed printed = print("");
    EXPECT_EQ(printed.code, 1);
    EXPECT_NE(printed.err.find("in memory"), std::string::npos) << printed.err;
}

TEST_F(UsageReportTest, AStoreLeftByACrashIsReadWithItsJournalAndNothingChanges) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game, killed after its client wrote but before it closed the store.
        auto* client = new AnalyticsClient(path);
        client->start("tidecatch-local-analytic", "desktop");
        client->event("UseLaser", {{"Total", "3"}});
        // A failed flush ends the child with SIGTERM instead, which the parent's check for SIGKILL
        // turns into a test failure.
        raise(client->flush() ? SIGKILL : SIGTERM);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // SQLite removes the write-ahead journal when the last connection closes normally, so finding
    // it shows that the store was left open.
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
    // As after a reboot: the shared-memory file is gone, the journal is not.
    std::filesystem::remove(path + "-shm");
    // Taken after the shared-memory file is removed, so a report that made a new one and left it
    // would change the listing.
    const std::vector<std::string> before = listing(dir.path());
    const std::string file = readFile(path), journal = readFile(path + "-wal");

    const Printed printed = print(path);
    EXPECT_EQ(printed.code, 0) << printed.err;
    // The event was recorded once, so the 3 can only be its Total.
    EXPECT_NE(printed.out.find("UseLaser  3"), std::string::npos) << printed.out;
    EXPECT_EQ(listing(dir.path()), before);
    EXPECT_EQ(readFile(path), file);
    EXPECT_EQ(readFile(path + "-wal"), journal);
}

TEST_F(UsageReportTest, TheGamesReportMakesNoFolderAndNoSave) {
    // Two levels that do not exist; the check below looks for the upper one, so creating even part
    // of the path is noticed.
    const std::filesystem::path data = dir.path() / "not/yet";
    engine::UserDefault::setStoragePath(data.string());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(UsageReport::print(out, err), 0);
    EXPECT_NE(contents(out).find("No usage recorded yet"), std::string::npos);
    // Called only to close the stream.
    contents(err);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "not"));
    // The storage path is shared by the whole process, so later tests would otherwise inherit this
    // folder.
    engine::UserDefault::useDefaultStoragePath();
}

}  // namespace
