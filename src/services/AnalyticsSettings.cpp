#include "services/AnalyticsSettings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

// Placeholders of the right shape: the local client sends nothing anywhere.
constexpr const char* kDefaultAppKey = "tidecatch-local-analytic";
constexpr const char* kDefaultChannel = "desktop";

// One setting: where it is read from and what a valid value looks like.
struct Setting {
    const char* member;    // in the config file
    const char* variable;  // in the environment
    const char* expected;  // for the log line
    bool (*valid)(const std::string&);
    std::string AnalyticsSettings::*field;
};

const Setting kSettings[] = {
    {"app_key", AnalyticsSettings::kKeyVariable, "a text of 24 characters",
     [](const std::string& v) { return v.size() == AnalyticsSettings::kKeyLength; },
     &AnalyticsSettings::appKey},
    {"channel", AnalyticsSettings::kChannelVariable, "a text that is not empty",
     [](const std::string& v) { return !v.empty(); }, &AnalyticsSettings::channel},
};

// Takes the setting's member of the config when it is present and valid.
void readMember(const nlohmann::json& config, const Setting& setting, AnalyticsSettings& out) {
    auto it = config.find(setting.member);
    if (it == config.end()) {
        return;
    }
    if (!it->is_string() || !setting.valid(it->get<std::string>())) {
        engine::log("AnalyticsSettings: \"%s\" in %s should be %s; using the default",
                    setting.member, AnalyticsSettings::kConfigFile, setting.expected);
        return;
    }
    out.*setting.field = it->get<std::string>();
}

// Takes the setting's environment variable when it is set, not empty and valid.
void readVariable(const Setting& setting, AnalyticsSettings& out) {
    const char* text = std::getenv(setting.variable);
    if (!text || !*text) {
        return;
    }
    if (!setting.valid(text)) {
        engine::log("AnalyticsSettings: %s should be %s; it is ignored", setting.variable,
                    setting.expected);
        return;
    }
    out.*setting.field = text;
}

}  // namespace

AnalyticsSettings AnalyticsSettings::defaults() {
    return {kDefaultAppKey, kDefaultChannel};
}

AnalyticsSettings AnalyticsSettings::load() {
    AnalyticsSettings settings = defaults();
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(kConfigFile);
    if (text.empty()) {
        engine::log("AnalyticsSettings: %s is missing or empty; using the default key and channel",
                    kConfigFile);
    } else {
        const nlohmann::json config = nlohmann::json::parse(text, nullptr, false);
        if (!config.is_object()) {
            engine::log(
                "AnalyticsSettings: %s is not a JSON object; using the default key and "
                "channel",
                kConfigFile);
        } else {
            for (const Setting& setting : kSettings) {
                readMember(config, setting, settings);
            }
        }
    }
    for (const Setting& setting : kSettings) {
        readVariable(setting, settings);
    }
    return settings;
}
