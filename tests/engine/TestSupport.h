#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"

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
        FileUtils::destroyInstance();
    }
};

}  // namespace engine::test
