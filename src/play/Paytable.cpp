/*
 * Lays out a fixed-size panel once, from its top edge down: each block is placed at a running y,
 * which then drops by the height that addText() returned. After the layout it walks the node tree
 * of the sea, pauses what was running and notes those nodes in _paused. Closing, or leaving the
 * scene in another way, resumes exactly the noted nodes and empties the list, so a second release
 * does nothing.
 */
#include "play/Paytable.h"

#include <algorithm>
#include <cstdio>

#include "data/TextTable.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fish/FishKindTable.h"
#include "weapons/Cannon.h"
#include "weapons/CannonType.h"

namespace {

constexpr float kPanelWidth = 920;
constexpr float kPanelHeight = 520;
constexpr float kMargin = 22;
constexpr float kBorder = 3;
constexpr int kFishColumns = 7;
constexpr float kFishCellHeight = 74;
constexpr float kFishPictureHeight = 44;
constexpr float kTextSize = 15;
constexpr float kHeadingSize = 18;
constexpr float kIconSize = 34;
const engine::Color4B kVeil(0, 0, 0, 150);
const engine::Color4B kPanelColor(8, 34, 74, 240);
const engine::Color4B kGold(255, 214, 90, 255);
const engine::Color4B kTextColor(236, 244, 255, 255);

// The kinds that the sea draws at random, in the kind table's order; the gift fish (13) is
// shown with the special fish.
constexpr int kPaidKinds = 13;
constexpr int kGiftFish = 13;

std::string payoutText(float rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(rate));
    return text;
}

}  // namespace

Paytable* Paytable::create(engine::Node* sea, int cannonLevel) {
    auto* table = new Paytable;
    return engine::finishCreate(table, table->init(sea, cannonLevel));
}

int Paytable::coinsFor(int kind, int level) {
    if (kind < 0 || kind >= kFishKindCount) {
        return 0;
    }
    return kFishKindTable[kind].coins * static_cast<int>(Cannon::getCoinRateForType(level));
}

bool Paytable::init(engine::Node* sea, int cannonLevel) {
    if (!Layer::init()) {
        return false;
    }
    _sea = sea;
    _paused = engine::RefVector<engine::Node>::create();
    setTouchEnabled(true);
    setKeyboardEnabled(true);
    setSwallowsKeys(true);
    // A level outside the normal range is shown as the nearest normal one, so the lookups in
    // build() stay within the normal cannons.
    build(
        std::clamp(cannonLevel, static_cast<int>(CANNON_TYPE_1), static_cast<int>(CANNON_TYPE_9)));
    holdSea();
    return true;
}

