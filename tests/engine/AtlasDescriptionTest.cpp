/*
 * Checks how a texture atlas's plist becomes a list of named frames. Good input is read from a
 * file and from inline XML in the two key styles, formats 2 and 3. Bad input falls into two
 * classes: a fault in the document as a whole makes the load fail with no frames, while a fault in
 * one frame drops that frame and the load still succeeds. In both classes the log must gain
 * exactly one line that names the file, which is why the cases count lines as well as search them.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/base/Log.h"
#include "engine/io/AtlasDescription.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"

using namespace engine;
using engine::test::countLines;

namespace {

// Puts the body under test in bad.png next to a sound good.png, so a case can tell that one frame
// was dropped from the loss of the whole atlas.
std::string atlasWithFrame(const std::string& frameBody, int format = 2) {
    return "<plist><dict><key>frames</key><dict>"
           "<key>good.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
           "<key>bad.png</key><dict>" +
           frameBody + "</dict></dict><key>metadata</key><dict><key>format</key><integer>" +
           std::to_string(format) + "</integer></dict></dict></plist>";
}

class AtlasDescriptionTest : public test::DataTest {};

}  // namespace

TEST_F(AtlasDescriptionTest, ReadsRotatedAndUnrotatedFrames) {
    AtlasDescription atlas;
    ASSERT_TRUE(AtlasDescription::loadFile("atlas/small.plist", atlas));
    EXPECT_EQ(atlas.getTextureFileName(), "small.png");
    EXPECT_EQ(atlas.getTextureSize(), Size(64, 32));
    EXPECT_EQ(atlas.getFormat(), 2);
    ASSERT_EQ(atlas.getFrames().size(), 2u);

    const AtlasFrame* plain = atlas.findFrame("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->rect, Rect(2, 2, 20, 10));
    EXPECT_FALSE(plain->rotated);
    EXPECT_EQ(plain->offset, Vec2(0, 0));
    EXPECT_EQ(plain->sourceSize, Size(20, 10));

    const AtlasFrame* turned = atlas.findFrame("turned.png");
    ASSERT_NE(turned, nullptr);
    // The size is that of the upright picture, though the frame is stored turned. It is trimmed:
    // 16 by 8 units are left of a 20 by 16 source, and the offset tells how far the trimmed part
    // sits from the centre.
    EXPECT_EQ(turned->rect, Rect(24, 2, 16, 8));
    EXPECT_TRUE(turned->rotated);
    EXPECT_EQ(turned->offset, Vec2(1, -2));
    EXPECT_EQ(turned->sourceSize, Size(20, 16));

    EXPECT_EQ(atlas.findFrame("missing.png"), nullptr);
}

TEST_F(AtlasDescriptionTest, FormatThreeKeysAndAliases) {
    // Format 3 splits the rect over two keys: the origin comes from textureRect and the size from
    // spriteSize. The 99 by 99 in textureRect is there to show up if the size were taken from the
    // wrong key.
    const char* xml = R"(<plist><dict><key>frames</key><dict>
      <key>a.png</key><dict>
        <key>textureRect</key><string>{{10,20},{99,99}}</string>
        <key>spriteSize</key><string>{30,40}</string>
        <key>spriteOffset</key><string>{2,3}</string>
        <key>spriteSourceSize</key><string>{34,46}</string>
        <key>textureRotated</key><true/>
        <key>aliases</key><array><string>b.png</string></array>
      </dict></dict>
      <key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></plist>)";
    Plist plist;
    ASSERT_TRUE(Plist::parse(xml, "three.plist", plist));
    AtlasDescription atlas;
    ASSERT_TRUE(AtlasDescription::fromPlist(plist, "three.plist", atlas));
    // The alias must find the same values as the real name.
    for (const char* name : {"a.png", "b.png"}) {
        const AtlasFrame* frame = atlas.findFrame(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->rect, Rect(10, 20, 30, 40));
        EXPECT_TRUE(frame->rotated);
        EXPECT_EQ(frame->offset, Vec2(2, 3));
        EXPECT_EQ(frame->sourceSize, Size(34, 46));
    }
}

TEST_F(AtlasDescriptionTest, MalformedFilesGiveOneLineAndNoFrames) {
    struct Case {
        const char* xml;
        const char* expected;
    };
    // The first case fails in the XML parser and the rest in fromPlist. The third has an array
    // where the top dictionary belongs; the fourth has a valid, empty frames dictionary, so its
    // format number is the sole fault.
    const Case cases[] = {
        {"not xml at all <", "not XML"},
        {"<plist><dict><key>metadata</key><dict/></dict></plist>", "no \"frames\" dictionary"},
        {"<plist><array/></plist>", "no \"frames\" dictionary"},
        {"<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
         "<integer>9</integer></dict></dict></plist>",
         "format 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        startLogCapture();
        Plist plist;
        AtlasDescription atlas;
        // The && keeps fromPlist away from a plist that failed to parse, which would otherwise add
        // a second line to the log.
        bool ok = Plist::parse(c.xml, "broken.plist", plist) &&
                  AtlasDescription::fromPlist(plist, "broken.plist", atlas);
        std::string logged = stopLogCapture();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(atlas.getFrames().empty());
        EXPECT_EQ(countLines(logged), 1) << logged;
        EXPECT_NE(logged.find("broken.plist"), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.expected), std::string::npos) << logged;
    }
}

TEST_F(AtlasDescriptionTest, AMalformedFrameIsLeftOutAndNamed) {
    struct Case {
        std::string body;
        int format;
        const char* expected;
    };
    // Numbers fail in two ways. 1e300 doesn't fit a float and nan is no position, so the text
    // counts as unreadable and the message tells the expected shape. 4e9 and 1e20 can be read but
    // lie past the 16384 limit, and get a message of their own.
    const Case cases[] = {
        {"", 2, "frames.bad.png: frame: expected {{x,y},{w,h}}"},
        {"<key>frame</key><string>{{1,1},{4}}</string>", 2, "frame: expected"},
        {"<key>frame</key><integer>3</integer>", 2, "frame: expected"},
        {"<key>frame</key><string>{{1,1},{-4,4}}</string>", 2, "negative rect"},
        {"<key>frame</key><string>{{1,1},{4,4}}</string><key>offset</key><string>0,0</string>", 2,
         "offset: expected {x,y}"},
        {"<key>frame</key><string>{{1,1},{4,4}}</string><key>rotated</key><string>yes</string>", 2,
         "rotated: expected"},
        {"<key>frame</key><string>{{1,1},{4,4}}</string><key>sourceSize</key><string>{4}</string>",
         2, "sourceSize: expected {w,h}"},
        {"<key>frame</key><string>{{1e300,1},{4,4}}</string>", 2, "frame: expected"},
        {"<key>frame</key><string>{{1,1},{4,4e9}}</string>", 2, "beyond 16384 pixels"},
        {"<key>frame</key><string>{{1,1},{4,4}}</string><key>offset</key><string>{nan,0}</string>",
         2, "offset: expected {x,y}"},
        {"<key>frame</key><string>{{1,1},{4,4}}</string><key>offset</key><string>{1e20,0}</string>",
         2, "beyond 16384 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Plist plist;
        // Parsed before the capture starts, so the one line counted below comes from fromPlist.
        ASSERT_TRUE(Plist::parse(atlasWithFrame(c.body, c.format), "mixed.plist", plist));
        startLogCapture();
        AtlasDescription atlas;
        // True in spite of the bad frame: one broken entry must not cost the game the rest of the
        // atlas.
        EXPECT_TRUE(AtlasDescription::fromPlist(plist, "mixed.plist", atlas));
        std::string logged = stopLogCapture();
        EXPECT_EQ(countLines(logged), 1) << logged;
        EXPECT_NE(logged.find("mixed.plist"), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.expected), std::string::npos) << logged;
        // An ASSERT, since the next line reads element 0.
        ASSERT_EQ(atlas.getFrames().size(), 1u);
        EXPECT_EQ(atlas.getFrames()[0].name, "good.png");
    }
}

TEST_F(AtlasDescriptionTest, MissingFileIsLoggedOnce) {
    startLogCapture();
    AtlasDescription atlas;
    // A missing file passes through both the file reading and the atlas code, yet just one of them
    // may report it.
    EXPECT_FALSE(AtlasDescription::loadFile("atlas/nothere.plist", atlas));
    std::string logged = stopLogCapture();
    EXPECT_EQ(countLines(logged), 1) << logged;
    EXPECT_NE(logged.find("atlas/nothere.plist"), std::string::npos);
}

TEST_F(AtlasDescriptionTest, AFormatNumberOutOfAnyRangeIsAnUnknownFormat) {
    // None of these fits an int. Converting such a floating value is undefined in C++, and the
    // largest 64-bit integer cut to 32 bits would turn into -1, so the range has to be checked
    // before the conversion.
    for (const char* format : {"<real>1e20</real>", "<real>-1e20</real>", "<real>nan</real>",
                               "<integer>9223372036854775807</integer>"}) {
        SCOPED_TRACE(format);
        Plist plist;
        ASSERT_TRUE(Plist::parse(std::string("<plist><dict><key>frames</key><dict/>"
                                             "<key>metadata</key><dict><key>format</key>") +
                                     format + "</dict></dict></plist>",
                                 "odd.plist", plist));
        startLogCapture();
        AtlasDescription atlas;
        // The frames dictionary is present and empty, so the format alone can be the reason for
        // the refusal.
        EXPECT_FALSE(AtlasDescription::fromPlist(plist, "odd.plist", atlas));
        std::string logged = stopLogCapture();
        EXPECT_EQ(countLines(logged), 1) << logged;
        EXPECT_NE(logged.find("not a known atlas format"), std::string::npos) << logged;
    }
}
