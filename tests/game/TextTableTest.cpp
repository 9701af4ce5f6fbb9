/*
 * Checks the shipped language files against each other, the game's own titles and the glyphs of
 * the bundled font, then the parser, the filling of places and the lookup on small inputs written
 * here. The shipped files go from the asset folder straight through TextTable::parse, so those
 * tests need no loaded singleton. The lookup tests work on the singleton, with tables set by hand
 * or loaded from a temporary asset root. The fixture destroys TextTable and FileUtils after each
 * test, because tables or an asset root left behind would reach the next one.
 */
#include "data/TextTable.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "TempDir.h"
#include "data/LevelTable.h"
#include "data/LevelTitleText.h"
#include "data/ToUTF8.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileUtils.h"

namespace {

using Table = std::map<std::string, std::string>;

// A file that cannot be opened raises no error here and reads as empty content. The key comparison
// therefore asserts first that the English table holds something.
Table shipped(const std::string& code) {
    // Binary mode hands the parser the stored bytes unchanged, line ends included.
    std::ifstream in(std::filesystem::path(TIDECATCH_ASSET_DIR) / TextTable::fileFor(code),
                     std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> problems;
    Table table = TextTable::parse(content, &problems);
    // The streamed part runs only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << code << ": " << problems.front();
    return table;
}

// The places {0}, {1}, ... a text uses.
std::set<std::string> places(const std::string& text) {
    // A set drops order and repeats, so a translation may move its places: "{1} before {0}" and
    // "{0}, {1}, {0}" both give {0} and {1}.
    std::set<std::string> found;
    const std::regex place(R"(\{[0-9]+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), place);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

class TextTableTest : public ::testing::Test {
protected:
    void TearDown() override {
        TextTable::destroyInstance();
        engine::FileUtils::destroyInstance();
    }
};

TEST_F(TextTableTest, BothShippedTablesHoldTheSameKeysWithTheSamePlaces) {
    const Table en = shipped("en");
    const Table zh = shipped("zh");
    ASSERT_FALSE(en.empty());
    for (const auto& [key, text] : en) {
        auto other = zh.find(key);
        // This one is an assertion because the iterator is dereferenced below.
        ASSERT_NE(other, zh.end()) << "the Chinese table lacks " << key;
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_FALSE(other->second.empty()) << key;
        EXPECT_EQ(places(text), places(other->second)) << key;
    }
    // The loop above walks the English keys only; this one finds a key that just the Chinese table
    // has.
    for (const auto& [key, text] : zh) {
        EXPECT_TRUE(en.count(key)) << "the English table lacks " << key;
    }
}

// Chinese shows what the game showed before it spoke English: the level titles and the
// timed-level message as the game holds them, the loading line of the layout.
TEST_F(TextTableTest, TheChineseTableKeepsTheTextsTheGameShowedBefore) {
    const Table zh = shipped("zh");
    for (const LevelTitleRange& range : kLevelTitles) {
        const std::string key = LevelTitleText::keyForLevel(range.firstLevel);
        // at() throws for a missing key, which fails the test instead of comparing with an empty
        // text.
        EXPECT_EQ(zh.at(key), ToUTF8::getInstance()->gbkToUtf8(range.title)) << key;
    }
    EXPECT_EQ(zh.at("title.none"), ToUTF8::getInstance()->gbkToUtf8(kLevelNoTitle));
    EXPECT_EQ(TextTable::substitute(zh.at("timed.coins"), {"200"}),
              "Congratulations to get 200 gold coins");
    EXPECT_EQ(zh.at("loading.text"),
              "\xe6\xad\xa3\xe5\x9c\xa8\xe8\xbf\x9b\xe5\x85\xa5\xe6\xb8\x94"
              "\xe5\x9c\xba\xe2\x80\xa6");
}

// Every character of the Chinese texts is in the bundled Chinese font (a subset), so none
// needs a system font.
TEST_F(TextTableTest, TheBundledChineseFontHasEveryCharacterOfTheChineseTexts) {
    ASSERT_EQ(TTF_Init(), 0);
    const std::string font = std::string(TIDECATCH_ASSET_DIR) + "/fonts/chinese.ttf";
    // Which glyphs a font holds does not depend on the point size, so 16 is as good as another.
    TTF_Font* face = TTF_OpenFont(font.c_str(), 16);
    ASSERT_NE(face, nullptr);
    for (const auto& [key, text] : shipped("zh")) {
        // The header has no step: i moves on by the byte length of the character just decoded.
        for (size_t i = 0; i < text.size();) {
            char32_t c = 0;
            const size_t length = engine::utf8::decode(text, i, c);
            // A length of 0 would leave i where it is and the loop would never end, so the test
            // stops here.
            ASSERT_GT(length, 0u) << key << " is not UTF-8";
            // Spaces and control characters, such as the line break made from an escape, need no
            // glyph.
            EXPECT_TRUE(c <= U' ' || TTF_GlyphIsProvided32(face, c))
                << key << ": U+" << std::hex << static_cast<unsigned>(c);
            i += length;
        }
    }
    TTF_CloseFont(face);
    TTF_Quit();
}

TEST_F(TextTableTest, ParsesKeysTextsCommentsAndEscapesAndReportsBadLines) {
    std::vector<std::string> problems;
    const Table table = TextTable::parse(
        "\xEF\xBB\xBF"
        "# a comment\n"
        "\n"
        "  plain =  spaced text  \r\n"
        "two.lines = first\\nsecond \\\\ back\n"
        "equals = a = b\n"
        "no equals sign\n"
        "= no key\n"
        "bad key = x\n"
        "bell\akey = x\n"
        "plain = again\n"
        "empty =\n"
        "last = without a line break",
        &problems);
    // The first of two equal keys keeps its text, only the first equals sign splits a line, and a
    // key with nothing after the sign is a valid entry with an empty text.
    const Table expected = {{"plain", "spaced text"},
                            {"two.lines", "first\nsecond \\ back"},
                            {"equals", "a = b"},
                            {"empty", ""},
                            {"last", "without a line break"}};
    EXPECT_EQ(table, expected);
    const std::vector<std::string> reported = {
        "line 6: not \"key = text\"", "line 7: not \"key = text\"", "line 8: not \"key = text\"",
        "line 9: not \"key = text\"", "line 10: plain is given again"};
    EXPECT_EQ(problems, reported);
}

TEST_F(TextTableTest, FillsItsPlacesAndLeavesTheOthersAsWritten) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"Level {0}! Cannon {1}: {2} coins", {"3", "2", "40"}, "Level 3! Cannon 2: 40 coins"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {"x"}, "xx"},
        {"missing {1}", {"only"}, "missing {1}"},
        {"not places: {} {a} {0", {"z"}, "not places: {} {a} {0"},
        {"a {0} made of braces", {"{1}"}, "a {1} made of braces"},
    };
    // A place whose number has no argument stays as written: "{1}" with one argument is left
    // alone. An argument that looks like a place comes out as it was given.
    for (const Case& c : cases) {
        EXPECT_EQ(TextTable::substitute(c.pattern, c.args), c.expected) << c.pattern;
    }
}

TEST_F(TextTableTest, AMissingKeyIsShownInEnglishOrAsItselfWithOneLogLine) {
    TextTable* texts = TextTable::getInstance();
    // The arguments are the language, its own table and the English table to fall back on.
    texts->setTables("zh", {{"both", "zh-both"}}, {{"both", "en-both"}, {"english", "en-only"}});
    engine::startLogCapture();
    EXPECT_EQ(texts->text("both"), "zh-both");
    EXPECT_EQ(texts->text("english"), "en-only");
    EXPECT_EQ(texts->text("english"), "en-only");
    EXPECT_EQ(texts->text("nowhere"), "nowhere");
    EXPECT_EQ(texts->text("nowhere"), "nowhere");
    const std::string log = engine::stopLogCapture();
    // Comparing the whole log shows that each missing key is reported on its first lookup only,
    // and that "both" is not reported.
    EXPECT_EQ(log,
              "TextTable: \"english\" has no zh text; it is shown in English\n"
              "TextTable: \"nowhere\" has no text in any language; the key is shown\n");
}

TEST_F(TextTableTest, ALanguageWithoutItsTableSpeaksEnglish) {
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "lang" / "en");
    std::filesystem::create_directories(assets.path() / "lang" / "zh");
    std::ofstream(assets.path() / "lang" / "en" / "texts.txt") << "hello = Hello\n";
    // The file exists but holds just a comment, so it yields no entry and counts like a missing
    // one.
    std::ofstream(assets.path() / "lang" / "zh" / "texts.txt") << "# nothing yet\n";
    // The root has to be set before load(), which looks for lang/zh/texts.txt under it.
    engine::FileUtils::getInstance()->setAssetsRoot(assets.path().string());
    TextTable* texts = TextTable::getInstance();
    engine::startLogCapture();
    // load() reports the failure, yet the English texts can be looked up right afterwards.
    EXPECT_FALSE(texts->load("zh"));
    EXPECT_EQ(texts->text("hello"), "Hello");
    const std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("lang/zh/texts.txt is missing or empty; the texts are shown in English"),
              std::string::npos)
        << log;
    EXPECT_TRUE(texts->load("en"));
    EXPECT_EQ(texts->getLanguage(), "en");
}

}  // namespace
