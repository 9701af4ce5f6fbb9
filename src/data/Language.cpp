/*
 * Picks the run's language from the option, the stored setting or the system's locale, in that
 * order, and holds the current one in a single static string. choose() returns a code without
 * touching that string; setCurrent() is what changes the answer of current().
 */
#include "data/Language.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"

namespace {

std::string s_current = Language::kEnglish;

}  // namespace

bool Language::isKnown(const std::string& code) {
    return code == kEnglish || code == kChinese;
}

std::string Language::fromLocale(const std::string& locale) {
    // The language part ends at the territory, the encoding or the modifier.
    const std::string language = locale.substr(0, locale.find_first_of("_-.@"));
    return language == "zh" ? kChinese : kEnglish;
}

std::string Language::systemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return value;
        }
    }
    return std::string();
}

std::string Language::choose(const std::string& option) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    if (!option.empty()) {
        if (isKnown(option)) {
            settings->setStringForKey(kSettingKey, option);
            // The flush puts the choice on disk at once. If it fails, the option is still
            // returned, so just the remembering is lost.
            if (!settings->flush()) {
                engine::log("Language: --language %s could not be saved; it holds for this run",
                            option.c_str());
            }
            return option;
        }
        engine::log(
            "Language: --language %s is not one of the game's languages (en, zh); it is "
            "passed over",
            option.c_str());
    }
    const std::string stored = settings->getStringForKey(kSettingKey, "");
    if (isKnown(stored)) {
        return stored;
    }
    const std::string fromSystem = fromLocale(systemLocale());
    // An empty setting is the normal first-run case and is not logged. The locale's answer is not
    // stored, so the next run consults the locale again.
    if (!stored.empty()) {
        engine::log(
            "Language: the stored language \"%s\" is not one of the game's (en, zh); "
            "playing in %s, as the system's locale says",
            stored.c_str(), fromSystem.c_str());
    }
    return fromSystem;
}

const std::string& Language::current() {
    return s_current;
}

void Language::setCurrent(const std::string& code) {
    // An unknown code becomes English, so current() holds a known language.
    s_current = isKnown(code) ? code : kEnglish;
}

std::string Language::folder(const std::string& code) {
    return "lang/" + code;
}
