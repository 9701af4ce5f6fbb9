/*
 * Checks the cache that turns picture files into shared textures, loaded at once or in the
 * background. The fixture writes small pictures to a temporary assets folder and runs each test
 * twice, with a loader thread and with decoding on the main thread. Background requests are made,
 * the loader is waited for, and one step of the headless application then delivers the
 * completions. A last group, without the loader thread, watches the decoding frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/platform/HeadlessApplication.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Pictures written into a fresh assets folder: "red.png" 4x2, "big.png" 512x512, and a
// "broken.png" that is no picture at all. Every case runs with the loader thread and with
// the main thread decoding (the web, which has no threads).
class TextureCacheTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The switches are static and outlive a test, so TearDown puts them back for whatever test
        // runs next.
        TextureCache::setLoaderThreadEnabled(GetParam());
        FileUtils::getInstance()->setAssetsRoot(dir.path().string());
        writePicture("red.png", 4, 2, 255, 0, 0);
        writePicture("big.png", 512, 512, 0, 0, 255);
        writeFile(dir.path() / "broken.png", "not a picture");
    }
    void TearDown() override {
        // The cache goes first, while the Director and the file lookup still exist.
        TextureCache::destroyInstance();
        Director::destroyInstance();
        FileUtils::destroyInstance();
        TextureCache::setLoaderThreadEnabled(kPlatformHasThreads);
        TextureCache::setLoadsCompleteNextFrame(true);  // as the headless application keeps it
    }
    void writePicture(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < w * h; ++i) {
            // Four bytes a pixel, red, green, blue and an opaque alpha, as the reading of
            // getPixels()[0] in the first test expects.
            pixels.insert(pixels.end(), {r, g, b, 255});
        }
        Image image;
        image.assign(w, h, pixels);
        ASSERT_TRUE(image.savePng(dir / name));
    }
    // Waits for the loader, then runs one frame, in which completions arrive.
    void finishLoads() {
        // Waiting alone delivers nothing: completions are handed out by the frame that follows. A
        // fatal failure here returns only from this helper, not from the test.
        ASSERT_TRUE(TextureCache::getInstance()->waitForLoader(10));
        app.step();
    }

    TempDir dir;
    HeadlessApplication app;
};

}  // namespace

// Runs each TEST_P with false and true; the generated names end in MainThread or LoaderThread, so
// a failure shows which way of decoding broke.
INSTANTIATE_TEST_SUITE_P(Decoding, TextureCacheTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "LoaderThread" : "MainThread";
                         });

TEST_P(TextureCacheTest, LoadsOnceAndLooksUpByNameOrPath) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* red = cache->addImage("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getPixelsWide(), 4);
    EXPECT_EQ(red->getPixelsHigh(), 2);
    EXPECT_EQ(red->getPixels()[0], 255);
    EXPECT_EQ(cache->addImage("red.png"), red);
    EXPECT_EQ(cache->getTextureForKey("red.png"), red);
    // The full path and the bare name must lead to the same entry, which is why the count stays at
    // 1.
    EXPECT_EQ(cache->getTextureForKey(dir / "red.png"), red);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_P(TextureCacheTest, MissingAndBrokenFilesAreLoggedOnceAndDrawNothing) {
    TextureCache* cache = TextureCache::getInstance();
    // Five attempts on two files follow, three on the missing one (the sprite makes the third) and
    // two on the broken one. A failure has to be remembered, or each retry would log again.
    startLogCapture();
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    Sprite* sprite = Sprite::create("missing.png");
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
    std::string logged = stopLogCapture();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::kZero);
    // One line for each file, naming it and the cause.
    EXPECT_EQ(lineCount(logged), 2) << logged;
    EXPECT_NE(logged.find("broken.png"), std::string::npos);
    EXPECT_NE(logged.find("missing.png"), std::string::npos);
}

TEST_P(TextureCacheTest, RemoveUnusedKeepsWhatSpritesStillShow) {
    TextureCache* cache = TextureCache::getInstance();
    // The RefPtr holds the sprite past the clearing of the pool below, and the sprite in turn
    // holds its texture.
    RefPtr<Sprite> sprite = Sprite::create("red.png");
    ASSERT_NE(cache->addImage("big.png"), nullptr);
    // Emptied before the removal, so that no reference still pending in the pool makes big.png
    // look used.
    AutoreleasePool::getInstance()->clear();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("red.png"), sprite->getTexture());
    EXPECT_EQ(cache->getTextureForKey("big.png"), nullptr);
}

TEST_P(TextureCacheTest, BackgroundLoadsCompleteOnTheMainThreadInRequestOrder) {
    TextureCache* cache = TextureCache::getInstance();
    ASSERT_NE(cache->addImage("red.png"), nullptr);  // cached: it must still wait its turn
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    auto record = [&](const char* name) {
        // The name is copied because record's parameter is gone when the completion runs; order
        // and threads are captured by reference and live until the test ends.
        return [&, name](Texture2D* texture) {
            order.push_back(std::string(name) + (texture ? "" : ":none"));
            threads.push_back(std::this_thread::get_id());
        };
    };
    cache->addImageAsync("big.png", record("big"));
    cache->addImageAsync("red.png", record("red"));
    cache->addImageAsync("missing.png", record("missing"));
    EXPECT_TRUE(order.empty()) << "a completion ran inside the request";
    // The cached red.png and the missing file count as pending too: each request waits for its
    // turn, whatever its outcome.
    EXPECT_EQ(cache->getPendingAsyncCount(), 3u);

    // Even with all the decoding done, nothing may be called before a frame runs.
    ASSERT_TRUE(cache->waitForLoader(10));
    EXPECT_TRUE(order.empty()) << "completions wait for the next frame";
    startLogCapture();
    app.step();
    std::string logged = stopLogCapture();
    EXPECT_EQ(order, (std::vector<std::string>{"big", "red", "missing:none"}));
    // Delivery has to be on the thread that steps the application, also when another thread did
    // the decoding.
    for (auto id : threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    EXPECT_NE(logged.find("missing.png"), std::string::npos);
    ASSERT_NE(cache->getTextureForKey("big.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("big.png")->getPixelsWide(), 512);
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
}

TEST_P(TextureCacheTest, ACompletionWhoseReceiverHasGoneCompletesIntoNothing) {
    TextureCache* cache = TextureCache::getInstance();
    int calls = 0;
    auto receiver = std::make_shared<int>(0);
    // The third argument ties the completion to an object's lifetime. The request must not keep
    // that object alive, or the reset below would change nothing.
    cache->addImageAsync(
        "big.png", [&](Texture2D*) { ++calls; }, receiver);
    auto stays = std::make_shared<int>(0);
    cache->addImageAsync(
        "red.png", [&](Texture2D*) { ++calls; }, stays);
    receiver.reset();
    finishLoads();
    // Only the completion for red.png counts, since its receiver still exists.
    EXPECT_EQ(calls, 1);
}

TEST_P(TextureCacheTest, CancelledAndUnboundLoadsDropTheirCompletions) {
    TextureCache* cache = TextureCache::getInstance();
    std::vector<std::string> done;
    auto id = cache->addImageAsync("big.png", [&](Texture2D*) { done.push_back("by id"); });
    cache->addImageAsync("red.png", [&](Texture2D*) { done.push_back("by name"); });
    cache->addImageAsync("red.png", [&](Texture2D*) { done.push_back("by name"); });
    cache->addImageAsync("broken.png", [&](Texture2D*) { done.push_back("kept"); });
    cache->cancelImageAsync(id);
    cache->unbindImageAsync("red.png");
    // Four requests less one cancelled by id and two unbound by name leave one; unbinding drops
    // both requests for red.png.
    EXPECT_EQ(cache->getPendingAsyncCount(), 1u);
    finishLoads();
    // The broken picture still gets its completion, called without a texture: a failed load is not
    // a cancelled one.
    EXPECT_EQ(done, std::vector<std::string>{"kept"});

    cache->addImageAsync("big.png", [&](Texture2D*) { done.push_back("all"); });
    cache->unbindAllImageAsync();
    finishLoads();
    // The one entry is "kept" from the first round, so the unbound request added nothing.
    EXPECT_EQ(done.size(), 1u);
}

TEST_P(TextureCacheTest, ShuttingDownWithLoadsInFlightIsSafe) {
    TextureCache* cache = TextureCache::getInstance();
    int calls = 0;
    for (int i = 0; i < 8; ++i) {
        cache->addImageAsync("big.png", [&](Texture2D*) { ++calls; });
    }
    // Destroyed right after the requests, with no wait and no frame, so completions are still owed
    // at this point.
    TextureCache::destroyInstance();
    // A frame after the shutdown must not deliver what was queued; the callbacks would write to
    // calls.
    app.step();
    EXPECT_EQ(calls, 0);
}

// The cases of the main thread's own decoding, without a loader thread.
class TextureCacheMainThreadTest : public TextureCacheTest {};
// A derived fixture needs an instantiation of its own; the single value false makes SetUp switch
// the loader thread off.
INSTANTIATE_TEST_SUITE_P(Decoding, TextureCacheMainThreadTest, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool>&) { return "MainThread"; });

// Without a loader thread the frames go on while the pictures load: each frame decodes one
// and completes what is ready, still in request order and never inside the request.
TEST_P(TextureCacheMainThreadTest, EachFrameDecodesOnePicture) {
    // Frames on the wall clock, as in a browser: nothing waits for the loads.
    TextureCache::setLoadsCompleteNextFrame(false);
    TextureCache* cache = TextureCache::getInstance();
    std::vector<std::string> order;
    auto record = [&](const char* name) {
        return [&, name](Texture2D* texture) {
            order.push_back(std::string(name) + (texture ? "" : ":none"));
        };
    };
    cache->addImageAsync("big.png", record("big"));
    cache->addImageAsync("red.png", record("red"));
    cache->addImageAsync("missing.png", record("missing"));
    cache->addImageAsync("broken.png", record("broken"));
    EXPECT_TRUE(order.empty()) << "a completion ran inside the request";
    EXPECT_EQ(cache->getTextureCount(), 0u) << "decoded inside the request";

    startLogCapture();
    app.step();
    // One frame, one decode: red.png was requested too but has to wait for the next step.
    EXPECT_EQ(order, std::vector<std::string>{"big"});
    app.step();  // red, and the missing file that has nothing to decode
    EXPECT_EQ(order, (std::vector<std::string>{"big", "red", "missing:none"}));
    app.step();
    std::string logged = stopLogCapture();
    EXPECT_EQ(order, (std::vector<std::string>{"big", "red", "missing:none", "broken:none"}));
    EXPECT_NE(logged.find("broken.png"), std::string::npos);
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
    // big.png and red.png; the missing and the broken file leave no texture behind.
    EXPECT_EQ(cache->getTextureCount(), 2u);
}
