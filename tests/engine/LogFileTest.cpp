#include "engine/base/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

#include "TempDir.h"
#include "engine/base/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const fs::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A line's text without its time stamp; "" when it has none.
std::string unstamped(const std::string& line) {
    static const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (.*)$)");
    std::smatch match;
    return std::regex_match(line, match, stamp) ? match[1].str() : std::string();
}

std::vector<std::string> textsOf(const fs::path& path) {
    std::vector<std::string> texts;
    for (const std::string& line : linesOf(path)) {
        texts.push_back(unstamped(line));
    }
    return texts;
}

}  // namespace

TEST(LogFileTest, EveryLineIsStampedAndARunsLinesFollowItsHeader) {
    TempDir dir;
    std::string path = dir / "game.log";
    {
        LogFile log;
        ASSERT_TRUE(log.open(path));
        log.setHeader("=== game 1 starts");
        log.writeLine("before the header");
        log.writeLine("also before");
        EXPECT_EQ(textsOf(path), std::vector<std::string>{}) << "nothing before the header";
        log.writeHeader();
        log.writeLine("after the header");
        log.writeHeader();  // once per run
    }
    {
        // A second run appends; closing without writeHeader() still puts the header first.
        LogFile log;
        ASSERT_TRUE(log.open(path));
        log.setHeader("=== game 2 starts");
        log.writeLine("second run");
    }
    EXPECT_EQ(textsOf(path),
              (std::vector<std::string>{"=== game 1 starts", "before the header", "also before",
                                        "after the header", "=== game 2 starts", "second run"}));
    for (const std::string& line : linesOf(path)) {
        EXPECT_NE(unstamped(line), "") << "no time stamp: " << line;
    }
}

// A log opened without holding (a driver or a tool that has no header to give) writes each
// line at once, stamped; a header written later stands where it came.
TEST(LogFileTest, WithoutHoldingEveryLineGoesStraightToTheFile) {
    TempDir dir;
    std::string path = dir / "game.log";
    LogFile log;
    ASSERT_TRUE(log.open(path, false, 300, 1));
    log.writeLine("first");
    EXPECT_EQ(textsOf(path), std::vector<std::string>{"first"});
    log.setHeader("=== late");
    log.writeHeader();
    log.writeLine("second");
    EXPECT_EQ(textsOf(path), (std::vector<std::string>{"first", "=== late", "second"}));
    log.close();

    LogFile again;
    ASSERT_TRUE(again.open(path, false, 300, 1));
    for (int i = 0; i < 20; ++i) {
        again.writeLine("line " + std::to_string(i));
    }
    again.close();
    // Rotated past 300 bytes; a run without a header starts its fresh file without one.
    EXPECT_EQ(textsOf(path).front().rfind("line ", 0), 0u);
    EXPECT_EQ(textsOf(path).back(), "line 19");
}

TEST(LogFileTest, ARunThatNeverWritesItsHeaderHoldsOnlyAFewLines) {
    TempDir dir;
    std::string path = dir / "game.log";
    LogFile log;
    ASSERT_TRUE(log.open(path));
    log.setHeader("=== start");
    for (int i = 0; i < 1000; ++i) {
        log.writeLine("line " + std::to_string(i));
    }
    // Past a few hundred waiting lines they go out, headed as the header stands.
    std::vector<std::string> texts = textsOf(path);
    ASSERT_GT(texts.size(), 900u);
    EXPECT_EQ(texts.front(), "=== start");
    EXPECT_EQ(texts.back(), "line 999");
}

