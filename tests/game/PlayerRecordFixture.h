#pragma once

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/NotificationCenter.h"
#include "engine/io/UserDefault.h"

// An in-memory settings store and no player record: each test fills the store as the run
// before it left it, then makes the record with GameData::getInstance().
class PlayerRecordFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UserDefault::setStoragePath("");
        store = engine::UserDefault::getInstance();
    }
    void TearDown() override {
        GameData::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::NotificationCenter::destroyInstance();
        // What a frame would have released: the level rows are made autoreleased.
        engine::AutoreleasePool::getInstance()->clear();
    }

    // The record as made from the store's values now.
    GameData* reload() {
        GameData::destroyInstance();
        return GameData::getInstance();
    }

    engine::UserDefault* store = nullptr;
};
