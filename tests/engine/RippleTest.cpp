#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/Ripple3D.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using engine::test::countLines;

namespace {

constexpr Vec2 kCentre{480, 220};
constexpr float kRadius = 300;

class RippleTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        background = Sprite::createWithTexture(Texture2D::createSolid(960, 540, 20, 60, 120));
        background->setPosition(Vec2(480, 270));
        scene->addChild(background);
        grid = NodeGrid::create();
        grid->setTarget(background);
        scene->addChild(grid);
    }

    void startRipple() {
        Ripple3D* ripple = Ripple3D::create(30, Size(16, 12), kCentre, kRadius, 10, 50);
        ASSERT_NE(ripple, nullptr);
        grid->runAction(RepeatForever::create(ripple));
    }

    // The largest shift of a vertex whose place is within `near` of the centre, and of one
    // whose place is at or past the radius.
    void measure(float near, float& nearShift, float& outsideShift) {
        nearShift = outsideShift = 0;
        for (int y = 0; y <= 12; ++y) {
            for (int x = 0; x <= 16; ++x) {
                Vec2 original = grid->getOriginalVertex(x, y);
                float shift = grid->getVertex(x, y).distance(original);
                float r = original.distance(kCentre);
                if (r < near) {
                    nearShift = std::max(nearShift, shift);
                } else if (r >= kRadius) {
                    outsideShift = std::max(outsideShift, shift);
                }
            }
        }
    }

    Sprite* background = nullptr;
    NodeGrid* grid = nullptr;
};

}  // namespace

TEST_F(RippleTest, DisplacesVerticesNearItsCentreAndNoneOutsideItsRadius) {
    startRipple();
    advance(1.0f / 60);  // the repeat starts its first round in the first frame
    EXPECT_EQ(grid->getGridColumns(), 16);
    EXPECT_EQ(grid->getGridRows(), 12);
    // The grid covers the target's picture: 60 x 45 units a tile.
    EXPECT_EQ(grid->getOriginalVertex(0, 0), Vec2(0, 0));
    EXPECT_EQ(grid->getOriginalVertex(16, 12), Vec2(960, 540));
    EXPECT_EQ(grid->getOriginalVertex(1, 1), Vec2(60, 45));

    for (float seconds : {0.5f, 1.3f, 7.9f}) {
        SCOPED_TRACE(seconds);
        advance(seconds);
        float nearShift = 0, outsideShift = 0;
        measure(kRadius / 2, nearShift, outsideShift);
        EXPECT_GT(nearShift, 0.5f);
        EXPECT_EQ(outsideShift, 0);
    }
    // A vertex moves along the line from the middle of the screen, as a surface rising
    // towards a camera over that middle looks.
    Vec2 middle(480, 270);
    Vec2 original = grid->getOriginalVertex(7, 4);  // (420, 180), inside the radius
    Vec2 shift = grid->getVertex(7, 4) - original;
    EXPECT_NEAR(shift.cross(original - middle), 0, 1e-2);
}

TEST_F(RippleTest, KeepsRipplingWhenRepeatedForever) {
    startRipple();
    Director::getInstance()->setDrawingEnabled(false);  // only the vertices matter here
    advance(29.5f);
    Vec2 before = grid->getVertex(8, 5);
    advance(1);  // into the second round
    Vec2 after = grid->getVertex(8, 5);
    EXPECT_NE(before, after);
    EXPECT_EQ(grid->getNumberOfRunningActions(), 1u);
    // The waves come round whole, so the second round starts where the first ended.
    Ripple3D* probe = Ripple3D::create(30, Size(16, 12), kCentre, kRadius, 10, 50);
    EXPECT_NEAR(probe->heightAt(120, 0), probe->heightAt(120, 1), 1e-3);
    EXPECT_EQ(probe->heightAt(kRadius, 0.3f), 0);
}

TEST_F(RippleTest, DrawsTheTargetThroughTheGridWithItsOwnOpacity) {
    startRipple();
    grid->setOpacity(127);
    advance(0.5f);
    const auto& batches = renderer.getBatches();
    ASSERT_FALSE(batches.empty());
    // The plain background, then its 192 tiles on the same texture, in one batch.
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].vertices.size(), (1 + 16 * 12) * 4u);
    const Vertex* tiles = batches[0].vertices.data() + 4;
    EXPECT_EQ(tiles[0].color.a, 127);
    EXPECT_EQ(tiles[0].color.r, 255);
    // Tile (x, y) has the grid's vertices as its corners.
    const Vertex* tile = tiles + 4 * (4 * 16 + 7);
    EXPECT_TRUE(tile[0].position.fuzzyEquals(grid->getVertex(7, 4), 1e-3f));
    EXPECT_TRUE(tile[3].position.fuzzyEquals(grid->getVertex(8, 5), 1e-3f));
    // Texture coordinates are those of the undisplaced place.
    EXPECT_NEAR(tile[0].uv.x, 7 / 16.0f, 1e-5);
    EXPECT_NEAR(tile[0].uv.y, 1 - 4 / 12.0f, 1e-5);

    // A hidden target is not drawn through the grid either.
    background->setVisible(false);
    advance(1.0f / 60);
    EXPECT_TRUE(renderer.getBatches().empty());
}

TEST_F(RippleTest, TheGridFollowsItsTarget) {
    background->setPosition(Vec2(500, 270));
    EXPECT_EQ(grid->getOriginalVertex(0, 0), Vec2(0, 0));  // no grid yet
    grid->setGridSize(16, 12);
    EXPECT_EQ(grid->getOriginalVertex(0, 0), Vec2(20, 0));
    grid->setVertex(2, 3, Vec2(150, 140));
    background->setPosition(Vec2(480, 270));
    EXPECT_EQ(grid->getVertex(2, 3), Vec2(130, 140));  // the shift stays with the target
    grid->resetGrid();
    EXPECT_EQ(grid->getVertex(2, 3), grid->getOriginalVertex(2, 3));
}

TEST_F(RippleTest, OnAnythingButAGridNodeItDoesNothing) {
    startLogCapture();
    background->runAction(Ripple3D::create(1, Size(4, 4), kCentre, kRadius, 2, 10));
    advance(0.5f);
    std::string logged = stopLogCapture();
    EXPECT_LE(countLines(logged), 1) << logged;  // once for the whole run
    EXPECT_EQ(background->getPosition(), Vec2(480, 270));
    EXPECT_EQ(Ripple3D::create(1, Size(0, 4), kCentre, kRadius, 2, 10), nullptr);
}
