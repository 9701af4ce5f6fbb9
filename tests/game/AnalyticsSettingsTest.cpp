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

constexpr const char* FILE_KEY = "abcdefghijklmnopqrstuvwx";  // 24 characters
constexpr const char* ENV_KEY = "ENVIRONMENTKEY0123456789";   // 24 characters

class AnalyticsSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv(AnalyticsSettings::KEY_VARIABLE);
        unsetenv(AnalyticsSettings::CHANNEL_VARIABLE);
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->setAssetsRoot(assets.path().string());
    }
    void TearDown() override {
        unsetenv(AnalyticsSettings::KEY_VARIABLE);
        unsetenv(AnalyticsSettings::CHANNEL_VARIABLE);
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
    const char* logged;  // a part of the one log line; "" when nothing is logged
};

const std::string DEFAULT_KEY = AnalyticsSettings::defaults().appKey;
const std::string DEFAULT_CHANNEL = AnalyticsSettings::defaults().channel;
const std::string GOOD_CONFIG =
    std::string(R"({"app_key": ")") + FILE_KEY + R"(", "channel": "itch"})";

const Case CASES[] = {
    {"no file", std::nullopt, nullptr, nullptr, DEFAULT_KEY, DEFAULT_CHANNEL, "is missing"},
    {"empty file", "", nullptr, nullptr, DEFAULT_KEY, DEFAULT_CHANNEL, "is missing or empty"},
    {"file read", GOOD_CONFIG, nullptr, nullptr, FILE_KEY, "itch", ""},
    {"malformed JSON", R"({"app_key": ")", nullptr, nullptr, DEFAULT_KEY, DEFAULT_CHANNEL,
     "not a JSON object"},
    {"JSON but not an object", "[1, 2]", nullptr, nullptr, DEFAULT_KEY, DEFAULT_CHANNEL,
     "not a JSON object"},
    {"key too short", R"({"app_key": "short", "channel": "itch"})", nullptr, nullptr, DEFAULT_KEY,
     "itch", "\"app_key\""},
    {"key not a text", R"({"app_key": 123456789012345678901234})", nullptr, nullptr, DEFAULT_KEY,
     DEFAULT_CHANNEL, "\"app_key\""},
    {"channel empty", std::string(R"({"app_key": ")") + FILE_KEY + R"(", "channel": ""})", nullptr,
     nullptr, FILE_KEY, DEFAULT_CHANNEL, "\"channel\""},
    {"members left out", "{}", nullptr, nullptr, DEFAULT_KEY, DEFAULT_CHANNEL, ""},
    {"environment wins", GOOD_CONFIG, ENV_KEY, "steam", ENV_KEY, "steam", ""},
    {"environment without a file", std::nullopt, ENV_KEY, "steam", ENV_KEY, "steam", "is missing"},
    {"bad environment key ignored", GOOD_CONFIG, "not-24-characters", nullptr, FILE_KEY, "itch",
     AnalyticsSettings::KEY_VARIABLE},
    {"empty environment ignored", GOOD_CONFIG, "", "", FILE_KEY, "itch", ""},
};

TEST_F(AnalyticsSettingsTest, ConfigFileAndEnvironment) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(assets / "config");
        if (c.config) {
            writeFile(assets / AnalyticsSettings::CONFIG_FILE, *c.config);
        }
        unsetenv(AnalyticsSettings::KEY_VARIABLE);
        unsetenv(AnalyticsSettings::CHANNEL_VARIABLE);
        if (c.envKey) {
            setenv(AnalyticsSettings::KEY_VARIABLE, c.envKey, 1);
        }
        if (c.envChannel) {
            setenv(AnalyticsSettings::CHANNEL_VARIABLE, c.envChannel, 1);
        }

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
        for (const char* key : {FILE_KEY, ENV_KEY, "not-24-characters", "short"}) {
            EXPECT_EQ(log.find(key), std::string::npos) << log;
        }
    }
}

TEST_F(AnalyticsSettingsTest, ShippedConfigIsReadWithoutComplaint) {
    engine::FileUtils::getInstance()->setAssetsRoot(TIDECATCH_ASSET_DIR);
    engine::startLogCapture();
    const AnalyticsSettings settings = AnalyticsSettings::load();
    EXPECT_EQ(engine::stopLogCapture(), "");
    EXPECT_EQ(settings.appKey.size(), AnalyticsSettings::KEY_LENGTH);
    EXPECT_FALSE(settings.channel.empty());
}

TEST_F(AnalyticsSettingsTest, DesktopGettersReturnTheSettings) {
    writeFile(assets / AnalyticsSettings::CONFIG_FILE, GOOD_CONFIG);
    setenv(AnalyticsSettings::CHANNEL_VARIABLE, "steam", 1);
    DesktopThirdParty host;
    EXPECT_EQ(host.getUmengKey(), FILE_KEY);
    EXPECT_EQ(host.getUmengChanel(), "steam");
}

}  // namespace
