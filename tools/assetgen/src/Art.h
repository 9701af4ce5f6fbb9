#pragma once
// The art generators: each adds its frames to the atlases it belongs to.

#include "Atlas.h"

namespace ag {

struct Atlases {
    Atlas fish1{"image", "Fish1", 2048};
    Atlas normalUi{"image", "Fish_Cannon_NormalUi", 2048};
    Atlas dialog{"image", "Dialog", 2048};
    Atlas lottery{"image", "Lottery", 1024};
    Atlas exchangeFare{"image", "exchangeFare", 1024};
    Atlas payDialog{"image", "payDialog", 1024};
    Atlas number{"image", "number", 64, 0}; // the counter strip: exactly 22 x 300 at (0, 0)
};

// Fish kinds as the game's kind table, in kind order.
struct FishKind {
    const char* prefix;
    int frames;
    bool deadPic;
};
extern const FishKind kFishKinds[14];

void drawFish(Atlases& a);      // Fish1: swim/dead frames, ring, gift, shark bite
void drawWeapons(Atlases& a);   // cannons, bullets, nets, laser, energy, bombs, coins, food
void drawDigits(Atlases& a);    // digit families and the number strip
void drawGameUi(Atlases& a);    // scoreboard, props, timed panel, buttons
void drawDialogs(Atlases& a);   // Dialog, Lottery, exchangeFare, payDialog pictures
// Images that are files of their own (loading screen, particle textures).
void drawLooseImages(const std::string& root);
void drawBackgrounds(const std::string& root);

// Renders a fish of the given kind (0..13) for previews and task icons.
Image fishImage(int kind, double phase, bool dead);

} // namespace ag
