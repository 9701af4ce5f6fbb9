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
    Atlas number{"image", "number", 64, 0};     // the counter strip: exactly 22 x 300 at (0, 0)
    Atlas controls{"image", "Controls", 1024};  // pause, settings, crosshair, lock-on, focus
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
void drawControls(Atlases& a);  // Controls: pause and settings screens, aiming marks
// Images that are files of their own (loading screen, particle textures).
void drawLooseImages(const std::string& root);
void drawBackgrounds(const std::string& root);
// The paytable's "?" button: image/btn_help.png and image/btn_help_p.png.
void drawHelpButton(const std::string& root);

// Renders a fish of the given kind (0..13) for previews and task icons.
Image fishImage(int kind, double phase, bool dead);
// The same art drawn on any cairo surface (vector ones too): the fish of the given kind
// swimming right, its body `length` long and centred on `centre`.
void paintFish(cairo_t* cr, int kind, double phase, P centre, double length);
// A level's net (0..7) and a coin turned by frame * 45 degrees, drawn the same way.
void paintNet(cairo_t* cr, int level, P centre, double radius);
void paintCoin(cairo_t* cr, int frame, P centre, double radius);

// The desktop icons (hicolor sizes and a scalable SVG) under `dir`, in the icon theme's
// layout: <size>/apps/<name>.png and scalable/apps/<name>.svg.
bool writeIcons(const std::string& dir, const std::string& name);

}  // namespace ag
