#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "TestSupport.h"
#include "engine/render/BatchRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Sprites drawn into a null renderer that maps to a 960 x 540 output as a window's does,
// saving fill unless a case says otherwise. `opaque` is a 40 x 30 picture without
// transparency, `soft` one whose pixels are half transparent.
class FillSavingTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        renderer.setOutputPixels(960, 540);
        renderer.setSavingFill(true);
        opaque = Texture2D::createSolid(40, 30, 200, 100, 50);
        soft = Texture2D::createSolid(40, 30, 200, 100, 50, 128);
    }
    void TearDown() override {
        opaque.reset();
        soft.reset();
        SceneTest::TearDown();
    }

    RefPtr<Texture2D> opaque, soft;
};

}  // namespace

// Each case is one sprite; what reaches the backend: whether it is drawn, with which blend
// and filter.
TEST_F(FillSavingTest, EachQuadIsDrawnAsLittleAsItsPictureNeeds) {
    struct Case {
        const char* name;
        std::function<void(Sprite*)> setUp;
        bool soft = false;
        bool drawn = true;
        BlendMode blend = BlendMode::Opaque;
        TextureFilter filter = TextureFilter::Nearest;
    } cases[] = {
        {"1:1 at whole pixels", [](Sprite*) {}},
        {"mirrored 1:1", [](Sprite* s) { s->setFlippedX(true); }},
        {"between pixels", [](Sprite* s) { s->setPositionX(300.5f); }, false, true,
         BlendMode::Opaque, TextureFilter::Linear},
        {"scaled", [](Sprite* s) { s->setScale(1.5f); }, false, true, BlendMode::Opaque,
         TextureFilter::Linear},
        {"turned", [](Sprite* s) { s->setRotation(30); }, false, true, BlendMode::Opaque,
         TextureFilter::Linear},
        {"faded", [](Sprite* s) { s->setOpacity(128); }, false, true, BlendMode::Alpha},
        {"a picture with transparency", [](Sprite*) {}, true, true, BlendMode::Alpha},
        {"additive stays additive", [](Sprite* s) { s->setBlendMode(BlendMode::Additive); }, false,
         true, BlendMode::Additive},
        {"fully transparent", [](Sprite* s) { s->setOpacity(0); }, false, false},
        {"left of the screen", [](Sprite* s) { s->setPositionX(-20); }, false, false},
        {"above the screen", [](Sprite* s) { s->setPositionY(556); }, false, false},
        {"half off the screen", [](Sprite* s) { s->setPositionX(0); }},
        {"sampled nearest when asked, however it is drawn",
         [](Sprite* s) {
             s->setRotation(30);
             s->getTexture()->setAntiAliased(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        opaque->setAntiAliased(true);
        Sprite* sprite = Sprite::createWithTexture(c.soft ? soft.get() : opaque.get());
        sprite->setPosition(300, 200);  // a 40 x 30 picture: corners at whole pixels
        c.setUp(sprite);
        scene->addChild(sprite);
        Director::getInstance()->drawScene();
        ASSERT_EQ(renderer.getBatches().size(), c.drawn ? 1u : 0u);
        EXPECT_EQ(renderer.getSkippedQuadCount(), c.drawn ? 0u : 1u);
        if (c.drawn) {
            EXPECT_EQ(renderer.getBatches()[0].blend, c.blend);
            EXPECT_EQ(renderer.getBatches()[0].filter, c.filter);
        }
    }
}

TEST_F(FillSavingTest, WithoutSavingEverythingIsDrawnAsAsked) {
    renderer.setSavingFill(false);
    Sprite* hidden = Sprite::createWithTexture(opaque);
    hidden->setOpacity(0);
    scene->addChild(hidden);
    Sprite* away = Sprite::createWithTexture(opaque);
    away->setPosition(-100, -100);
    scene->addChild(away);
    Director::getInstance()->drawScene();
    ASSERT_EQ(renderer.getBatches().size(), 1u);
    EXPECT_EQ(renderer.getQuadCount(), 2u);
    EXPECT_EQ(renderer.getBatches()[0].blend, BlendMode::Alpha);
    EXPECT_EQ(renderer.getBatches()[0].filter, TextureFilter::Linear);
}

// Quads that differ only in what the saving chose for them still break the batch: a batch
// is one draw with one blend and one filter.
TEST_F(FillSavingTest, BlendAndFilterChoicesSplitBatches) {
    for (float rotation : {0.0f, 0.0f, 30.0f, 0.0f}) {
        Sprite* sprite = Sprite::createWithTexture(opaque);
        sprite->setPosition(300, 200);
        sprite->setRotation(rotation);
        scene->addChild(sprite);
    }
    Director::getInstance()->drawScene();
    EXPECT_EQ(renderer.getQuadCount(), 4u);
    EXPECT_EQ(renderer.getBatchCount(), 3u);
}

// Vertices reach a pixel backend in pixels, y down from the top, at the output's scale.
TEST_F(FillSavingTest, VerticesAreMappedToTheOutputsPixels) {
    renderer.setOutputPixels(1920, 1080, 2);
    Sprite* sprite = Sprite::createWithTexture(opaque);
    sprite->setPosition(300, 200);
    scene->addChild(sprite);
    Director::getInstance()->drawScene();
    std::vector<Vertex> v = drawnVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].position, Vec2(560, 1080 - 370));  // bottom-left (280, 185) in design
    EXPECT_EQ(v[3].position, Vec2(640, 1080 - 430));
    // Twice the pixels of the picture: not 1:1, so smooth.
    EXPECT_EQ(renderer.getBatches()[0].filter, TextureFilter::Linear);
}

TEST_F(FillSavingTest, FillCountsThePixelsEachQuadCoversOnScreen) {
    renderer.setMeasuringFill(true);
    // A full screen, a quarter screen, and a sprite half off the left edge.
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 960, 540));
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 128), 480, 270));
    Sprite* half = Sprite::createWithTexture(opaque);
    half->setPosition(0, 100);
    scene->addChild(half);
    Director::getInstance()->drawScene();
    EXPECT_NEAR(renderer.getFillPixels(), 960 * 540 * 1.25 + 20 * 30, 1e-3);
}

