#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "TempDir.h"
#include "TestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using engine::test::countLines;

namespace {

// A drawing backend (the software one) and pictures in a fresh assets folder: "tile.png",
// 64 x 32, red on its left half and green on its right. Drawn 1:1 at the middle of a blue
// screen.
class TextureMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setAssetsRoot(dir.path().string());
        writeTile("tile.png");
        renderer.reset(OffscreenRenderer::create(960, 540));
        ASSERT_TRUE(renderer);
        Director* director = Director::getInstance();
        director->setRenderer(renderer.get());
        scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
        director->runWithScene(scene);
    }
    void TearDown() override {
        Director::getInstance()->setRenderer(nullptr);
        Director::destroyInstance();
        TextureCache::destroyInstance();
        AutoreleasePool::getInstance()->clear();
        renderer.reset();
        FileUtils::destroyInstance();
    }
    void writeTile(const std::string& name) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                pixels.insert(pixels.end(), {static_cast<uint8_t>(x < 32 ? 255 : 0),
                                             static_cast<uint8_t>(x < 32 ? 0 : 255), 0, 255});
            }
        }
        Image image;
        image.assign(64, 32, pixels);
        ASSERT_TRUE(image.savePng(dir / name));
    }
    Sprite* show(Texture2D* texture) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(480, 270);
        scene->addChild(sprite);
        return sprite;
    }
    // The two halves of the tile as drawn, and the screen beside it.
    void expectTileShown(const char* when) {
        SCOPED_TRACE(when);
        Director::getInstance()->drawScene();
        EXPECT_EQ(renderer->pixelAt(470, 270), Color4B(255, 0, 0, 255));
        EXPECT_EQ(renderer->pixelAt(490, 270), Color4B(0, 255, 0, 255));
        EXPECT_EQ(renderer->pixelAt(400, 270), Color4B(0, 0, 255, 255));
    }

    TempDir dir;
    std::unique_ptr<OffscreenRenderer> renderer;
    Scene* scene = nullptr;
};

}  // namespace

// A picture read from a file is uploaded as soon as it is ready and lets go of its pixels in
// memory; when the device loses its textures, the pixels are read from the file again.
TEST_F(TextureMemoryTest, AFilePictureKeepsNoCopyOnceUploadedAndReadsItAgainAfterALoss) {
    Texture2D* tile = TextureCache::getInstance()->addImage("tile.png");
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->hasSourceFile());
    EXPECT_FALSE(tile->hasPixels());
    EXPECT_EQ(renderer->getUploadCount(), 1u);
    show(tile);
    expectTileShown("first frame");

    renderer->discardUploads();  // what a lost device or reset render targets lead to
    EXPECT_EQ(renderer->getUploadCount(), 0u);
    expectTileShown("after the loss");
    EXPECT_FALSE(tile->hasPixels());
    // An upload that needs converting goes through a band of rows, not a whole copy.
    EXPECT_LE(renderer->getConvertBufferBytes(), 256u * 1024);
}

// A picture uploaded ahead (a loading scene's atlas) that is still not drawn after a while
// leaves the backend too; it is read again from its file when it is first drawn, and a
// picture that has been drawn stays.
TEST_F(TextureMemoryTest, APictureNeverDrawnIsLetGoAndReadAgainWhenDrawn) {
    renderer->setUnusedUploadFrames(30);
    Texture2D* tile = TextureCache::getInstance()->addImage("tile.png");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(renderer->getUploadCount(), 1u);
    for (int frame = 0; frame < 60; ++frame) {
        Director::getInstance()->drawScene();
    }
    EXPECT_EQ(renderer->getUploadCount(), 0u);
    show(tile);
    expectTileShown("drawn at last");
    for (int frame = 0; frame < 120; ++frame) {
        Director::getInstance()->drawScene();
    }
    EXPECT_EQ(renderer->getUploadCount(), 1u);
    expectTileShown("still there");
}

// When the file has gone by the time it must be read again, the picture is left out, once
// said: nothing crashes, the rest of the screen is drawn.
TEST_F(TextureMemoryTest, APictureWhoseFileHasGoneIsLeftOutOnceSaid) {
    Texture2D* tile = TextureCache::getInstance()->addImage("tile.png");
    ASSERT_NE(tile, nullptr);
    show(tile);
    expectTileShown("before");
    std::filesystem::remove(dir / "tile.png");
    renderer->discardUploads();
    startLogCapture();
    for (int frame = 0; frame < 3; ++frame) {
        Director::getInstance()->drawScene();
        EXPECT_EQ(renderer->pixelAt(470, 270), Color4B(0, 0, 255, 255));
    }
    std::string logged = stopLogCapture();
    EXPECT_EQ(countLines(logged), 1) << logged;
    EXPECT_NE(logged.find("tile.png"), std::string::npos) << logged;
}

// The run's decoded pictures (what a memory budget allows for) count each file once,
// however often it is read again.
TEST_F(TextureMemoryTest, EachDecodedFileCountsOnce) {
    writeTile("other.png");
    TextureCache* cache = TextureCache::getInstance();
    ASSERT_NE(cache->addImage("tile.png"), nullptr);
    ASSERT_NE(cache->addImage("other.png"), nullptr);
    AutoreleasePool::getInstance()->clear();
    cache->removeUnusedTextures();  // both go: nothing draws them
    ASSERT_NE(cache->addImage("tile.png"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getDecodedCount(), 2u);
    EXPECT_EQ(cache->getDecodedBytes(), 2u * 64 * 32 * 4);
}

// Pictures made in memory cannot be read again: they keep their pixels; so does a file
// picture whose pixels were changed in memory.
TEST_F(TextureMemoryTest, PicturesMadeInMemoryKeepTheirPixels) {
    RefPtr<Texture2D> solid = Texture2D::createSolid(64, 32, 255, 255, 0);
    show(solid);
    Director::getInstance()->drawScene();
    EXPECT_TRUE(solid->hasPixels());
    EXPECT_FALSE(solid->releasePixels());

    Texture2D* tile = TextureCache::getInstance()->addImage("tile.png");
    std::vector<uint8_t> white(64 * 32 * 4, 255);
    ASSERT_TRUE(tile->updatePixels(white.data(), 64, 32));
    EXPECT_FALSE(tile->hasSourceFile());
    scene->removeAllChildren();
    show(tile);
    Director::getInstance()->drawScene();
    EXPECT_TRUE(tile->hasPixels());
    EXPECT_EQ(renderer->pixelAt(470, 270), Color4B(255, 255, 255, 255));
}
