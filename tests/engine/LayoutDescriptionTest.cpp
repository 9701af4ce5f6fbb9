/*
 * Turns layout text into a tree of LayoutNode values, or sees it refused as a whole with one log
 * line. LayoutDescription::parse gets the text, the name to use in messages and the root to fill,
 * so no scene is needed. The good path reads a fixture from disk; the error cases mostly wrap a
 * small JSON snippet in a valid header and read the message back from the log. The capture has to
 * enclose the parse call, since the return value says only that it failed, not why.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutDescription.h"

using namespace engine;
using engine::test::countLines;
using engine::ui::LayoutDescription;
using engine::ui::LayoutNode;

namespace {

// A file that cannot be opened gives an empty string and no error here, so it is the caller's
// assertions that have to catch a missing fixture.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(TIDECATCH_TEST_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The root is pasted in as raw JSON, so it must be one complete value. Format and version are the
// accepted ones, which leaves the root as the only thing a case can get wrong.
std::string layoutWithRoot(const std::string& root) {
    return R"({"format": "tidecatch-layout", "version": 1, "root": )" + root + "}";
}

}  // namespace

TEST(LayoutDescriptionTest, ReadsTheTreeWithDefaults) {
    LayoutNode root;
    ASSERT_TRUE(LayoutDescription::parse(readFixture("layout/Sample.csb"), "Sample.csb", root));
    EXPECT_EQ(root.type, LayoutNode::Type::Node);
    EXPECT_EQ(root.anchor, Vec2(0, 0));  // a Node's default anchor
    // Has to be an ASSERT: the next line dereferences the optional.
    ASSERT_TRUE(root.size.has_value());
    EXPECT_EQ(*root.size, Size(960, 540));
    // Guards the indexing below. The references taken from here on point into root's own vectors,
    // so root must outlive them and its children must not change meanwhile.
    ASSERT_EQ(root.children.size(), 2u);

    const LayoutNode& board = root.children[0];
    EXPECT_EQ(board.type, LayoutNode::Type::Sprite);
    EXPECT_EQ(board.name, "sp_board");
    EXPECT_EQ(board.anchor, Vec2(0.5f, 0.5f));
    // A size that was not given stays empty instead of becoming 0 x 0, so a reader of the tree can
    // tell the two apart.
    EXPECT_FALSE(board.size.has_value());
    EXPECT_EQ(board.z, 4);
    EXPECT_EQ(board.image.frame, "plain.png");
    EXPECT_EQ(board.image.plist, "atlas/small.plist");
    ASSERT_EQ(board.children.size(), 2u);
    EXPECT_FLOAT_EQ(board.children[0].percent, 40);
    EXPECT_TRUE(board.children[0].fromRight);
    const LayoutNode& button = board.children[1];
    EXPECT_TRUE(button.pressedZoom);
    EXPECT_TRUE(button.enabled);
    EXPECT_EQ(button.pressed.frame, "turned.png");
    // A button picture that is not named is an empty picture, not an error.
    EXPECT_TRUE(button.disabled.isEmpty());
    EXPECT_EQ(button.titleColor, (Color3B{255, 255, 0}));

    const LayoutNode& panel = root.children[1];
    EXPECT_FALSE(panel.visible);
    ASSERT_EQ(panel.children.size(), 5u);
    EXPECT_EQ(panel.children[0].textColor, (Color3B{10, 20, 30}));
    EXPECT_FLOAT_EQ(panel.children[0].fontSize, 18);
    // Scale is kept as a pair even where both parts are equal; image_bg's node further down has
    // two different ones.
    EXPECT_EQ(panel.children[1].scale, Vec2(0.3f, 0.3f));
    EXPECT_FLOAT_EQ(panel.children[1].fontSize, 20);  // default
    EXPECT_EQ(panel.children[2].maxLength, 8);
    EXPECT_TRUE(panel.children[3].selected);
    const LayoutNode& image = panel.children[4];
    EXPECT_TRUE(image.scale9);
    EXPECT_EQ(image.capInsets, Rect(4, 2, 12, 6));
    // A picture is named by frame or by file. This one uses the file, the board above uses a frame
    // with its plist, and giving both is refused in the table of the next test.
    EXPECT_EQ(image.image.file, "atlas/small.png");
    EXPECT_EQ(image.opacity, 128);
    EXPECT_FLOAT_EQ(image.rotation, 30);
    EXPECT_EQ(image.tag, 7);
    EXPECT_EQ(image.scale, Vec2(2, 0.5f));
}

TEST(LayoutDescriptionTest, MalformedFilesNameTheFileAndThePlace) {
    struct Case {
        std::string text;
        // Only a part of the message, so a case can pin the place and leave the rest of the
        // wording free.
        const char* expected;
    };
    // Places are paths from the root with indices from 0: the fourth child is root.children[3].
    // Text that is not JSON gets a line and column counted from 1 instead: in the first case the
    // third line is a space, "root", a colon, a space and a brace, ten characters, so the stray
    // comma is column 11. The huge numbers check that ranges are tested before narrowing: 1e300
    // does not fit a float, 99999999999 does not fit an int, and 18446744073709551615 is the
    // largest unsigned 64-bit value, beyond even a signed 64-bit one.
    const Case cases[] = {
        {"{\"format\": \"tidecatch-layout\",\n \"version\": 1,\n \"root\": {,}}",
         "bad.csb: line 3, column 11: not JSON"},
        {"[1, 2]", "bad.csb: top level: expected an object"},
        {R"({"format": "other", "version": 1, "root": {"type": "Node"}})", "bad.csb: format"},
        {R"({"format": "tidecatch-layout", "version": 2, "root": {"type": "Node"}})",
         "bad.csb: version: expected 1"},
        {R"({"format": "tidecatch-layout", "version": 1})", "bad.csb: root: missing"},
        {layoutWithRoot(R"({"name": "x"})"), "bad.csb: root: the node has no \"type\""},
        {layoutWithRoot(R"({"type": "Widget"})"), "root.type: unknown node type \"Widget\""},
        {layoutWithRoot(R"({"type": "Node", "children": [{"type": "Node"}, {"type": "Node"},
            {"type": "Node"}, {"type": "Sprite", "position": [1]}]})"),
         "bad.csb: root.children[3].position: expected [x, y]"},
        {layoutWithRoot(R"({"type": "Node", "children": {}})"), "root.children: expected an array"},
        {layoutWithRoot(R"({"type": "Node", "children": [5]})"),
         "root.children[0]: expected a node object"},
        {layoutWithRoot(R"({"type": "Node", "opacity": 300})"), "root.opacity: expected 0..255"},
        {layoutWithRoot(R"({"type": "Node", "z": 1.5})"), "root.z: expected a whole number"},
        {layoutWithRoot(R"({"type": "Node", "visible": 1})"),
         "root.visible: expected true or false"},
        {layoutWithRoot(R"({"type": "Node", "scale": "big"})"),
         "root.scale: expected a number or [sx, sy]"},
        {layoutWithRoot(R"({"type": "Node", "color": [1, 2, 300]})"), "root.color: expected"},
        {layoutWithRoot(R"({"type": "Node", "size": [-1, 2]})"), "root.size: expected [w, h]"},
        {layoutWithRoot(R"({"type": "Sprite", "image": "a.png"})"),
         "root.image: expected a picture"},
        {layoutWithRoot(R"({"type": "Sprite", "image": {"frame": "a", "file": "b"}})"),
         "root.image: a picture names either"},
        {layoutWithRoot(R"({"type": "Button", "normal": {"frame": 3}})"),
         "root.normal.frame: expected a string"},
        {layoutWithRoot(R"({"type": "LoadingBar", "percent": 120})"),
         "root.percent: expected 0..100"},
        {layoutWithRoot(R"({"type": "Node", "position": [1e300, 0]})"),
         "root.position: expected [x, y] with each part from -100000 to 100000"},
        {layoutWithRoot(R"({"type": "Node", "size": [20000, 10]})"),
         "root.size: expected [w, h] with each part from -16384 to 16384"},
        {layoutWithRoot(R"({"type": "Node", "scale": 1e9})"),
         "root.scale: expected a number from -1000 to 1000"},
        {layoutWithRoot(R"({"type": "Node", "rotation": 1e300})"), "root.rotation: expected"},
        {layoutWithRoot(R"({"type": "Node", "tag": 99999999999})"),
         "root.tag: expected a whole number of the int range"},
        {layoutWithRoot(R"({"type": "Node", "z": 18446744073709551615})"),
         "root.z: expected a whole number of the int range"},
        {layoutWithRoot(R"({"type": "Text", "fontSize": 100000})"),
         "root.fontSize: expected a number from -512 to 512"},
        {layoutWithRoot(R"({"type": "ImageView", "capInsets": [0, 0, 1e20, 1]})"),
         "root.capInsets: expected [x, y, w, h] with each part"},
        {layoutWithRoot(R"({"type": "LoadingBar", "direction": "up"})"),
         "root.direction: expected \"left\" or \"right\""},
        {layoutWithRoot(R"({"type": "Text", "fontSize": 0})"), "root.fontSize: expected a size"},
        {layoutWithRoot(R"({"type": "TextField", "maxLength": -2})"), "root.maxLength"},
        {layoutWithRoot(R"({"type": "ImageView", "capInsets": [1, 2, 3]})"),
         "root.capInsets: expected [x, y, w, h]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        startLogCapture();
        LayoutNode root;
        // Filled in beforehand to show that a failed parse clears what the caller passed in,
        // rather than leaving it as it was.
        root.name = "stale";
        EXPECT_FALSE(LayoutDescription::parse(c.text, "bad.csb", root));
        std::string logged = stopLogCapture();
        // One line per bad file: the parse stops at, or at least reports, a single problem.
        EXPECT_EQ(countLines(logged), 1) << logged;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test.
        EXPECT_EQ(logged.rfind("LayoutLoader: bad.csb: ", 0), 0u) << logged;
        EXPECT_NE(logged.find(c.expected), std::string::npos) << logged;
        EXPECT_TRUE(root.name.empty());
        // Matters most for the case with the bad fourth child: three good siblings come before it,
        // and none of them may be left in the result.
        EXPECT_TRUE(root.children.empty());
    }
}

TEST(LayoutDescriptionTest, UnknownFieldsAndOtherTypesFieldsAreIgnored) {
    LayoutNode root;
    // "percent" belongs to loading bars: on a Node it is an unknown field, whatever its type.
    ASSERT_TRUE(LayoutDescription::parse(
        layoutWithRoot(R"({"type": "Node", "comment": [1, {}], "percent": "full"})"), "ok.csb",
        root));
    // The value a node has when no percent was read. The same field on a LoadingBar is checked, as
    // the 120 in the table above shows.
    EXPECT_FLOAT_EQ(root.percent, 100);
}
