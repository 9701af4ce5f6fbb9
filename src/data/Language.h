#pragma once

#include <string>

// The language the game speaks: English ("en") or Chinese ("zh"). A run's language is chosen
// once at start-up, before the search paths are set, from the --language option (which is
// remembered), the stored setting "language", or else the system's locale.
class Language {
public:
    static constexpr const char* kSettingKey = "language";
    static constexpr const char* kEnglish = "en";
    static constexpr const char* kChinese = "zh";

    [[nodiscard]] static bool isKnown(const std::string& code);
    // "zh" for a locale whose language is Chinese (zh, zh_CN.UTF-8, zh-TW, ...), else "en".
    [[nodiscard]] static std::string fromLocale(const std::string& locale);
    // The locale that messages follow: LC_ALL, then LC_MESSAGES, then LANG (the first one
    // set and not empty); "" when none is.
    [[nodiscard]] static std::string systemLocale();
    // The language of this run. A known option is stored and used; an unknown option or
    // stored value gets one log line and is passed over.
    [[nodiscard]] static std::string choose(const std::string& option);

    // The language chosen for this run ("en" until choose() has run).
    [[nodiscard]] static const std::string& current();
    static void setCurrent(const std::string& code);
    // The language folder of the search paths ("lang/en").
    [[nodiscard]] static std::string folder(const std::string& code);
};
