/*
 * Checks where the service line comes from: the first line of a config file under the assets root,
 * or the built-in GBK text when that file is missing or its first line is empty. Each test points
 * the file utilities at an assets root before it reads, and the teardown drops that singleton so
 * that no root carries over.
 */
#include "data/ServiceLine.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "data/ToUTF8.h"
#include "engine/io/FileUtils.h"

namespace {

class ServiceLineTest : public ::testing::Test {
protected:
    void TearDown() override { engine::FileUtils::destroyInstance(); }
    void useAssets(const std::string& root) {
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->setAssetsRoot(root);
    }
};

TEST_F(ServiceLineTest, TheShippedSettingIsTheShippedLineAndReadsAsChinese) {
    useAssets(TIDECATCH_ASSET_DIR);
    EXPECT_EQ(ServiceLine::read(), ServiceLine::kDefaultGbk);
    EXPECT_EQ(ToUTF8::getInstance()->gbkToUtf8(ServiceLine::kDefaultGbk),
              "客服QQ：800012345  工作时间 9:00-21:00");
}

TEST_F(ServiceLineTest, TheFirstLineOfTheFileIsTheLineAndAMissingFileGivesTheShippedOne) {
    TempDir assets;
    useAssets(assets.path().string());
    EXPECT_EQ(ServiceLine::read(), ServiceLine::kDefaultGbk);

    std::filesystem::create_directories(assets.path() / "config");
    std::ofstream(assets.path() / ServiceLine::kConfigFile, std::ios::binary)
        << "\xBF\xCD\xB7\xFE 12345\r\nsecond line\n";
    // Compared as raw GBK bytes: the carriage return before the line feed is dropped along with
    // the second line.
    EXPECT_EQ(ServiceLine::read(), "\xBF\xCD\xB7\xFE 12345");

    std::ofstream(assets.path() / ServiceLine::kConfigFile, std::ios::binary) << "\n";
    EXPECT_EQ(ServiceLine::read(), ServiceLine::kDefaultGbk);
}

}  // namespace