void Paytable::build(int level) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (auto* veil = engine::LayerColor::create(kVeil, visible.width, visible.height)) {
        addChild(veil);
    }
    // The gold layer is 6 wider and higher than the panel that lies on it at (3, 3), which leaves
    // a 3-wide border on each side.
    auto* frame =
        engine::LayerColor::create(kGold, kPanelWidth + 2 * kBorder, kPanelHeight + 2 * kBorder);
    auto* panel = engine::LayerColor::create(kPanelColor, kPanelWidth, kPanelHeight);
    if (!frame || !panel) {
        return;
    }
    frame->setPosition((visible.width - kPanelWidth) / 2 - kBorder,
                       (visible.height - kPanelHeight) / 2 - kBorder);
    addChild(frame);
    panel->setPosition(kBorder, kBorder);
    frame->addChild(panel);
    _panel = panel;

    float y = kPanelHeight - 10;  // the top of the next line, from the panel's bottom
    addText(tr("paytable.title"), kPanelWidth / 2, y, 0, 26, true);
    y -= 36;
    // Levels count from 0 in the code and from 1 for the player.
    const std::string cannon =
        trf("paytable.cannon",
            {std::to_string(level + 1), std::to_string(Cannon::getShootCoinForType(level)),
             payoutText(Cannon::getCoinRateForType(level))});
    // The text goes in at the old y; then y moves below it by its wrapped height and a small gap,
    // so a longer translation pushes down what follows.
    y -= addText(cannon, kMargin, y, kPanelWidth - 2 * kMargin, kHeadingSize, true) + 2;
    y -= addText(tr("paytable.fish"), kMargin, y, kPanelWidth - 2 * kMargin, kTextSize) + 4;
    addFishGrid(level, y);
    y -= 2 * kFishCellHeight + 8;

    // Two columns: the special fish on the left, the props on the right.
    const float column = (kPanelWidth - 3 * kMargin) / 2;
    // With these sizes a column is (920 - 66) / 2 = 427 wide, which leaves 383 for the text beside
    // its icon.
    const float textWidth = column - kIconSize - 10;
    float left = y;
    left -= addText(tr("paytable.special"), kMargin, left, column, kHeadingSize, true) + 6;
    struct Line {
        const char* picture;
        const char* key;
        bool tinted;  // drawn with the red of a hit that missed
    };
    // These strings must outlive the loop below, as Line keeps bare pointers into them.
    const std::string goldFish = std::string(kFishKindTable[kGiftFish].filePrefix) + "_1.png";
    const std::string ringFish = std::string(kFishKindTable[4].filePrefix) + "_1.png";
    const Line special[] = {{"golden_ring.png", "paytable.gold_ring", false},
                            {ringFish.c_str(), "paytable.red_flash", true},
                            {goldFish.c_str(), "paytable.gift_fish", false}};
    for (const Line& line : special) {
        // addText() both places the text and gives its height. The row is as high as the larger of
        // icon and text, and the icon is centred on that height.
        const float height = std::max(
            kIconSize, addText(tr(line.key), kMargin + kIconSize + 10, left, textWidth, kTextSize));
        if (engine::Node* icon = addPicture(line.picture, kMargin + kIconSize / 2,
                                            left - height / 2, kIconSize + 8, kIconSize)) {
            if (line.tinted) {
                icon->setColor(engine::Color3B{255, 60, 60});
            }
            // Compares addresses, not letters: just the row built from goldFish holds this very
            // pointer, and it gets the small gift on top of its fish.
            if (line.picture == goldFish.c_str()) {
                addPicture("gift_1.png", kMargin + kIconSize / 2 + 6, left - height / 2 + 8, 16,
                           18);
            }
        }
        left -= height + 8;
    }

    float right = y;
    const float x = 2 * kMargin + column;
    right -= addText(tr("paytable.props"), x, right, column, kHeadingSize, true) + 2;
    right -= addText(tr("paytable.props_cost"), x, right, column, kTextSize) + 6;
    const Line props[] = {{"prop_spread_shot.png", "paytable.laser", false},
                          {"prop_sandian.png", "paytable.energy", false},
                          {"prop_boom.png", "paytable.bomb", false},
                          {"prop_foods.png", "paytable.bait", false},
                          {"ui_power_bar.png", "paytable.power", false}};
    for (const Line& line : props) {
        // Rows are tighter here than on the left: a one-line row may take 28 + 5 = 33, against 34
        // + 8 = 42 there.
        const float height = std::max(
            kIconSize - 6, addText(tr(line.key), x + kIconSize + 10, right, textWidth, kTextSize));
        addPicture(line.picture, x + kIconSize / 2, right - height / 2, kIconSize, kIconSize);
        right -= height + 5;
    }
    // The way out, in the title's line at the right.
    if (_panel) {
        // Width 0 makes addText() centre the label on x. Moving the anchor of the label just added
        // to its top right corner makes the line end at the margin instead.
        addText(tr("paytable.close"), kPanelWidth - kMargin, kPanelHeight - 16, 0, 13);
        if (engine::Node* hint = _panel->getChildren().back()) {
            hint->setAnchorPoint(engine::Vec2(1, 1));
        }
    }
}

