/*
 * Checks two text readers of the harness: the one for command line options and the one for timed
 * input scripts. The option tests go through parseArgs, then look at the parsed fields or the
 * error text. The script tests hand over whole scripts and read events() back, which come in time
 * order and not in the order written. A failure is judged by the false result and, mostly, by the
 * message left in error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "harness/CommandLine.h"
#include "harness/InputScript.h"

namespace {

// Takes the list by value because it puts a program name in slot 0, so callers write only the
// options: {"--seed", "42"} reaches parse with a count of 3. No null follows the last entry, so
// the count is the only mark of the end.
bool parseArgs(std::vector<const char*> args, CommandLine& cl, std::string& error) {
    args.insert(args.begin(), "tidecatch");
    return cl.parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLine cl;
    std::string error;
    // --at comes with --screenshot and --headless with --seconds because each is refused without
    // its partner, as the error table below shows.
    ASSERT_TRUE(parseArgs({"--headless", "--seconds", "12.5", "--seed", "42", "--data-dir",
                           "/tmp/x", "--screenshot", "a.png", "--at", "3", "--dump", "d.json",
                           "--script", "s.txt", "--fullscreen", "--no-focus-pause"},
                          cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    // The ASSERT above leaves the test when parsing fails, so the dereferences here are not
    // reached with values that were never set.
    EXPECT_DOUBLE_EQ(*cl.seconds, 12.5);
    EXPECT_EQ(*cl.seed, 42);
    EXPECT_EQ(cl.dataDir, "/tmp/x");
    EXPECT_EQ(cl.screenshotFile, "a.png");
    EXPECT_DOUBLE_EQ(*cl.screenshotAt, 3);
    EXPECT_EQ(cl.dumpFile, "d.json");
    EXPECT_EQ(cl.scriptFile, "s.txt");
    EXPECT_TRUE(cl.fullscreen);
    EXPECT_TRUE(cl.noFocusPause);
}

TEST(CommandLineTest, ValuesMayBeAttachedWithAnEqualsSign) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(parseArgs(
        {"--headless", "--seconds=0", "--seed=-7", "--data-dir=/tmp/a=b", "--assets=assets",
         "--screenshot=s.png", "--at=0", "--dump=d.json", "--script=s.txt"},
        cl, error))
        << error;
    EXPECT_DOUBLE_EQ(*cl.seconds, 0);  // 0 is a run of one frame, not an endless one
    // A seed may be negative, while --seconds refuses -3 and --at refuses -1.
    EXPECT_EQ(*cl.seed, -7);
    EXPECT_EQ(cl.dataDir, "/tmp/a=b");  // only the first '=' splits
    EXPECT_EQ(cl.assetsDir, "assets");
    EXPECT_EQ(cl.screenshotFile, "s.png");
    EXPECT_DOUBLE_EQ(*cl.screenshotAt, 0);
    EXPECT_EQ(cl.dumpFile, "d.json");
    EXPECT_EQ(cl.scriptFile, "s.txt");
}

TEST(CommandLineTest, WrongOptionsGiveOneLineErrors) {
    // Some rows are close to valid input: "--bogus=1" is reported without its value, "-3" is taken
    // as the value of --seconds and not as another option, a lone "--" ends the options so that
    // --help counts as a plain argument, and 1e999, too large for a double, is refused like nan.
    struct Case {
        std::vector<const char*> args;
        // Only a part of the message, so a row may leave out the tail, as the nan row does.
        const char* expected;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--verbose", "save.sqlite"}, "unexpected argument 'save.sqlite'"},
        {{"-"}, "unexpected argument '-'"},
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed="}, "--seed needs a value after '='"},
        {{"--dump="}, "--dump needs a value after '='"},
        {{"--seed", "x1"}, "--seed needs a whole number"},
        {{"--seconds", "-3"}, "--seconds needs a number of seconds, 0 or more, not '-3'"},
        {{"--seconds=-0.5"}, "--seconds needs a number of seconds, 0 or more, not '-0.5'"},
        {{"--seconds", "ten"}, "--seconds needs a number of seconds, 0 or more, not 'ten'"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds"},
        {{"--seconds", "1e999"}, "--seconds needs a number of seconds"},
        {{"--at", "-1", "--screenshot", "a.png"}, "--at needs a number of seconds"},
        {{"--verbose=yes"}, "--verbose takes no value, not 'yes'"},
        {{"--at", "2"}, "--at needs --screenshot"},
        {{"--headless"}, "--headless needs --seconds"},
    };
    for (const Case& c : cases) {
        // New for each row, so that a --seconds or --screenshot read earlier cannot satisfy a
        // later "needs" check.
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(parseArgs(c.args, cl, error)) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(InputScriptTest, ParsesAndSortsEvents) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("# a comment\n"
                     "2.5 click 480 300\n"
                     "\n"
                     "1 touch-down 10 20\n"
                     "1.5 touch-move 11.5 21\n"
                     "1.75 touch-up 12 22\n"
                     "3 key back\n",
                     error))
        << error;
    const auto& e = script.events();
    // Seven lines give five events, as the comment and the blank line add none. Sorted, the times
    // are 1, 1.5, 1.75, 2.5 and 3, so the click written first lands at index 3.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].kind, InputScript::Kind::TouchDown);
    EXPECT_DOUBLE_EQ(e[1].point.x, 11.5);
    EXPECT_EQ(e[3].kind, InputScript::Kind::Click);
    EXPECT_EQ(e[4].kind, InputScript::Kind::Key);
    EXPECT_EQ(e[4].key, engine::KeyCode::BACK);
}

TEST(InputScriptTest, ReadsKeysRightClicksHoldsAndTheController) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("1 key p\n"
                     "1 key f11\n"
                     "2 right-click 300 200\n"
                     "3 hold 400 250 0.6\n"
                     "3.2 pad lb\n"
                     "3.3 pad-stick -0.5 1\n",
                     error))
        << error;
    const auto& e = script.events();
    // Six lines give seven events because the hold makes two. The two keys at time 1 keep the
    // order they were written in.
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].kind, InputScript::Kind::Key);
    EXPECT_EQ(e[0].key, engine::KeyCode::P);
    // F11 and F12 are the window's: they go to the window, not to the listeners
    EXPECT_EQ(e[1].kind, InputScript::Kind::WindowKey);
    EXPECT_EQ(e[2].kind, InputScript::Kind::RightClick);
    EXPECT_FLOAT_EQ(e[2].point.y, 200);
    // a hold is a press and, kSeconds later, a release at the same place
    EXPECT_EQ(e[3].kind, InputScript::Kind::TouchDown);
    EXPECT_EQ(e[4].kind, InputScript::Kind::PadButton);
    EXPECT_EQ(e[4].button, engine::Gamepad::Button::LeftShoulder);
    EXPECT_EQ(e[5].kind, InputScript::Kind::PadStick);
    EXPECT_FLOAT_EQ(e[5].point.x, -0.5f);
    // The release falls at 3 + 0.6 = 3.6, after the pad lines at 3.2 and 3.3, so it sorts behind
    // them to the end.
    EXPECT_EQ(e[6].kind, InputScript::Kind::TouchUp);
    EXPECT_DOUBLE_EQ(e[6].at, 3.6);
    EXPECT_FLOAT_EQ(e[6].point.x, 400);

    // every key the game reacts to has a name
    for (const char* name :
         {"back", "p", "m", "f1", "f11", "f12", "space", "enter", "up", "down", "left", "right"}) {
        // NONE is the answer for a name that is not known.
        EXPECT_NE(InputScript::keyNamed(name), engine::KeyCode::NONE) << name;
    }
}

TEST(InputScriptTest, BadLinesNameTheirNumber) {
    // Each entry breaks one rule: an unknown command, key or button, a time that is no number, too
    // few or too many arguments, a negative time or hold length, or a stick value that is nan or
    // beyond 1.
    const char* bad[] = {"1 jump 3 4",        "x click 1 2",  "1 click 1",  "1 click 1 2 3",
                         "1 key home",        "-1 click 1 2", "1 hold 3 4", "1 hold 3 4 -1",
                         "1 right-click 5",   "1 pad select", "1 pad",      "1 pad-stick 0 1.5",
                         "1 pad-stick nan 0", "1 key p q"};
    for (const char* line : bad) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(std::string("0 click 1 1\n") + line + "\n", error)) << line;
        // Searching backwards from position 0 can match only at the very start, so this tests how
        // the message begins.
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
        EXPECT_TRUE(script.events().empty());
    }
}

TEST(InputScriptTest, ABadLineIsQuotedShortAndWithItsControlBytesEscaped) {
    struct Case {
        std::string line;
        // Control bytes become a visible \x and two capital hex digits. Text of 200 letters is cut
        // to 80; in the last row the three-byte character would span bytes 80 to 82, so the cut
        // falls back to 79.
        std::string quoted;
    } cases[] = {
        {"1 jump\x1b[2J 3", "'1 jump\\x1B[2J 3'"},
        {"1 cl\x01ick 1 2", "'1 cl\\x01ick 1 2'"},
        {std::string(200, 'z'), "'" + std::string(80, 'z') + "...'"},
        // Cut before a character, not inside it.
        {std::string(79, 'a') + "\xE4\xB8\xAD" + "b", "'" + std::string(79, 'a') + "...'"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.line + "\n", error));
        EXPECT_EQ(error, "line 1: cannot read " + c.quoted);
    }
}

TEST(InputScriptTest, AByteOrderMarkAtTheStartIsSkipped) {
    InputScript script;
    std::string error;
    // The mark is a literal of its own because the digit after it would otherwise be read as part
    // of the \xBF escape.
    EXPECT_TRUE(
        script.parse("\xEF\xBB\xBF"
                     "0.5 click 480 300\n",
                     error))
        << error;
    ASSERT_EQ(script.events().size(), 1u);
    // Anywhere else it is not part of a command.
    EXPECT_FALSE(
        script.parse("0.5 click 480 300\n\xEF\xBB\xBF"
                     "1 click 1 2\n",
                     error));
}

TEST(InputScriptTest, AFolderIsNotAScript) {
    TempDir dir;
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.load(dir.path().string(), error));
    // The message has to say that the path is a folder; for the missing file below only the
    // failure counts.
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_FALSE(script.load((dir.path() / "missing.txt").string(), error));
}

}  // namespace
