#include "data/LevelTitleText.h"

#include "data/LevelTable.h"
#include "data/TextTable.h"

namespace LevelTitleText {

std::string keyForLevel(int level) {
    for (const LevelTitleRange& range : LEVEL_TITLES) {
        if (level >= range.firstLevel && level <= range.lastLevel) {
            return "title." + std::to_string(range.firstLevel);
        }
    }
    return "title.none";
}

std::string forLevel(int level) {
    return tr(keyForLevel(level));
}

}  // namespace LevelTitleText
