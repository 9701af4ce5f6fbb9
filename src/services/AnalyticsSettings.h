#pragma once

#include <string>

// The analytics client's application key and channel name. They come from
// "config/analytics.json" (found through the file search paths), and the environment
// variables TIDECATCH_ANALYTICS_KEY and TIDECATCH_ANALYTICS_CHANNEL override them. A
// missing file or a bad value gives the default for that value and one log line; the key
// itself is never written to the log.
struct AnalyticsSettings {
    // The application key is always this many characters.
    static constexpr std::size_t kKeyLength = 24;
    static constexpr const char* kConfigFile = "config/analytics.json";
    static constexpr const char* kKeyVariable = "TIDECATCH_ANALYTICS_KEY";
    static constexpr const char* kChannelVariable = "TIDECATCH_ANALYTICS_CHANNEL";

    // The shipped values, used when the file or the environment gives none.
    static AnalyticsSettings defaults();
    // Reads the file, then the environment.
    static AnalyticsSettings load();

    std::string appKey;
    std::string channel;
};
