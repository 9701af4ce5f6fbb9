#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/TextInput.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine::test {

// Lines in a captured log.
inline int countLines(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n';
    }
    return lines;
}

// A test that reads the fixtures under tests/data and starts from a fresh engine.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance()->setAssetsRoot(TIDECATCH_TEST_DATA_DIR); }
    void TearDown() override {
        Director::destroyInstance();
        SpriteFrameCache::destroyInstance();
        AutoreleasePool::getInstance()->clear();
        TextureCache::destroyInstance();
        TextInput::destroyInstance();
        FileUtils::destroyInstance();
    }
};

// A running scene drawn into a null renderer, with touches and frames at hand.
class SceneTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        Director* director = Director::getInstance();
        director->setRenderer(&renderer);
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override {
        Director::getInstance()->setRenderer(nullptr);
        DataTest::TearDown();
    }

    void touch(TouchPhase phase, const Vec2& where, int id = 0) {
        Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, where);
    }
    // A tap: began and ended at one place.
    void tap(const Vec2& where) {
        touch(TouchPhase::Began, where);
        touch(TouchPhase::Ended, where);
    }
    // Frames of 1/60 s, drawn.
    void advance(float seconds) {
        Director* director = Director::getInstance();
        float frame = director->getAnimationInterval();
        for (float t = 0; t + frame / 2 < seconds; t += frame) {
            director->mainLoop(frame);
        }
    }
    // Every quad of the last frame drawn.
    std::vector<Vertex> drawnVertices() const {
        std::vector<Vertex> all;
        for (const auto& batch : renderer.getBatches()) {
            all.insert(all.end(), batch.vertices.begin(), batch.vertices.end());
        }
        return all;
    }

    NullRenderer renderer;
    Scene* scene = nullptr;
};

}  // namespace engine::test