TEST(BatchRendererTest, ClippedAreaIsTheQuadsAreaInsideTheOutput) {
    auto quad = [](Vec2 bl, Vec2 br, Vec2 tl, Vec2 tr) {
        return std::array<Vertex, 4>{
            Vertex{bl, Color4B::kWhite, {}}, Vertex{br, Color4B::kWhite, {}},
            Vertex{tl, Color4B::kWhite, {}}, Vertex{tr, Color4B::kWhite, {}}};
    };
    struct Case {
        const char* name;
        std::array<Vertex, 4> quad;
        double area;
    } cases[] = {
        {"inside", quad({10, 20}, {50, 20}, {10, 0}, {50, 0}), 40 * 20},
        {"the whole output", quad({0, 100}, {200, 100}, {0, 0}, {200, 0}), 200 * 100},
        {"larger than the output", quad({-50, 150}, {250, 150}, {-50, -50}, {250, -50}), 200 * 100},
        {"half out on the right", quad({180, 60}, {220, 60}, {180, 40}, {220, 40}), 20 * 20},
        {"outside", quad({300, 60}, {340, 60}, {300, 40}, {340, 40}), 0},
        // A square of side 20 turned 45 degrees around (100, 50): all inside.
        {"turned",
         quad({100, 50 + 14.1421356f}, {100 + 14.1421356f, 50}, {100 - 14.1421356f, 50},
              {100, 50 - 14.1421356f}),
         400},
        // The same around (0, 50): half of it is left of the output.
        {"turned, half out",
         quad({0, 50 + 14.1421356f}, {14.1421356f, 50}, {-14.1421356f, 50}, {0, 50 - 14.1421356f}),
         200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(BatchRenderer::clippedArea(c.quad.data(), 200, 100), c.area, 1e-2);
    }
}
