/*
 * Draws a small scene through the Director into an OffscreenRenderer and reads pixels back, to
 * check placement, blending, screenshots and texture uploads. Each test begins with the fixture's
 * drawScene(), which builds the renderer and scene and draws one frame; later frames come from
 * Director::drawScene(). The fixture owns the renderer while the Director singleton gets only a
 * pointer to it, so the two have to be torn down in order. Expected places are in design units,
 * which at() turns into surface pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A blue sea with a 40x40 red sprite centred at design (100, 100) and a half-transparent
// green one at (300, 200); drawn into surfaces of several sizes.
class OffscreenRendererTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The other order would leave the Director holding a pointer to a freed renderer while it
        // shuts down.
        Director::destroyInstance();
        renderer.reset();
    }
    void drawScene(int width, int height) {
        renderer.reset(OffscreenRenderer::create(width, height));
        ASSERT_TRUE(renderer);
        Director* director = Director::getInstance();
        director->setFrameSize(width, height);
        director->setRenderer(renderer.get());
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
        Sprite* red = Sprite::createWithTexture(Texture2D::createSolid(40, 40, 255, 0, 0));
        red->setPosition(100, 100);
        scene->addChild(red);
        Sprite* green = Sprite::createWithTexture(Texture2D::createSolid(40, 40, 0, 255, 0));
        green->setPosition(300, 200);
        green->setOpacity(128);
        scene->addChild(green);
        director->runWithScene(scene);
        director->drawScene();
    }
    // The pixel under a design point.
    Color4B at(float x, float y) const {
        // The scale comes from the width alone, and y is flipped because design y grows upwards
        // from the bottom edge while pixel rows count down. On 1920x1080 the scale is 2, so (100,
        // 100) is pixel (200, 880); on 960x960 it is 1, giving (100, 860).
        float s = renderer->getWidth() / 960.0f;
        return renderer->pixelAt(static_cast<int>(x * s),
                                 static_cast<int>(renderer->getHeight() - y * s));
    }

    std::unique_ptr<OffscreenRenderer> renderer;
};

// Allows each channel to be 2 off for rounding in blending; alpha is not compared.
void expectColour(Color4B got, int r, int g, int b, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(got.r, r, 2);
    EXPECT_NEAR(got.g, g, 2);
    EXPECT_NEAR(got.b, b, 2);
}

}  // namespace

TEST_F(OffscreenRendererTest, ARedSpriteIsRedWhereItStandsAtEverySurfaceSize) {
    // Three sizes share one shape, one is taller and one is much wider. At 1000x300 the scale is
    // about 1.04, so only 288 design units of height are visible, still enough for the points up
    // to y = 200.
    struct Case {
        int width, height;
    } cases[] = {{960, 540}, {1920, 1080}, {480, 270}, {960, 960}, {1000, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        drawScene(c.width, c.height);
        expectColour(at(100, 100), 255, 0, 0, "centre of the red sprite");
        // The sprite spans 80 to 120 on both axes, so 82 is just inside and 125 just outside. At
        // 480 wide these become pixels 41 and 62, against edges at 40 and 60.
        expectColour(at(82, 82), 255, 0, 0, "inside its bottom-left corner");
        expectColour(at(125, 100), 0, 0, 255, "just right of it");
        expectColour(at(100, 125), 0, 0, 255, "just above it");
        // Opacity 128 of 255 gives 255 * 128 / 255 = 128 green and leaves 255 - 128 = 127 of the
        // blue.
        expectColour(at(300, 200), 0, 128, 127, "half-transparent green over blue");
        // The next round replaces the renderer, so this Director must not outlive the round.
        Director::destroyInstance();
    }
}

TEST_F(OffscreenRendererTest, AScreenshotHoldsWhatWasDrawn) {
    TempDir dir;
    drawScene(960, 540);
    renderer->requestScreenshot(dir / "shot.png");
    // The request is served by a drawn frame, so the result is read only after this call.
    Director::getInstance()->drawScene();
    EXPECT_EQ(renderer->takeScreenshotResult(), std::optional<bool>(true));
    Image shot;
    ASSERT_TRUE(shot.loadFile(dir / "shot.png"));
    EXPECT_EQ(shot.getWidth(), 960);
    EXPECT_EQ(shot.getHeight(), 540);
    // Image rows count from the top, so design y = 100 is row 440. The surface is 960 wide, so no
    // scaling is needed.
    Color4B red = shot.pixelAt(100, 540 - 100);
    EXPECT_EQ(red, Color4B(255, 0, 0, 255));
    Color4B sea = shot.pixelAt(600, 100);
    EXPECT_EQ(sea, Color4B(0, 0, 255, 255));
}

TEST_F(OffscreenRendererTest, AScreenshotThatCannotBeWrittenSaysSo) {
    TempDir dir;
    drawScene(960, 540);
    startLogCapture();
    renderer->requestScreenshot(dir / "no-such-folder/shot.png");
    Director::getInstance()->drawScene();
    std::string logged = stopLogCapture();
    // False is a finished but failed attempt, distinct from an empty optional.
    EXPECT_EQ(renderer->takeScreenshotResult(), std::optional<bool>(false));
    EXPECT_NE(logged.find(dir / "no-such-folder/shot.png"), std::string::npos) << logged;
}

TEST_F(OffscreenRendererTest, AdditiveBlendingAddsLight) {
    drawScene(960, 540);
    Sprite* glow = Sprite::createWithTexture(Texture2D::createSolid(20, 20, 255, 0, 0));
    glow->setBlendMode(BlendMode::Additive);
    glow->setPosition(600, 300);
    Director::getInstance()->getRunningScene()->addChild(glow);
    Director::getInstance()->drawScene();
    // Ordinary blending of this opaque sprite would hide the sea and give (255, 0, 0).
    expectColour(at(600, 300), 255, 0, 255, "red added to blue");
}

TEST_F(OffscreenRendererTest, ChangedPixelsAreUploadedAgainAndGoneTexturesLetGo) {
    drawScene(960, 540);
    // This reference keeps the texture reachable for updatePixels() and alive until the reset
    // below.
    RefPtr<Texture2D> texture = Texture2D::createSolid(20, 20, 255, 255, 0);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(600, 300);
    Scene* scene = Director::getInstance()->getRunningScene();
    scene->addChild(sprite);
    Director::getInstance()->drawScene();
    expectColour(at(600, 300), 255, 255, 0, "first upload");
    size_t uploads = renderer->getUploadCount();

    std::vector<uint8_t> white(20 * 20 * 4, 255);
    ASSERT_TRUE(texture->updatePixels(white.data(), 20, 20));
    Director::getInstance()->drawScene();
    expectColour(at(600, 300), 255, 255, 255, "after the change");
    // The count follows textures held, not transfers made: new pixels of the same size reuse the
    // existing entry.
    EXPECT_EQ(renderer->getUploadCount(), uploads);

    sprite->removeFromParent();
    texture.reset();
    // The scene, the local reference and the pool can each keep the texture alive, so all three
    // let go before the count is read. No frame is drawn in between: the entry goes with the
    // texture itself.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(renderer->getUploadCount(), uploads - 1);
}
