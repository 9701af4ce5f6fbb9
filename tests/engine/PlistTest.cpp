/*
 * Checks the property list reader: typed values, lookups with fallbacks, conversions, error
 * messages and the brace notation for points, sizes and rectangles. Plist::parse() turns XML text
 * into a tree of Plist nodes, which the tests walk by key in dictionaries and by index in arrays.
 * Failed parsing is reported twice over, by a false return and by one log line naming the source
 * and the place. The brace parsers are static, need no tree and report through their return value.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "TestSupport.h"
#include "engine/base/Log.h"
#include "engine/io/Plist.h"

using namespace engine;
using engine::test::countLines;

TEST(PlistTest, ReadsEveryValueType) {
    // The spaces around -42 are deliberate input: numbers are trimmed before they are converted.
    const char* xml = R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>name</key><string>bubbles</string>
  <key>count</key><integer> -42 </integer>
  <key>ratio</key><real>0.25</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>when</key><date>2014-03-01T10:00:00Z</date>
  <key>blob</key><data>AAEC</data>
  <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
  <key>nested</key><dict><key>inner</key><real>1e-3</real></dict>
</dict></plist>)";
    Plist plist;
    ASSERT_TRUE(Plist::parse(xml, "test", plist));
    ASSERT_TRUE(plist.isDict());
    EXPECT_EQ(plist.getString("name"), "bubbles");
    EXPECT_EQ(plist.get("count")->getType(), Plist::Type::Integer);
    EXPECT_EQ(plist.get("count")->asInteger(), -42);
    EXPECT_DOUBLE_EQ(plist.getDouble("ratio"), 0.25);
    EXPECT_TRUE(plist.get("on")->asBool());
    // The fallback is true, so a false result proves that the stored value was read.
    EXPECT_FALSE(plist.get("off")->asBool(true));
    // Dates and data blocks are kept as the text between their tags, without being interpreted.
    EXPECT_EQ(plist.getString("when"), "2014-03-01T10:00:00Z");
    EXPECT_EQ(plist.getString("blob"), "AAEC");
    const Plist* list = plist.get("list");
    // The null check comes first because get() returns null for a missing key; stopping here also
    // protects the uses of list below.
    ASSERT_TRUE(list && list->isArray());
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(list->getItems()[0].asInteger(), 1);
    EXPECT_EQ(list->getItems()[1].asString(), "two");
    EXPECT_TRUE(list->getItems()[2].isDict());
    EXPECT_DOUBLE_EQ(plist.get("nested")->getDouble("inner"), 0.001);
    // Dictionary keys keep the file's order.
    ASSERT_EQ(plist.getKeys().size(), 9u);
    EXPECT_EQ(plist.getKeys().front(), "name");
    EXPECT_EQ(plist.getKeys().back(), "nested");
    // Lookups of what is not there, and conversions that do not apply.
    EXPECT_EQ(plist.get("missing"), nullptr);
    // Looking up a key in an array gives null, just like a missing key in a dictionary.
    EXPECT_EQ(list->get("name"), nullptr);
    // The key exists, but "bubbles" is not a number, so the caller's fallback of 7 comes back.
    EXPECT_DOUBLE_EQ(plist.getDouble("name", 7), 7);
    EXPECT_EQ(plist.get("count")->asString(), "");
}

TEST(PlistTest, NumbersInStringsConvert) {
    Plist plist;
    ASSERT_TRUE(
        Plist::parse("<plist><array><string> 12.5 </string><string>12x</string>"
                     "<string>true</string></array></plist>",
                     "test", plist));
    double value = 0;
    EXPECT_TRUE(plist.getItems()[0].toNumber(value));
    EXPECT_DOUBLE_EQ(value, 12.5);
    // The whole string has to be a number: "12x" is refused, not read as 12.
    EXPECT_FALSE(plist.getItems()[1].toNumber(value));
    EXPECT_TRUE(plist.getItems()[2].asBool());
}

TEST(PlistTest, MalformedTextGivesOneLineNamingThePlace) {
    struct Case {
        const char* xml;
        const char* expected;  // part of the log line
    };
    // The expected texts show how a place is named: keys are joined by dots, as in a.b, and array
    // items carry an index from 0, so [1] is the second item. Text that is not XML at all has no
    // such place, and only the source name locates it.
    const Case cases[] = {
        {"<plist><dict><key>a</key>", "not XML"},
        {"<plist></plist>", "<plist> holds no value"},
        {"<plist><dict><key>a</key></dict></plist>", "a: key without a value"},
        {"<plist><dict><key>a</key><dict><key>b</key><integer>x1</integer></dict></dict>"
         "</plist>",
         "a.b: <integer> \"x1\" is not a number"},
        {"<plist><dict><string>a</string></dict></plist>", "<string> where a <key> was expected"},
        {"<plist><array><real>1</real><blob/></array></plist>", "top level[1]: unknown element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        startLogCapture();
        Plist plist;
        EXPECT_FALSE(Plist::parse(c.xml, "bad.plist", plist));
        std::string logged = stopLogCapture();
        EXPECT_EQ(countLines(logged), 1) << logged;
        EXPECT_NE(logged.find("bad.plist"), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.expected), std::string::npos) << logged;
        // Nothing half-read is left behind: in the last case item 0 was valid, yet the result
        // holds no array.
        EXPECT_EQ(plist.getType(), Plist::Type::None);
    }
}

TEST(PlistTest, BraceNotation) {
    Vec2 v;
    Size s;
    Rect r;
    EXPECT_TRUE(Plist::parseVec2("{3,-4.5}", v));
    EXPECT_EQ(v, Vec2(3, -4.5f));
    // Spaces are accepted around the braces and around the numbers.
    EXPECT_TRUE(Plist::parseSize(" { 20 , 10 } ", s));
    EXPECT_EQ(s, Size(20, 10));
    EXPECT_TRUE(Plist::parseRect("{{2,3},{40,50}}", r));
    // The first pair is the origin and the second the size, not the opposite corner.
    EXPECT_EQ(r, Rect(2, 3, 40, 50));
    // Covers too few and too many numbers, missing braces, a non-number and text after the closing
    // brace.
    const char* bad[] = {"", "{1}", "{1,2,3}", "{1,2", "1,2", "{a,2}", "{1,2}x"};
    for (const char* text : bad) {
        EXPECT_FALSE(Plist::parseVec2(text, v)) << text;
    }
    // A single pair, a short second pair, no comma between the pairs, one closing brace too few
    // and one too many.
    const char* badRects[] = {"{1,2}", "{{1,2},{3}}", "{{1,2}{3,4}}", "{{1,2},{3,4}",
                              "{{1,2},{3,4}}}"};
    for (const char* text : badRects) {
        EXPECT_FALSE(Plist::parseRect(text, r)) << text;
    }
}

TEST(PlistTest, NumbersBeyondTheRangeOfTheirTargetSaturate) {
    Plist plist;
    ASSERT_TRUE(
        Plist::parse("<plist><array><real>1e300</real><real>-1e300</real>"
                     "<real>nan</real><integer>42</integer></array></plist>",
                     "wide.plist", plist));
    const auto& items = plist.getItems();
    // Converting an out-of-range double to an integer is undefined in C++, so the value has to be
    // clamped before the cast.
    EXPECT_EQ(items[0].asInteger(), INT64_MAX);
    EXPECT_EQ(items[1].asInteger(), INT64_MIN);
    // NaN has no nearest end of the range to clamp to, so the fallback is returned.
    EXPECT_EQ(items[2].asInteger(7), 7);
    EXPECT_EQ(items[3].asInteger(), 42);
    // Braces with a number beyond the float range are malformed, not infinite.
    Vec2 point;
    // The largest float is about 3.4e38, so 1e39 is refused while 3e38 below still fits.
    EXPECT_FALSE(Plist::parseVec2("{1e39,0}", point));
    EXPECT_FALSE(Plist::parseVec2("{inf,0}", point));
    EXPECT_TRUE(Plist::parseVec2("{3e38,0}", point));
}
