#pragma once

// The fixed experience levels and their titles, as ranges of levels.

// Levels 1 to 98 have a row in the level table; 99 is the top level and has none.
inline constexpr int kLevelRowCount = 98;
inline constexpr int kTopLevel = 99;

struct LevelExpRange {
    int firstLevel;
    int lastLevel;
    int exp;  // experience amount of each row in the range
};

inline constexpr LevelExpRange kLevelExpRanges[] = {
    {1, 4, 1000}, {5, 5, 2500}, {6, 30, 6000}, {31, 40, 8000}, {41, 98, 20000},
};

// Titles are GB2312 display texts, converted to UTF-8 when shown.
struct LevelTitleRange {
    int firstLevel;
    int lastLevel;
    const char* title;  // GB2312
};

inline constexpr LevelTitleRange kLevelTitles[] = {
    {1, 10, "Fisherman"},     {11, 19, "Seaman"},   {20, 29, "Gunner"},
    {30, 39, "chief Gunner"}, {40, 49, "Helmsman"}, {50, 59, "Captain"},
    {60, 69, "Commander"},    {70, 79, "Major"},    {80, 89, "Lieutenant Colonel"},
    {90, 999, "Colonel"},
};

// Any level outside the ranges above.
inline constexpr const char* kLevelNoTitle = "\xce\xde";  // 无 (none)

namespace level_table_checks {

// Each list of ranges must start at level 1 and run on without gaps or overlaps.
template <typename Range, int N>
constexpr bool rangesAreContiguous(const Range (&ranges)[N], int lastLevel) {
    int next = 1;
    for (const Range& range : ranges) {
        if (range.firstLevel != next || range.lastLevel < range.firstLevel) {
            return false;
        }
        next = range.lastLevel + 1;
    }
    return next == lastLevel + 1;
}

static_assert(rangesAreContiguous(kLevelExpRanges, kLevelRowCount));
static_assert(rangesAreContiguous(kLevelTitles, 999));

}  // namespace level_table_checks
