/*
 * Runs the quit dialog as a toggle around one static pointer, s_shown. receivBackKey() sets the
 * pointer when it opens a dialog, and each way of closing clears it, with onExit() and the
 * destructor as the last nets. The quit button reports the coins and saves at once, then leaves
 * the end of the application to a timer on the dialog itself. Removing the dialog within that
 * delay therefore cancels the end, but not the report or the save.
 */
#include "dialogs/GameQuitLayer.h"

#include <iterator>

#include "data/GameData.h"
#include "data/ServiceLine.h"
#include "data/ToUTF8.h"
#include "dialogs/ButtonPress.h"
#include "dialogs/LayoutNode.h"
#include "engine/base/Color.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"
#include "services/DataStatistics.h"

namespace {

constexpr const char* kOwner = "GameQuitLayer";
constexpr const char* kExitKey = "GameQuitLayer::exitGame";
constexpr engine::Color4B kServiceLineColor(255, 212, 60, 255);
constexpr float kServiceLineScale = 0.55f;

// The coins left, reported on quitting: the first bucket whose upper end is not below them.
struct ScoreBucket {
    int most;  // coins, inclusive
    const char* text;
};
constexpr ScoreBucket kScoreBuckets[] = {
    {300, "0~300"},        {1000, "301~1000"},     {3000, "1001~3000"},    {6000, "3001~6000"},
    {10000, "6001~10000"}, {20000, "10001~20000"}, {40000, "20001~40000"},
};
constexpr const char* kAboveAllBuckets = "40000+";

// scoreBucket() takes the first row that fits, so the rows must ascend. If the 1000 row stood
// before the 300 row, 200 coins would be reported as "301~1000".
constexpr bool bucketsAscend() {
    for (size_t i = 1; i < std::size(kScoreBuckets); ++i) {
        if (kScoreBuckets[i].most <= kScoreBuckets[i - 1].most) {
            return false;
        }
    }
    return true;
}
static_assert(bucketsAscend(), "the coin buckets follow each other upwards");

}  // namespace

GameQuitLayer* GameQuitLayer::s_shown = nullptr;

void GameQuitLayer::receivBackKey(engine::Node* gameLayer) {
    if (s_shown) {
        GameQuitLayer* shown = s_shown;
        // Cleared before the removal, so forgetIfShown(), called from onExit(), finds nothing left
        // to do.
        s_shown = nullptr;
        // Its timers go with it, a waiting end of the game too.
        shown->removeFromParent();
        engine::log("GameQuitLayer::receivBackKey closed");
        return;
    }
    // Without a layer an open dialog can still be closed above, but no new one is made.
    if (!gameLayer) {
        return;
    }
    GameQuitLayer* dialog = create();
    if (!dialog) {
        return;
    }
    // Set only after create() has succeeded; after a failure it stays null and the next back key
    // tries again.
    s_shown = dialog;
    gameLayer->addChild(dialog, kZOrder);
    engine::log("GameQuitLayer::receivBackKey shown");
}

GameQuitLayer* GameQuitLayer::create() {
    auto* dialog = new GameQuitLayer;
    return engine::finishCreate(dialog, dialog->init());
}

// Covers a dialog destroyed without an onExit(), which would otherwise leave s_shown pointing at
// freed memory.
GameQuitLayer::~GameQuitLayer() {
    forgetIfShown();
}

bool GameQuitLayer::init() {
    if (!StudioBaseLayer::init(0, false, true)) {
        return false;
    }
    engine::Node* root = engine::ui::LayoutLoader::createNode(kLayoutFile);
    if (!root) {
        engine::log("GameQuitLayer: no layout from %s; the quit dialog is not shown", kLayoutFile);
        return false;
    }
    addChild(root);
    _quit = LayoutNode::find<engine::ui::Button>(root, "Button_Quit", kOwner, kLayoutFile);
    _continue = LayoutNode::find<engine::ui::Button>(root, "Button_Continue", kOwner, kLayoutFile);
    // Either button may be missing; the dialog still shows, and the back key can close it through
    // receivBackKey().
    for (engine::ui::Button* button : {_quit, _continue}) {
        if (button) {
            button->setPressedActionEnabled(true);
            button->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) {
                    buttonTouchEvent(sender, type);
                });
        }
    }
    if (auto* line = LayoutNode::find<engine::ui::TextBMFont>(root, "BitmapFontLabel_QQ", kOwner,
                                                              kLayoutFile)) {
        line->setString(ToUTF8::getInstance()->gbkToUtf8(ServiceLine::gbkText().c_str()));
        line->setTextColor(kServiceLineColor);
        line->setScale(kServiceLineScale);
    }
    return true;
}

void GameQuitLayer::buttonTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type) {
    // The null test matters because a button missing from the layout is stored as nullptr, and a
    // null sender would compare equal to it.
    if (_quitting || !sender) {
        return;
    }
    if (!ButtonPress::acts(type)) {
        return;
    }
    if (sender == _quit) {
        // Set first, so that no further press can report twice or let continue close the dialog
        // during the delay.
        _quitting = true;
        gameExitScore();
        GameData::getInstance()->save();
        scheduleOnce([this](float dt) { exitGame(dt); }, kExitDelay, kExitKey);
    } else if (sender == _continue) {
        exit();
    }
}

void GameQuitLayer::exit() {
    GameData::getInstance()->save();
    // Forgotten before closeLayer(), so the next back key opens a new dialog instead of removing
    // this one.
    if (s_shown == this) {
        s_shown = nullptr;
    }
    closeLayer();
}

void GameQuitLayer::gameExitScore() {
    const char* bucket = scoreBucket(GameData::getInstance()->getGameScore());
    DataStatistics::umengEvent("exitScore", {{"leftScore", bucket}});
    engine::log("GameQuitLayer::gameExitScore()");
}

void GameQuitLayer::exitGame(float) {
    DataStatistics::umengEnd();
    engine::Director::getInstance()->end();
}

// The upper ends are inclusive: 300 gives "0~300", 301 gives "301~1000" and 40001 falls through to
// "40000+". A negative balance lands in the first bucket.
const char* GameQuitLayer::scoreBucket(int coins) {
    for (const ScoreBucket& bucket : kScoreBuckets) {
        if (coins <= bucket.most) {
            return bucket.text;
        }
    }
    return kAboveAllBuckets;
}

void GameQuitLayer::onExit() {
    forgetIfShown();
    StudioBaseLayer::onExit();
}

// Compares with `this`, so a dialog that goes late does not clear the pointer to a newer one.
void GameQuitLayer::forgetIfShown() {
    if (s_shown == this) {
        s_shown = nullptr;
    }
}