void Paytable::addFishGrid(int level, float top) {
    const float cellWidth = (kPanelWidth - 2 * kMargin) / kFishColumns;
    for (int kind = 0; kind < kPaidKinds; ++kind) {
        const int row = kind / kFishColumns;
        const int col = kind % kFishColumns;
        // The second row has one cell fewer; it is centred under the first.
        const float rowShift = row == 1 ? cellWidth * (kFishColumns * 2 - kPaidKinds) / 2 : 0;
        // A cell is 876 / 7, about 125.1 wide. Kind 7 is row 1, column 0: the shift is half a
        // cell, 62.6, so its centre is 22 + 62.6 + 62.6, about 147.
        const float cx = kMargin + rowShift + cellWidth * (col + 0.5f);
        // y grows upwards, so the second row lies one cell height lower. In each cell the picture
        // ends 46 below the top and the number starts at 50.
        const float cellTop = top - row * kFishCellHeight;
        const std::string frame = std::string(kFishKindTable[kind].filePrefix) + "_1.png";
        addPicture(frame, cx, cellTop - kFishPictureHeight / 2 - 2, cellWidth - 10,
                   kFishPictureHeight);
        addText(std::to_string(coinsFor(kind, level)), cx, cellTop - kFishPictureHeight - 6, 0,
                kHeadingSize, true);
    }
}

float Paytable::addText(const std::string& text, float x, float y, float width, float size,
                        bool heading) {
    if (!_panel) {
        return 0;
    }
    // Noted before the label is made, so getTexts() has the line even when the label fails.
    _texts.push_back(text);
    // No width means a single line centred on x; a positive width means a block that wraps and
    // hangs down from its top left corner.
    const bool centred = width <= 0;
    engine::Label* label = engine::Label::create(
        text, "chinese", size, centred ? engine::Size::kZero : engine::Size(width, 0),
        engine::TextHAlignment::Left);
    if (!label) {
        return 0;
    }
    label->setTextColor(heading ? kGold : kTextColor);
    label->setAnchorPoint(centred ? engine::Vec2(0.5f, 1) : engine::Vec2(0, 1));
    label->setPosition(x, y);
    _panel->addChild(label);
    return label->getContentSize().height;
}

engine::Node* Paytable::addPicture(const std::string& frame, float x, float y, float w, float h) {
    engine::SpriteFrame* picture =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    if (!_panel || !picture) {
        engine::log("Paytable: no picture %s; its place stays empty", frame.c_str());
        return nullptr;
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(picture);
    const engine::Size size = sprite->getContentSize();
    // An empty picture would divide by zero. The smaller ratio keeps the proportions: 100 x 50 in
    // a 34 x 34 box is scaled by 0.34 to 34 x 17.
    if (size.width > 0 && size.height > 0) {
        sprite->setScale(std::min(w / size.width, h / size.height));
    }
    sprite->setPosition(x, y);
    _panel->addChild(sprite);
    return sprite;
}

// --- holding the sea ---

void Paytable::holdSea() {
    if (!_sea) {
        return;
    }
    // Every node of the play scene that runs now is paused, and only those are resumed.
    std::vector<engine::Node*> pending{_sea.get()};
    while (!pending.empty()) {
        engine::Node* node = pending.back();
        pending.pop_back();
        // The overlay and its children are left out, or it would stop itself if it already hangs
        // under the sea.
        if (node == this) {
            continue;
        }
        // A node that was paused before stays off the list and so stays paused after closing. Its
        // children are still visited, as they may be running.
        if (!node->isPaused()) {
            node->pause();
            _paused->pushBack(node);
        }
        for (engine::Node* child : node->getChildren()) {
            pending.push_back(child);
        }
    }
}

void Paytable::releaseSea() {
    // The list does not exist yet if init() failed early.
    if (!_paused) {
        return;
    }
    for (engine::Node* node : *_paused) {
        node->resume();
    }
    _paused->clear();
}

void Paytable::close() {
    // A tap and a key may both ask to close; the second request ends here.
    if (_closing) {
        return;
    }
    _closing = true;
    // Removal comes last because it may drop the last reference to this overlay.
    releaseSea();
    removeFromParent();
}

void Paytable::onExit() {
    // Covers a removal that did not go through close(), after which the sea would otherwise stay
    // frozen.
    releaseSea();
    Layer::onExit();
}

bool Paytable::onTouchBegan(engine::Touch*) {
    return true;
}

void Paytable::onTouchEnded(engine::Touch*) {
    close();
}

void Paytable::onKeyReleased(engine::KeyCode) {
    close();
}
