/*
 * Builds real scene nodes from layout files and compares them with what the layout says.
 * LayoutLoader::createNode goes from a file name to a finished tree, and createNodeFromText does
 * the same from text in memory; both hand back the root, which the test then adds to the scene. A
 * broken layout yields no node at all, while a missing picture costs only a log line and the tree
 * is still built. Nodes are looked up by name, either among the direct children or through the
 * whole tree.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

using namespace engine;
using namespace engine::ui;
using engine::test::countLines;

namespace {

// Adds nothing of its own; the scene, advance() and drawnVertices() come from SceneTest. The
// separate class gives these tests their own suite name.
class LayoutLoaderTest : public test::SceneTest {};

}  // namespace

TEST_F(LayoutLoaderTest, BuildsTheTreeAndFindsNodesByName) {
    Node* root = LayoutLoader::createNode("layout/Sample.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(960, 540));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));

    // Direct children by name on their parent, as the screens look them up.
    auto* board = dynamic_cast<Sprite*>(root->getChildByName("sp_board"));
    // The cast gives null both for a missing name and for a node of another class, so this one
    // check covers the lookup and the type. The same holds for the casts below.
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLocalZOrder(), 4);
    EXPECT_EQ(board->getPosition(), Vec2(480, 40));
    EXPECT_EQ(board->getContentSize(), Size(20, 10));  // the atlas was added on the way
    EXPECT_EQ(board->getSpriteFrame()->getRect(), Rect(2, 2, 20, 10));
    EXPECT_EQ(root->getChildByName("bar_power"), nullptr);  // not a direct child

    auto* bar = dynamic_cast<LoadingBar*>(board->getChildByName("bar_power"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    // The description's fromRight flag, set for this bar in the same fixture, ends up as the
    // direction.
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);
    auto* add = dynamic_cast<Button*>(board->getChildByName("bn_add"));
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isPressedActionEnabled());
    EXPECT_EQ(add->getTitleText(), "+");
    EXPECT_EQ(add->getTitleColor(), (Color3B{255, 255, 0}));
    // The clicked picture is reached through its own renderer, as it cannot be found among the
    // children.
    EXPECT_NE(add->getRendererClicked()->getSpriteFrame(), nullptr);
    EXPECT_TRUE(add->getChildren().empty());  // its pictures are not children

    Node* panel = root->getChildByName("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    // findNode searches below the direct children, where getChildByName stops: the root has just
    // two children, the board and the panel, and this label is neither.
    auto* level = dynamic_cast<Text*>(LayoutLoader::findNode(root, "label_level"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getString(), "Level 1");
    // The layout gives three colour parts; the loader adds an alpha of 255, so the text is opaque.
    EXPECT_EQ(level->getTextColor(), (Color4B{10, 20, 30, 255}));
    EXPECT_FLOAT_EQ(level->getFontSize(), 18);
    EXPECT_EQ(level->getAnchorPoint(), Vec2(0, 0.5f));
    // Found although the panel is hidden: visibility plays no part in lookups.
    auto* qq = dynamic_cast<TextBMFont*>(panel->getChildByName("label_qq"));
    ASSERT_NE(qq, nullptr);
    EXPECT_FLOAT_EQ(qq->getScale(), 0.3f);
    auto* field = dynamic_cast<TextField*>(panel->getChildByName("field_name"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getMaxLength(), 8);
    EXPECT_EQ(field->getPlaceHolder(), "name");
    auto* check = dynamic_cast<CheckBox*>(panel->getChildByName("check_sound"));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isSelected());
    auto* image = dynamic_cast<ImageView*>(panel->getChildByName("image_bg"));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isScale9Enabled());
    EXPECT_EQ(image->getCapInsets(), Rect(4, 2, 12, 6));
    EXPECT_EQ(image->getContentSize(), Size(100, 40));  // stretched to the given size
    EXPECT_EQ(image->getOpacity(), 128);
    EXPECT_FLOAT_EQ(image->getRotation(), 30);
    EXPECT_EQ(image->getTag(), 7);
    EXPECT_EQ(image->getColor(), (Color3B{200, 100, 50}));
    // The parts differ, so each is read by itself. They do not enter the content size above, which
    // stays 100 x 40.
    EXPECT_FLOAT_EQ(image->getScaleX(), 2);
    EXPECT_FLOAT_EQ(image->getScaleY(), 0.5f);

    EXPECT_EQ(LayoutLoader::findNode(root, "no_such_node"), nullptr);
}

TEST_F(LayoutLoaderTest, MalformedOrMissingFilesGiveOneLineAndNoNode) {
    struct Case {
        const char* file;
        const char* expected;
    };
    // The first case checks that the parser's path to the bad node reaches the log through the
    // loader, the second that a file which is not there is reported by name.
    const Case cases[] = {
        {"layout/Broken.csb", "layout/Broken.csb: root.children[1].children[0].position"},
        {"layout/Absent.csb", "cannot find layout/Absent.csb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        startLogCapture();
        Node* node = LayoutLoader::createNode(c.file);
        std::string logged = stopLogCapture();
        // The bad position sits two levels down, yet no partly built tree comes back.
        EXPECT_EQ(node, nullptr);
        // A second line would mean that the loader repeats a failure already reported further
        // down.
        EXPECT_EQ(countLines(logged), 1) << logged;
        EXPECT_NE(logged.find(c.expected), std::string::npos) << logged;
    }
}

TEST_F(LayoutLoaderTest, AMissingPictureIsLoggedOnceAndTheNodeStays) {
    // Three nodes but two different missing pictures: the sprite and the button share gone.png.
    // Only the sprite has a size of its own, which is why only its box is checked.
    const char* text = R"({"format": "tidecatch-layout", "version": 1, "root":
        {"type": "Node", "children": [
          {"type": "Sprite", "name": "a", "size": [30, 20], "image": {"frame": "gone.png"}},
          {"type": "Button", "name": "b", "normal": {"frame": "gone.png"}},
          {"type": "ImageView", "name": "c", "image": {"file": "gone.jpg"}}]}})";
    startLogCapture();
    Node* root = LayoutLoader::createNodeFromText(text, "inline.csb");
    std::string logged = stopLogCapture();
    // Stops here on null, since the lookups below go through root.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(countLines(logged), 2) << logged;  // gone.png once, gone.jpg once
    Node* sprite = root->getChildByName("a");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));  // keeps its box without a picture
    EXPECT_NE(root->getChildByName("b"), nullptr);
    EXPECT_NE(root->getChildByName("c"), nullptr);
    scene->addChild(root);
    advance(1.0f / 60);
    // After one frame nothing was drawn: a node without its picture shows no substitute in its
    // place.
    EXPECT_TRUE(drawnVertices().empty());
}
