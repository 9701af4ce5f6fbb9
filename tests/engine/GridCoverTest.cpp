#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "TestSupport.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/BatchRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/Ripple3D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// An opaque 960 x 540 picture whose every pixel differs from its neighbours (a gradient in
// each channel), so that a part copied out of place or left out would show.
Texture2D* gradientBackground(uint8_t alpha = 255) {
    std::vector<uint8_t> pixels(960 * 540 * 4);
    for (int y = 0; y < 540; ++y) {
        for (int x = 0; x < 960; ++x) {
            uint8_t* p = &pixels[(y * 960 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / 959);
            p[1] = static_cast<uint8_t>((x + y) * 255 / 1498);
            p[2] = static_cast<uint8_t>(y * 255 / 539);
            p[3] = alpha;
        }
    }
    return Texture2D::createWithPixels(pixels.data(), 960, 540);
}

// The game's water: a picture filling the screen and, as its later sibling, a grid node
// that draws it rippling (the game's grid: 16 x 12 tiles, radius 650, amplitude 50).
struct Sea {
    Sprite* background = nullptr;
    NodeGrid* grid = nullptr;

    explicit Sea(Scene* scene, Texture2D* picture) {
        background = Sprite::createWithTexture(picture);
        background->setAnchorPoint(Vec2(0.5f, 0));
        background->setPosition(480, 0);
        scene->addChild(background);
        grid = NodeGrid::create();
        grid->setTarget(background);
        grid->setAnchorPoint(Vec2::kAnchorMiddle);
        scene->addChild(grid);
        grid->runAction(
            RepeatForever::create(Ripple3D::create(30, Size(16, 12), Vec2(480, 220), 650, 10, 50)));
    }
};

class GridCoverTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        renderer.setOutputPixels(960, 540);
        renderer.setSavingFill(true);
    }
    // The picture's own quads of the last frame (those before the grid's 192 tiles).
    size_t targetQuads() const { return renderer.getQuadCount() - 16 * 12; }
    double targetArea() const {
        const auto& first = renderer.getBatches().at(0);
        double area = 0;
        for (size_t q = 0; q < targetQuads(); ++q) {
            area += BatchRenderer::clippedArea(first.vertices.data() + q * 4, 960, 540);
        }
        return area;
    }
};

}  // namespace

// Under an opaque grid only the edges the bent copy leaves open are drawn: a few thin
// strips, not the whole picture.
TEST_F(GridCoverTest, AnOpaqueGridLeavesOnlyTheOpenEdgesOfItsTarget) {
    Sea sea(scene, gradientBackground());
    for (float seconds : {0.5f, 3.2f, 11.7f}) {
        SCOPED_TRACE(seconds);
        advance(seconds);
        Rect covered;
        ASSERT_TRUE(sea.grid->coveredPartOfTarget(covered));
        EXPECT_GT(covered.size.width * covered.size.height, 0.85f * 960 * 540);
        EXPECT_LE(targetQuads(), 4u);
        EXPECT_LT(targetArea(), 0.15 * 960 * 540);
    }
}

// Wherever the grid does not certainly paint over it with opaque tiles later in the frame,
// the picture is drawn whole.
TEST_F(GridCoverTest, ThePictureIsDrawnWholeWhereTheGridMayNotHideIt) {
    struct Case {
        const char* name;
        std::function<void(Sea&)> setUp;
        bool soft = false;
    } cases[] = {
        {"a translucent grid (the cross-fade)", [](Sea& s) { s.grid->setOpacity(204); }},
        {"a faded picture", [](Sea& s) { s.background->setOpacity(178); }},
        {"a picture with transparency", [](Sea&) {}, true},
        {"a hidden grid", [](Sea& s) { s.grid->setVisible(false); }},
        {"a grid drawn before its target", [](Sea& s) { s.grid->setLocalZOrder(-1); }},
        {"an additive picture", [](Sea& s) { s.background->setBlendMode(BlendMode::Additive); }},
        {"a renderer that saves nothing", [this](Sea&) { renderer.setSavingFill(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        renderer.setSavingFill(true);
        Sea sea(scene, gradientBackground(c.soft ? 250 : 255));
        c.setUp(sea);
        advance(1.5f);
        bool whole = false;
        for (const auto& batch : renderer.getBatches()) {
            for (size_t q = 0; q < batch.vertices.size(); q += 4) {
                whole = whole ||
                        BatchRenderer::clippedArea(&batch.vertices[q], 960, 540) > 960.0 * 540 - 1;
            }
        }
        EXPECT_TRUE(whole);
    }
}

// The same frame drawn saving fill and drawn whole is the same picture. The software
// renderer rounds a blend at full opacity a level away from a plain copy, and samples a
// narrow strip up to a texel away from the whole picture (a level or two of the gradient);
// anything left out or copied out of place would differ by far more. The window's GL
// renderer gives the same pixels exactly (the end-to-end test fill_window checks it).
TEST(GridCoverPictureTest, SavingFillUnderTheGridLeavesThePictureAsItWas) {
    std::unique_ptr<OffscreenRenderer> renderer(OffscreenRenderer::create(960, 540));
    ASSERT_TRUE(renderer);
    Director* director = Director::getInstance();
    director->setRenderer(renderer.get());
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Sea sea(scene, gradientBackground());
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        for (int i = 0; i < 37; ++i) {
            director->step(1.0f / 60);
        }
        Rect covered;
        ASSERT_TRUE(sea.grid->coveredPartOfTarget(covered));
        Image saved, whole;
        renderer->setSavingFill(true);
        director->drawScene();
        ASSERT_TRUE(renderer->capture(saved));
        renderer->setSavingFill(false);
        director->drawScene();
        ASSERT_TRUE(renderer->capture(whole));
        int insideMost = 0, most = 0;
        for (int y = 0; y < 540; ++y) {
            for (int x = 0; x < 960; ++x) {
                Color4B a = saved.pixelAt(x, y), b = whole.pixelAt(x, y);
                int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                most = std::max(most, d);
                if (covered.containsPoint(Vec2(x + 0.5f, 539.5f - y))) {
                    insideMost = std::max(insideMost, d);
                }
            }
        }
        EXPECT_LE(insideMost, 1);
        EXPECT_LE(most, 2);
    }
    director->setRenderer(nullptr);
    Director::destroyInstance();
}
