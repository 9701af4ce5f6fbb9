#include "data/LevelTitleText.h"

#include "data/GameData.h"
#include "data/Language.h"
#include "data/LevelTable.h"
#include "data/TextTable.h"

namespace LevelTitleText {

std::string keyForLevel(int level) {
    for (const LevelTitleRange& range : kLevelTitles) {
        if (level >= range.firstLevel && level <= range.lastLevel) {
            return "title." + std::to_string(range.firstLevel);
        }
    }
    return "title.none";
}

std::string forLevel(int level) {
    // The level table's titles are GB2312 texts: a Chinese player sees them as they are.
    if (Language::current() == Language::kChinese) {
        return GameData::getTitleForLevel(level);
    }
    return tr(keyForLevel(level));
}

}  // namespace LevelTitleText
