#pragma once

// What a kind of fish fixes about every fish of it, indexed by Fish::FishType (0..13).

inline constexpr int kFishKindCount = 14;

struct FishKindRow {
    const char* filePrefix;  // names the kind's frames in the fish atlas
    int frames;              // swim frames, and as many death frames
    float frameDelay;        // seconds per swim frame
    int coins;               // paid per catch at multiplier 1
    int catchRate;           // thousandths
    int frameSpeedTime;      // seconds to cross the screen
    bool deadPic;            // a separate dead picture ends the death
    int spawnWeight;         // weight in the random draw of a kind
    int groupMin;            // fish that come together: groupMin..groupMax
    int groupMax;
    bool mirrored;  // the picture is mirrored, not turned upside down, when swimming right
};

inline constexpr FishKindRow kFishKindTable[kFishKindCount] = {
    {"fish_7", 6, 0.1f, 15, 400, 10, true, 60, 3, 5, true},
    {"fish_6", 5, 0.1f, 10, 500, 10, true, 50, 3, 5, false},
    {"fish_2", 5, 0.1f, 20, 300, 10, true, 70, 3, 5, false},
    {"fish_9", 8, 0.1f, 40, 200, 15, true, 60, 2, 4, false},
    {"fish_3", 10, 0.15f, 80, 100, 15, true, 50, 1, 2, false},
    {"fish_1", 10, 0.1f, 30, 250, 10, true, 60, 2, 4, false},
    {"fish_4", 8, 0.2f, 60, 150, 15, true, 50, 1, 2, false},
    {"fish_8", 9, 0.25f, 50, 150, 30, false, 50, 1, 2, false},
    {"shark_purple", 10, 0.1f, 100, 100, 15, false, 40, 1, 2, true},
    {"fish_10", 10, 0.2f, 60, 150, 15, false, 40, 1, 2, false},
    {"riches_fish", 7, 0.2f, 70, 150, 15, false, 40, 1, 1, false},
    {"fish_5", 10, 0.1f, 100, 120, 15, true, 40, 1, 1, false},
    {"shark_blue", 12, 0.15f, 200, 50, 30, false, 40, 1, 1, false},
    // The gift fish is never drawn at random; its weight only fills the column.
    {"gold_fish", 5, 0.3f, 0, 150, 20, false, 40, 1, 1, true},
};