// The bound on the size: an old log that reached it is moved aside when a run starts, and a
// run that reaches it goes on in a fresh file headed again; `keep` older files stay.
TEST(LogFileTest, RotatesAtTheLimitKeepingTheNewestOlderFiles) {
    const std::string full(4096, 'x');  // an old log at the limit
    struct Case {
        const char* name;
        std::string existing;  // the log as the run finds it
        int keep;
        std::vector<std::string> oldFiles;   // ".1", ".2", ... before the run
        std::vector<std::string> expectOld;  // and after it
        bool appended;                       // the run's lines went after the old ones
    };
    const Case cases[] = {
        {"no old log", "", 3, {}, {}, false},
        {"small old log: appended", "old\n", 3, {"one"}, {"one"}, true},
        {"full old log: moved aside", full, 3, {"one", "two"}, {full, "one", "two"}, false},
        {"all kept: the oldest goes",
         full,
         3,
         {"one", "two", "three"},
         {full, "one", "two"},
         false},
        {"keeping one", full, 1, {"one"}, {full}, false},
        {"keeping none", full, 0, {}, {}, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string path = dir / "game.log";
        if (!c.existing.empty()) {
            writeFile(path, c.existing);
        }
        for (size_t i = 0; i < c.oldFiles.size(); ++i) {
            writeFile(path + "." + std::to_string(i + 1), c.oldFiles[i]);
        }
        LogFile log;
        ASSERT_TRUE(log.open(path, true, 4096, c.keep)) << c.name;
        log.setHeader("=== run");
        log.writeLine("hello");
        log.close();

        std::vector<std::string> old;
        for (int n = 1; fs::exists(path + "." + std::to_string(n)); ++n) {
            old.push_back(readFile(path + "." + std::to_string(n)));
        }
        EXPECT_EQ(old, c.expectOld) << c.name;
        std::vector<std::string> texts = textsOf(path);
        std::vector<std::string> expect = {"=== run", "hello"};
        if (c.appended) {
            expect.insert(expect.begin(), "");  // the old unstamped line stays first
        }
        EXPECT_EQ(texts, expect) << c.name;
    }
}

TEST(LogFileTest, ALongRunGoesOnInAFreshFileHeadedAgain) {
    TempDir dir;
    std::string path = dir / "game.log";
    const long limit = 2000;
    LogFile log;
    ASSERT_TRUE(log.open(path, true, limit, 2));
    log.setHeader("=== run");
    log.writeHeader();
    std::string filler(60, '.');
    for (int i = 0; i < 200; ++i) {
        log.writeLine(std::to_string(i) + filler);
    }
    log.close();
    // 200 lines of ~85 bytes are ~17000 bytes: the current file and two older ones remain,
    // none past the limit by more than its last line, each new one headed again.
    ASSERT_TRUE(fs::exists(path + ".1"));
    ASSERT_TRUE(fs::exists(path + ".2"));
    EXPECT_FALSE(fs::exists(path + ".3"));
    for (const std::string& file : {path, path + ".1", path + ".2"}) {
        EXPECT_LT(fs::file_size(file), static_cast<uintmax_t>(limit + 100)) << file;
    }
    EXPECT_EQ(textsOf(path + ".1").front(), "=== run (continued)");
    EXPECT_EQ(textsOf(path).back(), "199" + filler);
    // Nothing between the newest three files is lost: their lines run on without a gap.
    std::vector<int> numbers;
    for (const std::string& file : {path + ".2", path + ".1", path}) {
        for (const std::string& text : textsOf(file)) {
            if (text.rfind("===", 0) != 0) {
                numbers.push_back(std::stoi(text));
            }
        }
    }
    ASSERT_FALSE(numbers.empty());
    for (size_t i = 1; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
    }
    EXPECT_EQ(numbers.back(), 199);
}

TEST(LogFileTest, AFileThatCannotBeOpenedSaysSo) {
    TempDir dir;
    LogFile log;
    EXPECT_FALSE(log.open((dir.path() / "no-such-folder" / "game.log").string()));
    log.writeLine("goes nowhere");
    EXPECT_FALSE(log.isOpen());
}

// The engine's log at its real bound: a log of a megabyte is moved aside when the next
// run opens it; the capture (like stderr) sees the lines as they were written, unstamped.
TEST(LogFileTest, TheEngineLogMovesAMegabyteLogAsideAndStampsOnlyTheFile) {
    TempDir dir;
    std::string path = dir / "tidecatch.log";
    writeFile(path, "old\n");
    fs::resize_file(path, 1024 * 1024);
    ASSERT_TRUE(setLogFile(path, true));
    setLogHeader("=== game starts");
    setLogToStderr(false);
    startLogCapture();
    log("line %d", 1);
    writeLogHeader("renderer none");
    log("line %d", 2);
    std::string captured = stopLogCapture();
    setLogToStderr(true);
    ASSERT_TRUE(setLogFile(""));
    EXPECT_EQ(captured, "line 1\nline 2\n");
    EXPECT_EQ(fs::file_size(path + ".1"), 1024u * 1024u);
    EXPECT_EQ(textsOf(path),
              (std::vector<std::string>{"=== game starts, renderer none", "line 1", "line 2"}));
}
