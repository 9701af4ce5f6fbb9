/*
 * Plays the game through GameDriver alone: start it on a data folder, advance its clock, click,
 * read the state back as JSON and stop. Each test gets its own temporary folder, so it begins as a
 * first run and leaves its log and database there for checking. A driver accepts one successful
 * start, and calls after stop or from another thread are refused with a log line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "PlaySceneFixture.h"
#include "TempDir.h"
#include "app/GameDriver.h"
#include "engine/base/Log.h"

namespace {

// The driver starts the game itself; the fixture only cleans up after it.
class GameDriverTest : public PlaySceneFixture {
protected:
    void SetUp() override { GameLayer::resetRunForTests(); }
    void TearDown() override {
        // The driver goes first, while its data folder still exists, then the fixture cleans up.
        // The storage path is cleared last, so that later tests do not store into this test's
        // folder.
        driver.reset();
        PlaySceneFixture::TearDown();
        engine::UserDefault::setStoragePath("");
    }

    // The parser throws on an empty string, which is what a driver without a running game returns.
    // The test for a stopped driver therefore calls driver->dump() directly.
    nlohmann::json dump() const { return nlohmann::json::parse(driver->dump()); }
    std::string logFile() const {
        std::ifstream in(data / "tidecatch.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Declared before the driver, so it is destroyed after it.
    TempDir data;
    std::unique_ptr<GameDriver> driver = std::make_unique<GameDriver>();
};

TEST_F(GameDriverTest, StartsThePlaySceneOnItsOwnClock) {
    ASSERT_TRUE(driver->start(TIDECATCH_ASSET_DIR, data.path().string(), 7));
    driver->advance(5);
    const nlohmann::json first = dump();
    EXPECT_NEAR(first["time"].get<double>(), 5.0, 0.02);
    EXPECT_GT(first["fish"].get<int>(), 0);
    EXPECT_EQ(first["coins"].get<int>(), 1000);
    // One game a driver.
    EXPECT_FALSE(driver->start(TIDECATCH_ASSET_DIR, data.path().string(), 7));
    // The file is read while the game is still running, so the line must already have been written
    // out, not held back until stop.
    EXPECT_NE(logFile().find("GameLayer::init end"), std::string::npos);
}

TEST_F(GameDriverTest, ClicksReachTheButtonsOfTheScene) {
    ASSERT_TRUE(driver->start(TIDECATCH_ASSET_DIR, data.path().string(), 7));
    // The play scene follows the loading scene within two seconds, and a first run's login
    // reward drops in over it: closed, the sea is the player's.
    driver->advance(2.5);
    EXPECT_EQ(dump()["dialogs"], nlohmann::json::array({"LoginLayer"}));
    ASSERT_TRUE(driver->clickNode("button_close"));
    driver->advance(1.0);
    // Then the first-run guide; its "Skip" ends it.
    EXPECT_EQ(dump()["dialogs"], nlohmann::json::array({"FirstRunGuide"}));
    ASSERT_TRUE(driver->clickNode("guide_skip"));
    driver->advance(0.1);
    EXPECT_EQ(dump()["dialogs"], nlohmann::json::array());
    // The first timed level of a day pays 200 coins two minutes after the play scene began.
    driver->advance(122);
    // By now 2.5 + 1.0 + 0.1 + 122 = 125.6 seconds have run. Even if the play scene took the full
    // two seconds to appear, more than 120 have passed since it began.
    ASSERT_TRUE(driver->clickNode("Button_light"));
    driver->advance(0.5);
    ASSERT_TRUE(driver->clickNode("Button_Sure"));
    driver->advance(0.2);
    EXPECT_EQ(dump()["dialogs"], nlohmann::json::array({"GameAwardLayer"}));
    driver->advance(3.5);
    EXPECT_EQ(dump()["dialogs"], nlohmann::json::array());
    // No shot was fired, so the sum is exact: 1000 to start with plus the 200 of the reward.
    EXPECT_EQ(dump()["coins"].get<int>(), 1200);
    EXPECT_FALSE(driver->clickNode("Button_Sure"));  // the message closed
    EXPECT_FALSE(driver->clickNode("no such node"));
}

TEST_F(GameDriverTest, StopSavesAndLaterCallsAreRefused) {
    ASSERT_TRUE(driver->start(TIDECATCH_ASSET_DIR, data.path().string(), 7));
    driver->advance(1);
    driver->stop();
    EXPECT_FALSE(driver->isRunning());
    EXPECT_TRUE(std::filesystem::exists(data / "tidecatch.sqlite"));
    engine::startLogCapture();
    EXPECT_EQ(driver->dump(), "");
    EXPECT_FALSE(driver->click(engine::Vec2(480, 270)));
    const std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("dump without a running game is ignored"), std::string::npos) << log;
}

TEST_F(GameDriverTest, CallsFromAnotherThreadAreRefused) {
    ASSERT_TRUE(driver->start(TIDECATCH_ASSET_DIR, data.path().string(), 7));
    // Starts as true, so that only a refusal returned in the other thread can turn it false.
    bool clicked = true;
    engine::startLogCapture();
    std::thread other([&] { clicked = driver->click(engine::Vec2(480, 270)); });
    // The join must come before the log and the flag are read, or the two threads would race.
    other.join();
    const std::string log = engine::stopLogCapture();
    EXPECT_FALSE(clicked);
    EXPECT_NE(log.find("from a thread other than the game's"), std::string::npos) << log;
}

TEST_F(GameDriverTest, AMissingAssetsFolderIsRefusedWithoutUsingTheDriverUp) {
    engine::startLogCapture();
    // A path inside the fresh temporary folder is sure not to exist. The empty path is refused
    // too, and neither attempt uses up the one start a driver has.
    EXPECT_FALSE(driver->start((data / "no-assets"), data.path().string(), 7));
    EXPECT_FALSE(driver->start("", data.path().string(), 7));
    const std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("no-assets\" is missing"), std::string::npos) << log;
    EXPECT_TRUE(driver->start(TIDECATCH_ASSET_DIR, data.path().string(), 7));
}

}  // namespace
