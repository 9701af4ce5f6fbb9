/*
 * Exercises how the analytics app key and channel are loaded from a JSON config file and two
 * environment variables, with built-in defaults behind them. A table of cases feeds one loop,
 * which lays out the file and the environment, calls load() under log capture and compares both
 * values and the log text. The environment and the FileUtils singleton are process-wide, so the
 * fixture resets them around each test. Two further tests read the shipped config and go through
 * the desktop host's getters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "services/AnalyticsSettings.h"
#include "services/DesktopThirdParty.h"

namespace {

constexpr const char* kFileKey = "abcdefghijklmnopqrstuvwx";  // 24 characters
constexpr const char* kEnvKey = "ENVIRONMENTKEY0123456789";   // 24 characters

class AnalyticsSettingsTest : public ::testing::Test {
protected:
    // Variables inherited from the developer's shell would override the config file, so they go
    // first. Empty search paths and the temporary root keep the real assets out of reach.
    void SetUp() override {
        unsetenv(AnalyticsSettings::kKeyVariable);
        unsetenv(AnalyticsSettings::kChannelVariable);
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->setAssetsRoot(assets.path().string());
    }
    void TearDown() override {
        unsetenv(AnalyticsSettings::kKeyVariable);
        unsetenv(AnalyticsSettings::kChannelVariable);
        engine::FileUtils::destroyInstance();
    }

    TempDir assets;
};

struct Case {
    const char* what;
    std::optional<std::string> config;  // contents of config/analytics.json; none: no file
    const char* envKey;                 // nullptr: unset
    const char* envChannel;
    std::string key;
    std::string channel;
    // The test takes the first character as the switch: "" demands an empty log, other text
    // demands exactly one line containing it.
    const char* logged;  // a part of the one log line; "" when nothing is logged
};

// These two must stand above kCases, which copies them: objects in one source file are initialized
// from top to bottom.
const std::string kDefaultKey = AnalyticsSettings::defaults().appKey;
const std::string kDefaultChannel = AnalyticsSettings::defaults().channel;
const std::string kGoodConfig =
    std::string(R"({"app_key": ")") + kFileKey + R"(", "channel": "itch"})";

// Each row breaks one thing, so the other member shows whether it survives: a short key still
// leaves the channel "itch". The numeric key has 24 digits, the right length, so it is its JSON
// type that gets it refused.
const Case kCases[] = {
    {"no file", std::nullopt, nullptr, nullptr, kDefaultKey, kDefaultChannel, "is missing"},
    {"empty file", "", nullptr, nullptr, kDefaultKey, kDefaultChannel, "is missing or empty"},
    {"file read", kGoodConfig, nullptr, nullptr, kFileKey, "itch", ""},
    {"malformed JSON", R"({"app_key": ")", nullptr, nullptr, kDefaultKey, kDefaultChannel,
     "not a JSON object"},
    {"JSON but not an object", "[1, 2]", nullptr, nullptr, kDefaultKey, kDefaultChannel,
     "not a JSON object"},
    {"key too short", R"({"app_key": "short", "channel": "itch"})", nullptr, nullptr, kDefaultKey,
     "itch", "\"app_key\""},
    {"key not a text", R"({"app_key": 123456789012345678901234})", nullptr, nullptr, kDefaultKey,
     kDefaultChannel, "\"app_key\""},
    {"channel empty", std::string(R"({"app_key": ")") + kFileKey + R"(", "channel": ""})", nullptr,
     nullptr, kFileKey, kDefaultChannel, "\"channel\""},
    {"members left out", "{}", nullptr, nullptr, kDefaultKey, kDefaultChannel, ""},
    {"environment wins", kGoodConfig, kEnvKey, "steam", kEnvKey, "steam", ""},
    {"environment without a file", std::nullopt, kEnvKey, "steam", kEnvKey, "steam", "is missing"},
    {"bad environment key ignored", kGoodConfig, "not-24-characters", nullptr, kFileKey, "itch",
     AnalyticsSettings::kKeyVariable},
    {"empty environment ignored", kGoodConfig, "", "", kFileKey, "itch", ""},
};

TEST_F(AnalyticsSettingsTest, ConfigFileAndEnvironment) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The folder outlives a case. Without this, "environment without a file" would read the
        // good config written for the row before it.
        std::filesystem::remove_all(assets / "config");
        if (c.config) {
            writeFile(assets / AnalyticsSettings::kConfigFile, *c.config);
        }
        // Cleared per row as well, because SetUp runs once for the whole table.
        unsetenv(AnalyticsSettings::kKeyVariable);
        unsetenv(AnalyticsSettings::kChannelVariable);
        if (c.envKey) {
            setenv(AnalyticsSettings::kKeyVariable, c.envKey, 1);
        }
        if (c.envChannel) {
            setenv(AnalyticsSettings::kChannelVariable, c.envChannel, 1);
        }

        // Capture spans just the load, so the line count below concerns this call alone.
        engine::startLogCapture();
        const AnalyticsSettings settings = AnalyticsSettings::load();
        const std::string log = engine::stopLogCapture();

        EXPECT_EQ(settings.appKey, c.key);
        EXPECT_EQ(settings.channel, c.channel);
        if (*c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        } else {
            EXPECT_EQ(log, "");
        }
        // The key is a secret of sorts: no value of it ever reaches the log.
        for (const char* key : {kFileKey, kEnvKey, "not-24-characters", "short"}) {
            EXPECT_EQ(log.find(key), std::string::npos) << log;
        }
    }
}

// Points the root at the real assets instead of the temporary folder. An empty log means that
// neither member was refused.
TEST_F(AnalyticsSettingsTest, ShippedConfigIsReadWithoutComplaint) {
    engine::FileUtils::getInstance()->setAssetsRoot(TIDECATCH_ASSET_DIR);
    engine::startLogCapture();
    const AnalyticsSettings settings = AnalyticsSettings::load();
    EXPECT_EQ(engine::stopLogCapture(), "");
    EXPECT_EQ(settings.appKey.size(), AnalyticsSettings::kKeyLength);
    EXPECT_FALSE(settings.channel.empty());
}

// The file says "itch" and the environment "steam", so the two getters show values from both
// sources. Both are set before the host is built.
TEST_F(AnalyticsSettingsTest, DesktopGettersReturnTheSettings) {
    writeFile(assets / AnalyticsSettings::kConfigFile, kGoodConfig);
    setenv(AnalyticsSettings::kChannelVariable, "steam", 1);
    DesktopThirdParty host;
    EXPECT_EQ(host.getUmengKey(), kFileKey);
    EXPECT_EQ(host.getUmengChanel(), "steam");
}

}  // namespace
