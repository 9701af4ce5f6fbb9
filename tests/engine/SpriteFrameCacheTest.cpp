/*
 * Checks how the sprite frame cache fills itself from atlas files, answers lookups by name and
 * drops frames again. The tests share one small atlas of two frames, one of them stored rotated,
 * and reach the cache through its singleton. Failures are judged by return values, by the frame
 * count and by the captured log, where both the number of lines and the names in them matter.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;
using engine::test::countLines;

namespace {

class SpriteFrameCacheTest : public test::DataTest {
protected:
    void TearDown() override {
        // The cache is a singleton, so it is destroyed after each test; the exact frame counts
        // below rely on starting from an empty one.
        SpriteFrameCache::destroyInstance();
        AutoreleasePool::getInstance()->clear();
        TextureCache::destroyInstance();
        DataTest::TearDown();
    }
    // Fetched at each call and not stored, since TearDown destroys the instance.
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
};

}  // namespace

TEST_F(SpriteFrameCacheTest, AddsTheFramesOfAnAtlasWithItsOwnTexture) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/small.plist"));
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("atlas/small.plist"));
    EXPECT_EQ(cache()->getSpriteFrameCount(), 2u);

    SpriteFrame* plain = cache()->getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->getTexture(), nullptr);
    EXPECT_EQ(plain->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(plain->getRect(), Rect(2, 2, 20, 10));
    EXPECT_FALSE(plain->isRotated());

    SpriteFrame* turned = cache()->getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->getTexture(), plain->getTexture());
    // The rect keeps the unrotated size, 16 x 8, although the frame takes up 8 x 16 pixels of the
    // texture, x 24..32 and y 2..18.
    EXPECT_EQ(turned->getRect(), Rect(24, 2, 16, 8));
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOffset(), Vec2(1, -2));
    EXPECT_EQ(turned->getOriginalSize(), Size(20, 16));

    // A sprite of the rotated frame shows it upright at its untrimmed size; the texture
    // corners come from the 8 x 16 area the frame occupies in the texture.
    Sprite* sprite = Sprite::createWithSpriteFrame(turned);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 16));
    Vertex quad[4];
    ASSERT_TRUE(sprite->computeQuad(AffineTransform::identity(), quad));
    // The picture lies turned clockwise in the texture, so the sprite's bottom-left corner reads
    // the area's top-left (24, 2) and its top-right corner reads the bottom-right (32, 18). Each
    // is divided by the 64 x 32 texture size.
    EXPECT_TRUE(quad[0].uv.fuzzyEquals(Vec2(24.0f / 64, 2.0f / 32), 1e-6f));
    EXPECT_TRUE(quad[3].uv.fuzzyEquals(Vec2(32.0f / 64, 18.0f / 32), 1e-6f));
}

TEST_F(SpriteFrameCacheTest, UsesAGivenTexture) {
    Texture2D* texture = Texture2D::createSolid(64, 32, 9, 9, 9);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/small.plist", texture));
    EXPECT_EQ(cache()->getSpriteFrameByName("plain.png")->getTexture(), texture);
    // A texture too small for the frames: those that do not fit are left out and named.
    cache()->removeSpriteFrames();
    startLogCapture();
    // In 30 x 30 pixels plain.png fits, ending at (22, 12), but turned.png reaches x 32. The call
    // still returns true because a frame left out is not a failed load.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/small.plist",
                                                 Texture2D::createSolid(30, 30, 0, 0, 0)));
    std::string logged = stopLogCapture();
    EXPECT_EQ(countLines(logged), 1) << logged;
    EXPECT_NE(logged.find("turned.png"), std::string::npos);
    EXPECT_NE(cache()->findSpriteFrame("plain.png"), nullptr);
    EXPECT_EQ(cache()->findSpriteFrame("turned.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AMissingFrameIsLoggedOnceByName) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/small.plist"));
    startLogCapture();
    // The second lookup of the same name must still return null but add no line, so a name asked
    // for every frame cannot flood the log.
    EXPECT_EQ(cache()->getSpriteFrameByName("ghost.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("ghost.png"), nullptr);
    EXPECT_EQ(cache()->findSpriteFrame("other.png"), nullptr);  // no line
    std::string logged = stopLogCapture();
    EXPECT_EQ(countLines(logged), 1) << logged;
    EXPECT_NE(logged.find("ghost.png"), std::string::npos);

    // A sprite made from the missing frame draws nothing.
    Sprite* sprite = Sprite::createWithSpriteFrame(nullptr);
    ASSERT_NE(sprite, nullptr);
    Vertex quad[4];
    EXPECT_FALSE(sprite->computeQuad(AffineTransform::identity(), quad));
}

TEST_F(SpriteFrameCacheTest, BrokenAtlasesGiveOneLineAndNoFrames) {
    const char* files[] = {"atlas/broken.plist", "atlas/notexture.plist", "atlas/absent.plist"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        startLogCapture();
        EXPECT_FALSE(cache()->addSpriteFramesWithFile(file));
        std::string logged = stopLogCapture();
        // The count is a range because the number of lines depends on how far the load got before
        // it failed.
        EXPECT_GE(countLines(logged), 1);
        // The texture cache names the missing picture too; every line names one of the two.
        EXPECT_LE(countLines(logged), 2) << logged;
        EXPECT_NE(logged.find(file), std::string::npos) << logged;
        EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
    }
}

TEST_F(SpriteFrameCacheTest, RemovesUnusedFramesAndReloadsWhatWasDropped) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/small.plist"));
    // References still waiting in the autorelease pool would make both frames look used. Once it
    // is empty, only the frame held by kept has an owner besides the cache.
    AutoreleasePool::getInstance()->clear();
    RefPtr<SpriteFrame> kept = cache()->getSpriteFrameByName("plain.png");
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->getSpriteFrameCount(), 1u);
    EXPECT_EQ(cache()->findSpriteFrame("plain.png"), kept.get());
    // Losing one frame is enough for the atlas to count as not loaded, which is what lets the next
    // call read it again.
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("atlas/small.plist"));
    // Adding the atlas again brings back the dropped frame and keeps the one in use.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/small.plist"));
    EXPECT_EQ(cache()->getSpriteFrameCount(), 2u);
    // The same object must come back, not an equal copy, so that holders of the frame and the
    // cache go on sharing it.
    EXPECT_EQ(cache()->findSpriteFrame("plain.png"), kept.get());

    // Unlike removeUnusedSpriteFrames, this drops frames in use too; the one in kept lives on
    // through its RefPtr.
    cache()->removeSpriteFramesFromFile("atlas/small.plist");
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
}
