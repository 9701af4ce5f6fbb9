/*
 * Checks the exact vertices and batches that sprites, batch nodes and colour layers send to the
 * renderer. Each test builds a small tree under the running scene, draws one frame and reads the
 * result back from the null renderer. Geometry tests compare the four corners of a quad, which
 * come in the order bottom-left, bottom-right, top-left, top-right. Batch tests count how many
 * runs of quads share a texture and a blend mode.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

// Sprites in a running scene drawn into a null renderer, with two plain textures: a (red,
// 10 x 20) and b (green, 8 x 8).
class SpriteQuadTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        a = Texture2D::createSolid(10, 20, 255, 0, 0);
        b = Texture2D::createSolid(8, 8, 0, 255, 0);
    }
    void TearDown() override {
        // As members these would otherwise live until the fixture is destroyed, which is after the
        // base class has taken down its own state.
        a.reset();
        b.reset();
        SceneTest::TearDown();
    }
    // Draws one frame and returns the corners of every quad, in drawing order.
    std::vector<Vertex> drawFrame() {
        Director::getInstance()->drawScene();
        return drawnVertices();
    }

    // Held here so that the textures outlast the sprites that removeAllChildren drops between
    // cases.
    RefPtr<Texture2D> a, b;
};

// Positions get a wider tolerance than texture coordinates, as they pass through rotation and
// scaling in float arithmetic. The trace names the corner that failed.
void expectCorner(const Vertex& v, Vec2 position, Vec2 uv, const char* which) {
    SCOPED_TRACE(which);
    EXPECT_NEAR(v.position.x, position.x, 1e-3);
    EXPECT_NEAR(v.position.y, position.y, 1e-3);
    EXPECT_NEAR(v.uv.x, uv.x, 1e-5);
    EXPECT_NEAR(v.uv.y, uv.y, 1e-5);
}

}  // namespace

// A parent turned 90 degrees clockwise and scaled by 2 at (100, 100); a 10x20 child at
// (5, 0) with its anchor in the middle. Worked out by hand: the child's corners in the
// parent are (0,-10) (10,-10) (0,10) (10,10); scaling and turning clockwise maps (x, y)
// to (2y, -2x).
TEST_F(SpriteQuadTest, NestedRotatedScaledAndFlippedNodesGiveWorldCorners) {
    struct Case {
        const char* name;
        bool flipX, flipY;
        // v grows downwards, so an unflipped bottom-left corner is (0, 1). A flip only swaps these
        // values between corners.
        Vec2 uv[4];  // bl br tl tr
    } cases[] = {
        {"plain", false, false, {{0, 1}, {1, 1}, {0, 0}, {1, 0}}},
        {"flipped x", true, false, {{1, 1}, {0, 1}, {1, 0}, {0, 0}}},
        {"flipped y", false, true, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"flipped both", true, true, {{1, 0}, {0, 0}, {1, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so the last case's nodes must go or drawFrame would return
        // their corners too.
        scene->removeAllChildren();
        Node* parent = Node::create();
        parent->setPosition(100, 100);
        parent->setRotation(90);
        parent->setScale(2);
        scene->addChild(parent);
        Sprite* child = Sprite::createWithTexture(a);
        child->setPosition(5, 0);
        child->setFlippedX(c.flipX);
        child->setFlippedY(c.flipY);
        parent->addChild(child);

        std::vector<Vertex> v = drawFrame();
        ASSERT_EQ(v.size(), 4u);
        // Flipping mirrors the picture, not the place: the corners stay where they are.
        expectCorner(v[0], {80, 100}, c.uv[0], "bottom-left");
        // The corner (10, -10) maps to (-20, -20), and the parent's position makes it (80, 80). In
        // the same way (0, 10) becomes (20, 0) and then (120, 100).
        expectCorner(v[1], {80, 80}, c.uv[1], "bottom-right");
        expectCorner(v[2], {120, 100}, c.uv[2], "top-left");
        expectCorner(v[3], {120, 80}, c.uv[3], "top-right");
    }
}

TEST_F(SpriteQuadTest, FramesMapRotatedAndTrimmedRectsOfTheAtlas) {
    // On a 100 x 50 atlas the unrotated frame spans x 10..30 and y 5..35, so u runs .1 to .3 and v
    // .1 to .7. Rotated it spans x 10..40 and y 5..25, so u runs .1 to .4 and v .1 to .5.
    RefPtr<Texture2D> atlas = Texture2D::createSolid(100, 50, 255, 255, 255);
    // A 20x30 frame at (10, 5); rotated it covers 30x20 pixels there. Untrimmed 40x50,
    // the trimmed part's centre 3 right and 2 down of the untrimmed centre.
    struct Case {
        const char* name;
        bool rotated, flipX;
        // The untrimmed centre (20, 25) plus the offset (3, -2) is (23, 23); less half of 20 x 30
        // this gives (13, 8). Flipping x mirrors the offset to -3, so the corner moves to (7, 8).
        Vec2 bottomLeft;  // local corner of the drawn picture
        Vec2 uv[4];
    } cases[] = {
        {"unrotated", false, false, {13, 8}, {{.1f, .7f}, {.3f, .7f}, {.1f, .1f}, {.3f, .1f}}},
        {"rotated", true, false, {13, 8}, {{.1f, .1f}, {.1f, .5f}, {.4f, .1f}, {.4f, .5f}}},
        {"rotated, flipped", true, true, {7, 8}, {{.1f, .5f}, {.1f, .1f}, {.4f, .5f}, {.4f, .1f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        SpriteFrame* frame = SpriteFrame::createWithTexture(atlas, Rect(10, 5, 20, 30), c.rotated,
                                                            Vec2(3, -2), Size(40, 50));
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        // With this anchor and the default position the sprite's own coordinates are also the
        // scene's, so the corners can be compared directly.
        sprite->setAnchorPoint(Vec2::kAnchorBottomLeft);
        sprite->setFlippedX(c.flipX);
        scene->addChild(sprite);
        EXPECT_EQ(sprite->getContentSize(), Size(40, 50));
        EXPECT_TRUE(sprite->isFrameDisplayed(frame));

        std::vector<Vertex> v = drawFrame();
        ASSERT_EQ(v.size(), 4u);
        Vec2 bl = c.bottomLeft;
        expectCorner(v[0], bl, c.uv[0], "bottom-left");
        // The drawn size is 20 x 30 in every case: rotation in the atlas changes the texture
        // coordinates and not the shape on screen.
        expectCorner(v[1], bl + Vec2(20, 0), c.uv[1], "bottom-right");
        expectCorner(v[2], bl + Vec2(0, 30), c.uv[2], "top-left");
        expectCorner(v[3], bl + Vec2(20, 30), c.uv[3], "top-right");
    }
}

TEST_F(SpriteQuadTest, FramesByNameComeFromTheFrameCache) {
    SpriteFrame* frame = SpriteFrame::createWithTexture(a, Rect(0, 0, 10, 10));
    SpriteFrameCache::getInstance()->addSpriteFrame(frame, "fish01_01.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("fish01_01.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    // Both lookups below miss on purpose, so their log lines are kept out of the test output.
    setLogToStderr(false);
    Sprite* missing = Sprite::createWithSpriteFrameName("no-such-frame.png");
    sprite->setSpriteFrame("no-such-frame.png");
    setLogToStderr(true);
    // A missing name still gives a sprite, one without a texture, while a sprite that already
    // shows a frame keeps it.
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    // The singleton would otherwise carry fish01_01.png, with its reference to this test's
    // texture, past the end of the test.
    SpriteFrameCache::destroyInstance();
}

TEST_F(SpriteQuadTest, ColourAndOpacityCascadeIntoTheVertices) {
    Node* parent = Node::create();
    // Without this switch the parent's opacity would stay its own and the sprite would draw at
    // full alpha.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    scene->addChild(parent);
    Sprite* sprite = Sprite::createWithTexture(a);
    sprite->setColor(Color3B{255, 100, 0});
    parent->addChild(sprite);
    std::vector<Vertex> v = drawFrame();
    ASSERT_EQ(v.size(), 4u);
    // Only alpha takes the 128; red, green and blue arrive as set, not multiplied by the opacity.
    EXPECT_EQ(v[0].color, Color4B(255, 100, 0, 128));
    EXPECT_EQ(v[3].color, Color4B(255, 100, 0, 128));
}

TEST_F(SpriteQuadTest, SpritesWithoutAPictureDrawNothing) {
    // Three separate ways to have nothing to draw: no texture at all, a hidden node, and a texture
    // with an empty rect.
    scene->addChild(Sprite::create());
    Sprite* hidden = Sprite::createWithTexture(a);
    hidden->setVisible(false);
    scene->addChild(hidden);
    scene->addChild(Sprite::createWithTexture(a, Rect::kZero));
    EXPECT_TRUE(drawFrame().empty());
    EXPECT_EQ(renderer.getQuadCount(), 0u);
}

TEST_F(SpriteQuadTest, ConsecutiveQuadsOnOneTextureAndBlendMakeOneBatch) {
    struct Case {
        const char* name;
        std::string textures;  // one letter a sprite: a, b, or A (texture a, additive)
        size_t batches;
    } cases[] = {
        {"one texture", "aaaaa", 1},
        {"alternating textures", "abab", 4},
        {"runs of textures", "aabbba", 3},
        {"a blend change breaks the batch", "aaAa", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        for (char t : c.textures) {
            // An 'A' takes texture a like an 'a', so in "aaAa" nothing but the blend mode differs
            // and the runs are aa, A and a.
            Sprite* sprite = Sprite::createWithTexture(t == 'b' ? b.get() : a.get());
            if (t == 'A') {
                sprite->setBlendMode(BlendMode::Additive);
            }
            scene->addChild(sprite);
        }
        Director::getInstance()->drawScene();
        // The quad count follows the number of sprites however they are grouped; only the batch
        // count depends on their order.
        EXPECT_EQ(renderer.getQuadCount(), c.textures.size());
        EXPECT_EQ(renderer.getBatchCount(), c.batches);
        EXPECT_EQ(renderer.getBatches().size(), c.batches);
    }
}

TEST_F(SpriteQuadTest, BatchNodeChildrenOnAnotherTextureStillDraw) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(a);
    scene->addChild(batch);
    batch->addChild(Sprite::createWithTexture(a));
    // A child on another texture splits the batch node's run into a, b, a: three batches, with the
    // b sprite in the middle one.
    batch->addChild(Sprite::createWithTexture(b));
    batch->addChild(Sprite::createWithTexture(a));
    Director::getInstance()->drawScene();
    EXPECT_EQ(renderer.getQuadCount(), 3u);
    ASSERT_EQ(renderer.getBatchCount(), 3u);
    EXPECT_EQ(renderer.getBatches()[1].texture, b.get());
}

TEST_F(SpriteQuadTest, ZOrderDecidesTheDrawingOrderAndSoTheBatches) {
    // Added a, b, a; the b sprite is raised above both, so the two a sprites meet.
    scene->addChild(Sprite::createWithTexture(a), 0);
    scene->addChild(Sprite::createWithTexture(b), 1);
    scene->addChild(Sprite::createWithTexture(a), 0);
    Director::getInstance()->drawScene();
    ASSERT_EQ(renderer.getBatchCount(), 2u);
    EXPECT_EQ(renderer.getBatches()[0].texture, a.get());
    // Two quads of four vertices each show that the two a sprites were merged.
    EXPECT_EQ(renderer.getBatches()[0].vertices.size(), 8u);
    EXPECT_EQ(renderer.getBatches()[1].texture, b.get());
}

TEST_F(SpriteQuadTest, ColourLayerFillsItsSizeWithAnUntexturedQuad) {
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 200), 300, 100);
    layer->setPosition(50, 60);
    scene->addChild(layer);
    std::vector<Vertex> v = drawFrame();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(renderer.getBatches()[0].texture, nullptr);
    EXPECT_EQ(v[0].position, Vec2(50, 60));
    // The far corner is the position plus the size: 50 + 300 and 60 + 100.
    EXPECT_EQ(v[3].position, Vec2(350, 160));
    EXPECT_EQ(v[0].color, Color4B(10, 20, 30, 200));
    // At zero opacity the layer sends no quad at all, not a fully transparent one.
    layer->setOpacity(0);
    EXPECT_TRUE(drawFrame().empty());
}
