/*
 * Draws loading bars in a scene and measures the resulting vertices, both on screen and in the
 * texture. A bar must shorten by cutting its picture, not by squeezing it, so position and texture
 * coordinates have to shrink together. Each check sets the bar up, advances one frame and only
 * then reads what was drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestSupport.h"
#include "engine/ui/LoadingBar.h"

using namespace engine;
using engine::ui::LoadingBar;
using engine::ui::Widget;

namespace {

// The limits start inside out, so the first vertex replaces them all. With no vertices min stays
// above max.
struct Extent {
    float minX = 1e9f, maxX = -1e9f;  // design units
    float minU = 1e9f, maxU = -1e9f;  // texture coordinates
    float minV = 1e9f, maxV = -1e9f;
};

Extent extentOf(const std::vector<Vertex>& vertices) {
    Extent e;
    for (const Vertex& v : vertices) {
        e.minX = std::min(e.minX, v.position.x);
        e.maxX = std::max(e.maxX, v.position.x);
        e.minU = std::min(e.minU, v.uv.x);
        e.maxU = std::max(e.maxU, v.uv.x);
        e.minV = std::min(e.minV, v.uv.y);
        e.maxV = std::max(e.maxV, v.uv.y);
    }
    return e;
}

class LoadingBarTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The atlas has to be loaded before addBar, which names its pictures by frame. If this
        // fails, the test body is not run.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas/small.plist"));
    }

    LoadingBar* addBar(const char* frame, LoadingBar::Direction direction) {
        LoadingBar* bar = LoadingBar::create(frame, 100, Widget::TextureResType::PLIST);
        // With this anchor the bar's left edge lies at x = 10, so a full bar 20 wide ends at 30.
        bar->setAnchorPoint(Vec2::kAnchorBottomLeft);
        bar->setPosition(Vec2(10, 5));
        bar->setDirection(direction);
        scene->addChild(bar);
        return bar;
    }
};

}  // namespace

TEST_F(LoadingBarTest, DrawsTheShareOfItsPictureThePercentCovers) {
    // plain.png: 20 x 10 at (2, 2) of a 64 x 32 texture.
    struct Case {
        float percent;
        LoadingBar::Direction direction;
        float shownPercent;
        float minX, maxX;  // where the bar is drawn
        float minU, maxU;  // the part of the picture drawn
    };
    using D = LoadingBar::Direction;
    // For 40 percent from the right, 8 of 20 units stay: x runs from 30 - 8 = 22 to 30, and in the
    // texture, where the picture ends at 2 + 20 = 22, from 14 to 22. A percent of 150 is held at
    // 100.
    const Case cases[] = {
        {20, D::LEFT, 20, 10, 14, 2 / 64.0f, 6 / 64.0f},
        {40, D::LEFT, 40, 10, 18, 2 / 64.0f, 10 / 64.0f},
        {100, D::LEFT, 100, 10, 30, 2 / 64.0f, 22 / 64.0f},
        {150, D::LEFT, 100, 10, 30, 2 / 64.0f, 22 / 64.0f},
        {40, D::RIGHT, 40, 22, 30, 14 / 64.0f, 22 / 64.0f},
        {60, D::RIGHT, 60, 18, 30, 10 / 64.0f, 22 / 64.0f},
    };
    // One bar serves all cases, so it also has to grow back and change sides correctly.
    LoadingBar* bar = addBar("plain.png", D::LEFT);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.percent << (c.direction == D::LEFT ? " left" : " right"));
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.shownPercent);
        advance(1.0f / 60);
        std::vector<Vertex> drawn = drawnVertices();
        ASSERT_EQ(drawn.size(), 4u);
        Extent e = extentOf(drawn);
        EXPECT_NEAR(e.minX, c.minX, 1e-4);
        EXPECT_NEAR(e.maxX, c.maxX, 1e-4);
        EXPECT_NEAR(e.minU, c.minU, 1e-6);
        EXPECT_NEAR(e.maxU, c.maxU, 1e-6);
        EXPECT_NEAR(e.minV, 2 / 32.0f, 1e-6);  // the full height
        EXPECT_NEAR(e.maxV, 12 / 32.0f, 1e-6);
    }
    bar->setPercent(-5);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
    advance(1.0f / 60);
    // An empty bar gives no quad at all, not one of zero width.
    EXPECT_TRUE(drawnVertices().empty());
}

TEST_F(LoadingBarTest, CutsRotatedAndTrimmedPicturesAlongTheirLength) {
    // turned.png: untrimmed 20 x 16; its 16 x 8 picture starts 3 units in and is stored
    // turned, so its length runs down the texture from y = 2.
    LoadingBar* bar = addBar("turned.png", LoadingBar::Direction::LEFT);
    EXPECT_EQ(bar->getContentSize(), Size(20, 16));
    // Half is measured on the untrimmed width: 10 of 20 units. The picture starts at 3, so 7 units
    // of it show, x from 13 to 20. Half of the trimmed 16 would wrongly end at 21.
    bar->setPercent(50);
    advance(1.0f / 60);
    Extent e = extentOf(drawnVertices());
    EXPECT_NEAR(e.minX, 10 + 3, 1e-4);
    EXPECT_NEAR(e.maxX, 10 + 10, 1e-4);
    // The same 7 units, taken down the texture: 2 to 9.
    EXPECT_NEAR(e.minV, 2 / 32.0f, 1e-6);
    EXPECT_NEAR(e.maxV, 9 / 32.0f, 1e-6);
    EXPECT_NEAR(e.minU, 24 / 64.0f, 1e-6);  // all of its 8 units across
    EXPECT_NEAR(e.maxU, 32 / 64.0f, 1e-6);
}
