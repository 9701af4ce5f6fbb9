// What the game says to the player: the shot price on the cannon, the notice of a dearer
// cannon after a level-up, the toasts that answer refused actions, the paytable and the
// first-run guide, and the dump's "language" and "toast".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "PropsFixture.h"
#include "dialogs/FeedbackToast.h"
#include "dialogs/GameTips.h"
#include "dialogs/NamedDialog.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "fish/FishKindTable.h"
#include "harness/GameDump.h"
#include "play/FirstRunGuide.h"
#include "play/GameTimer.h"
#include "play/Paytable.h"
#include "weapons/BombBulletManager.h"
#include "weapons/Cannon.h"
#include "widgets/ShotPriceLabel.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::ui::TouchEventType;

// One frame of the headless clock. The price label and the guide's visibility are checked after
// such a step, not straight after the action.
constexpr double kFrame = 1.0 / 60;

// Toasts hang on the scene and not on the play layer, so searches for them start here. It is asked
// anew each time because a test may replace the scene.
engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}
std::vector<std::string> dialogs() {
    return NamedDialog::openDialogs(runningScene());
}
bool isOpen(const std::string& name) {
    const std::vector<std::string> open = dialogs();
    return std::find(open.begin(), open.end(), name) != open.end();
}
// Goes through the dispatcher, so whatever lies on top gets the touch first. Tests that call the
// layer's onTouchBegan themselves skip that order.
void click(const Vec2& at) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouch(TouchPhase::Began, 1, at);
    events->dispatchTouch(TouchPhase::Ended, 1, at);
}
// Sends the release as well as the press, since the play scene has a handler for released keys
// that the paytable test watches for.
void key(engine::KeyCode code) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchKey(code, true);
    events->dispatchKey(code, false);
}
// Starts from the middle of the node's own space, so neither its anchor point nor a scaled parent
// shifts the result.
Vec2 worldCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}
engine::Rect worldBox(const engine::Node* node) {
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = node->convertToWorldSpace(
        Vec2(node->getContentSize().width, node->getContentSize().height));
    return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}
// Every node of type T under root, in drawing order.
template <typename T>
std::vector<T*> findAll(engine::Node* root) {
    // The root itself counts when it is a T, and a parent comes before its children. The result is
    // a separate list, so a caller can remove a node from the tree while holding it, but must not
    // touch pointers to nodes deleted that way.
    std::vector<T*> found;
    if (auto* t = dynamic_cast<T*>(root)) {
        found.push_back(t);
    }
    for (engine::Node* child : root->getChildren()) {
        for (T* t : findAll<T>(child)) {
            found.push_back(t);
        }
    }
    return found;
}
// Returns the first notice found, and an empty string when there is none; tips of other kinds are
// passed over.
std::string noticeText(engine::Node* root) {
    for (GameTips* tips : findAll<GameTips>(root)) {
        if (tips->getKind() == GameTips::TIPS_NOTICE) {
            return tips->getText();
        }
    }
    return "";
}

// --- the shot price ---

class ShotPriceTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        // The base goes first because it sets up the settings store. The level is then written
        // before the play scene is built, so that the scene starts with it.
        PlaySceneFixture::SetUp();
        // Level 9 allows every cannon.
        engine::UserDefault::getInstance()->setIntegerForKey("m_cur_level", 9);
        ASSERT_NE(startPlayScene(), nullptr);
        app.advance(0.5);
    }
    std::string shown() const { return layer->getShotPriceLabel()->getShownText(); }
    // Gives null both for a name that is not in the layout and for a node that is not a button.
    engine::ui::Button* button(const char* name) const {
        return dynamic_cast<engine::ui::Button*>(
            engine::ui::LayoutLoader::findNode(layer->getRoot(), name));
    }
};

TEST_F(ShotPriceTest, ThePriceOfEveryLevelFollowsThePlusAndMinusButtons) {
    // Indexed by the cannon type, which counts from 0: type 4 costs 230 coins a shot.
    const char* prices[] = {"20", "40", "50", "100", "230", "440", "900", "1200", "2000"};
    ASSERT_EQ(layer->getCannon()->getCannonType(), 0);
    EXPECT_EQ(shown(), "20");
    // Eight presses climb from type 0 to type 8, the last one; the ninth press, after the loop,
    // has nowhere higher to go.
    for (int level = 1; level <= 8; ++level) {
        layer->addCannonSize(button("m_pBnAdd"), TouchEventType::BEGAN);
        app.advance(kFrame);
        EXPECT_EQ(layer->getCannon()->getCannonType(), level);
        EXPECT_EQ(shown(), prices[level]) << level;
    }
    layer->addCannonSize(button("m_pBnAdd"), TouchEventType::BEGAN);  // wraps to the first
    app.advance(kFrame);
    EXPECT_EQ(shown(), "20");
    layer->reduceCannonSize(button("m_pBnReduce"), TouchEventType::BEGAN);  // and back
    app.advance(kFrame);
    EXPECT_EQ(shown(), "2000");
}

TEST_F(ShotPriceTest, TheLoweringBeforeAShotAndTheSpecialModesShowAtOnce) {
    layer->getCannon()->changeToNormalLevel(3);
    app.advance(kFrame);
    EXPECT_EQ(shown(), "100");
    // Type 3 costs 100 a shot, but 20 coins pay only for type 0. The touch therefore lowers the
    // cannon first and still fires, which is why onTouchBegan returns true.
    GameData::getInstance()->setGameScore(20);
    // The reference keeps the touch alive for as long as the test uses it.
    engine::RefPtr<engine::Touch> touch(engine::Touch::create(1, Vec2(480, 300)));
    EXPECT_TRUE(layer->onTouchBegan(touch.get()));
    app.advance(kFrame);
    EXPECT_EQ(shown(), "20");
    EXPECT_TRUE(layer->getShotPriceLabel()->isVisible());
    // The super cannon costs nothing a shot: no price; it comes back with the normal barrel.
    layer->getCannon()->changeToSuperPower();
    app.advance(kFrame);
    // Text and visibility are checked separately, as an empty label could still count as visible.
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(layer->getShotPriceLabel()->isVisible());
}

TEST_F(ShotPriceTest, ThePriceSitsOnTheCannonBetweenItsButtons) {
    const engine::Rect price = worldBox(layer->getShotPriceLabel());
    // The whole price box, not just its middle, has to lie between the centres of the two buttons.
    EXPECT_GT(price.origin.x, worldCentre(button("m_pBnReduce")).x);
    EXPECT_LT(price.origin.x + price.size.width, worldCentre(button("m_pBnAdd")).x);
    EXPECT_GE(price.origin.y, 0);
    // The limit is 540 / 10 = 54 units from the bottom.
    EXPECT_LT(price.origin.y + price.size.height, 540 / 10.0f);  // in the strip of the cannon
}

// --- the level-up notice ---

class LevelUpNoticeTest : public PlaySceneFixture {
protected:
    // Starts the scene itself, so a test calls this instead of startPlayScene. An assertion that
    // fails in here leaves only this helper, and the test that called it goes on.
    void levelUp() {
        ASSERT_NE(startPlayScene(), nullptr);
        app.advance(0.5);
        GameData* data = GameData::getInstance();
        // Gives what is missing to the next level plus one point: with 30 points now and a
        // threshold of 100, that is 100 - 30 + 1 = 71.
        layer->updateUIExp(data->getNextLevelRecord()->getExp() - data->getCurExp() + 1);
        ASSERT_EQ(data->getCurLevel(), 2);
    }
};

TEST_F(LevelUpNoticeTest, ALevelUpThatMakesTheCannonDearerSaysSo) {
    levelUp();
    // Types count from 0 while the text counts from 1, so type 1 is "Cannon 2", at 40 coins.
    EXPECT_EQ(layer->getCannon()->getCannonType(), 1);
    EXPECT_EQ(noticeText(layer->getRoot()), "Level 2! Cannon 2 now: 40 coins a shot");
    // A tenth of a second past the notice's time, so that the check does not hang on the exact
    // last frame.
    app.advance(GameTips::kNoticeSeconds + 0.1);
    EXPECT_EQ(noticeText(layer->getRoot()), "");
}

TEST_F(LevelUpNoticeTest, NoNoticeWhenTheCannonStaysAsItIs) {
    ASSERT_NE(startPlayScene(), nullptr);
    app.advance(0.5);
    layer->getCannon()->changeToEnergyBall();  // a special mode keeps its barrel
    GameData* data = GameData::getInstance();
    layer->updateUIExp(data->getNextLevelRecord()->getExp() - data->getCurExp() + 1);
    // Shows that the level did rise, so the missing notice is not due to a missing level-up.
    EXPECT_EQ(data->getCurLevel(), 2);
    EXPECT_EQ(noticeText(layer->getRoot()), "");
}

class ChineseLevelUpNoticeTest : public LevelUpNoticeTest {
protected:
    // Set in the constructor because SetUp reads it to load the texts; the body of a test would be
    // too late.
    ChineseLevelUpNoticeTest() { language = Language::kChinese; }
};

TEST_F(ChineseLevelUpNoticeTest, TheNoticeSpeaksThePlayersLanguage) {
    levelUp();
    // The digits stand in literals of their own because a hex escape swallows every hex digit that
    // follows: \xb0 directly before a 2 would be read as \xb02.
    EXPECT_EQ(noticeText(layer->getRoot()),
              "\xe5\x8d\x87\xe5\x88\xb0"
              "2"
              "\xe7\xba\xa7\xef\xbc\x81\xe7\x82\xae\xe5\x8f\xb0"
              "\xe5\x8d\x87\xe4\xb8\xba"
              "2"
              "\xe7\xba\xa7\xef\xbc\x9a\xe6\xaf\x8f\xe7\x82\xae"
              "40"
              "\xe9\x87\x91\xe5\xb8\x81");
}

// --- toasts ---

class RefusalToastTest : public PropsFixture {
public:
    // The cases of the table below act through these.
    using PlaySceneFixture::layer;
    using PropsFixture::press;
    using PropsFixture::setProps;
    // Empty when no toast stands, which is how the tests tell silence from an answer.
    static std::string toast() { return FeedbackToast::currentText(runningScene()); }
    // Hands the touch straight to the play layer and ignores the result, since several cases
    // expect it to be refused.
    void touch(const Vec2& at) {
        engine::RefPtr<engine::Touch> t(engine::Touch::create(1, at));
        layer->onTouchBegan(t.get());
    }
    // Calls the handler directly with BEGAN alone, which is enough to change the level or get a
    // refusal.
    void pressLevel(bool up) {
        auto* b = dynamic_cast<engine::ui::Button*>(
            engine::ui::LayoutLoader::findNode(layer->getRoot(), up ? "m_pBnAdd" : "m_pBnReduce"));
        ASSERT_NE(b, nullptr);
        if (up) {
            layer->addCannonSize(b, TouchEventType::BEGAN);
        } else {
            layer->reduceCannonSize(b, TouchEventType::BEGAN);
        }
    }
    // Unlike the cannon's level buttons, these get the full press, BEGAN and then ENDED.
    void pressTop(const char* name) {
        auto* b = dynamic_cast<engine::ui::Button*>(
            engine::ui::LayoutLoader::findNode(layer->getRoot(), name));
        ASSERT_NE(b, nullptr) << name;
        layer->onButtonClick(b, TouchEventType::BEGAN);
        layer->onButtonClick(b, TouchEventType::ENDED);
    }
};

// Each case brings about one reason for a refusal and keeps the other reasons out of the way, so
// that the toast can only name the one meant.
TEST_F(RefusalToastTest, EveryRefusedActionSaysWhy) {
    struct Case {
        const char* what;
        // Takes the fixture as an argument, so the lambdas capture nothing and can stand in a
        // plain table.
        std::function<void(RefusalToastTest&)> action;
        const char* toast;
    } cases[] = {
        {"laser, none left",
         [](auto& t) {
             // The stocks are, in order, lasers, energy balls, bombs and bait.
             t.setProps(0, 1, 1, 1);
             t.press("m_pBnEle");
         },
         "No lasers left. Win more on the Lucky Wheel and in daily rewards."},
        {"laser, energy ball up",
         [](auto& t) {
             // A laser is in stock, so the second press can fail only because the energy ball is
             // up.
             t.setProps(1, 1, 1, 1);
             t.press("m_pBnMine");
             t.press("m_pBnEle");
         },
         "The cannon is already powered up. Use that first."},
        {"bomb, none left",
         [](auto& t) {
             t.setProps(1, 1, 0, 1);
             t.press("m_pBnBomb");
         },
         "No bombs left. Win more on the Lucky Wheel and in daily rewards."},
        {"bomb, a salvo falling",
         [](auto& t) {
             // Two bombs, so that the second press meets the falling salvo and not an empty stock.
             t.setProps(1, 1, 2, 1);
             t.press("m_pBnBomb");
             t.press("m_pBnBomb");
         },
         "Wait for the bombs to land first."},
        {"energy ball, laser up",
         [](auto& t) {
             // The same clash as above with the order turned round: now the laser is up first.
             t.setProps(1, 1, 1, 1);
             t.press("m_pBnEle");
             t.press("m_pBnMine");
         },
         "The cannon is already powered up. Use that first."},
        {"energy ball, none left",
         [](auto& t) {
             t.setProps(1, 0, 1, 1);
             t.press("m_pBnMine");
         },
         "No energy balls left. Collect more in daily rewards."},
        {"bait, fish tide",
         [](auto& t) {
             // Bait is in stock here; the mode has to change before the press for the tide to be
             // the reason.
             t.setProps(1, 1, 1, 1);
             t.layer->changeToMatrixMode();
             t.press("m_pBnBait");
         },
         "Bait doesn't work while a Fish Tide is on."},
        {"bait, none left",
         [](auto& t) {
             t.setProps(1, 1, 1, 0);
             t.press("m_pBnBait");
         },
         "No bait left. Win more on the Lucky Wheel and in daily rewards."},
        {"bait, one waiting",
         [](auto& t) {
             // The second bait keeps "none left" from being the answer while the first still waits
             // for its touch.
             t.setProps(1, 1, 1, 2);
             t.press("m_pBnBait");
             t.press("m_pBnBait");
         },
         "Touch the sea to drop your bait."},
        {"bait, one in the water",
         [](auto& t) {
             t.setProps(1, 1, 1, 2);
             t.press("m_pBnBait");
             // This touch drops the waiting bait, which turns the next refusal from "touch the
             // sea" into "already in the water".
             t.touch(Vec2(400, 300));
             t.press("m_pBnBait");
         },
         "There's already bait in the water."},
        {"a touch without coins",
         [](auto& t) {
             // One coin less than the cheapest shot costs, so lowering the cannon cannot help
             // either.
             data()->setGameScore(19);
             t.touch(Vec2(480, 300));
         },
         "Not enough coins for a shot. A free top-up comes when the countdown ends."},
        {"a touch in the cannon's strip", [](auto& t) { t.touch(Vec2(200, 20)); },
         "Touch the sea above the cannon to fire."},
        {"+ in a special mode",
         [](auto& t) {
             // The laser is a special mode, and the + is refused for that reason before the
             // player's level matters.
             t.setProps(1, 1, 1, 1);
             t.press("m_pBnEle");
             t.pressLevel(true);
         },
         "You can't change the cannon while it's powered up."},
        {"+ at level 1", [](auto& t) { t.pressLevel(true); },
         "Level up to unlock a bigger cannon."},
        {"- at level 1", [](auto& t) { t.pressLevel(false); },
         "Level up to unlock a bigger cannon."},
        {"free coins not ready", [](auto& t) { t.pressTop("Button_light"); },
         "Your free coins aren't ready yet: 2:00 to go."},  // the still sea's clock stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp once, and calls TearDown after the last case.
        // Doing both here in between gives each case a new scene, with no toast, mode or bait left
        // from the case before.
        TearDown();
        SetUp();
        c.action(*this);
        EXPECT_EQ(toast(), c.toast);
    }
}

TEST_F(RefusalToastTest, WhatIsDoneSaysNothing) {
    setProps(1, 1, 1, 1);
    // A bomb that is in stock and a shot that can be paid for are both carried out, so neither may
    // leave a toast.
    press("m_pBnBomb");
    touch(Vec2(480, 300));
    EXPECT_EQ(toast(), "");
}

TEST_F(RefusalToastTest, OneToastAtATimeThatGoesAndDoesNotStopPlay) {
    setProps(0, 0, 1, 1);
    // Two refusals with no time between them: the second toast must take the place of the first,
    // not wait or stack.
    press("m_pBnEle");
    press("m_pBnMine");
    size_t toasts = 0;
    for (engine::Node* child : runningScene()->getChildren()) {
        // The comparison adds 1 for each child with the toast's name and 0 for the others.
        toasts += child->getName() == FeedbackToast::kNodeName;
    }
    EXPECT_EQ(toasts, 1u);
    EXPECT_EQ(toast(), "No energy balls left. Collect more in daily rewards.");
    // The sea still takes shots under it.
    engine::RefPtr<engine::Touch> shot(engine::Touch::create(1, Vec2(480, 300)));
    EXPECT_TRUE(layer->onTouchBegan(shot.get()));
    // The shot cost 20 coins, the price of the first cannon: 1000 - 20 = 980.
    EXPECT_EQ(data()->getGameScore(), 980);
    // The toast first stands, then fades; both times must pass before its text is gone.
    app.advance(FeedbackToast::kHoldSeconds + FeedbackToast::kFadeSeconds + 0.1);
    EXPECT_EQ(toast(), "");
}

TEST_F(RefusalToastTest, TheDumpSaysTheLanguageAndTheToast) {
    nlohmann::json d = nlohmann::json::parse(GameDump::toJson(layer));
    EXPECT_EQ(d["language"], "en");
    // Without a toast the field is null, not an empty string, and readers of the dump have to
    // allow for that.
    EXPECT_TRUE(d["toast"].is_null());
    setProps(0, 1, 1, 1);
    press("m_pBnEle");
    // The dump is text made at the moment of the call, so it has to be taken again after the
    // refusal.
    d = nlohmann::json::parse(GameDump::toJson(layer));
    EXPECT_EQ(d["toast"], "No lasers left. Win more on the Lucky Wheel and in daily rewards.");
}

class ChineseToastTest : public RefusalToastTest {
protected:
    ChineseToastTest() { language = Language::kChinese; }
};

TEST_F(ChineseToastTest, AChinesePlayerIsAnsweredInChinese) {
    setProps(1, 1, 1, 0);
    press("m_pBnBait");
    EXPECT_EQ(toast(),
              "\xe9\xb1\xbc\xe9\xa5\xb5\xe7\x94\xa8\xe5\xae\x8c\xe4\xba\x86\xef\xbc\x8c"
              "\xe5\x8f\xaf\xe5\x9c\xa8\xe5\xb9\xb8\xe8\xbf\x90\xe5\xa4\xa7\xe8\xbd\xac"
              "\xe7\x9b\x98\xe5\x92\x8c\xe6\xaf\x8f\xe6\x97\xa5\xe7\x99\xbb\xe5\xbd\x95"
              "\xe4\xb8\xad\xe8\x8e\xb7\xe5\xbe\x97");
    // The dump gives the short language code, here from the same setting that chose the text of
    // the toast.
    EXPECT_EQ(nlohmann::json::parse(GameDump::toJson(layer))["language"], "zh");
}

// --- the paytable ---

class PaytableTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        ASSERT_NE(startPlayScene(), nullptr);
        app.advance(2.5);  // the first fish are in the sea
    }
    // Searches afresh on each call and gives null while the table is closed.
    Paytable* paytable() const {
        std::vector<Paytable*> all = findAll<Paytable>(runningScene());
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(PaytableTest, ListsEveryFishWithItsCoinsForTheCurrentCannon) {
    layer->getCannon()->changeToNormalLevel(2);  // 50 coins a shot, payout 2.5: whole 2
    key(engine::KeyCode::F1);
    ASSERT_NE(paytable(), nullptr);
    // A reference into the open table, so it must not be used after the table closes.
    const std::vector<std::string>& texts = paytable()->getTexts();
    auto has = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(
        has("Cannon 3: 50 coins a shot, catches pay \xc3\x97"
            "2"));
    // The listed coins use the payout cut to a whole number: 2.5 becomes 2, so a fish worth 15 is
    // listed at 30.
    for (int kind = 0; kind < 13; ++kind) {
        EXPECT_TRUE(has(std::to_string(kFishKindTable[kind].coins * 2))) << kind;
    }
    // In this loop the name key means the text key and hides the helper that sends key presses.
    for (const char* key : {"paytable.gold_ring", "paytable.red_flash", "paytable.gift_fish",
                            "paytable.laser", "paytable.energy", "paytable.bomb", "paytable.bait",
                            "paytable.power", "paytable.props_cost"}) {
        EXPECT_TRUE(has(tr(key))) << key;
    }
    struct Case {
        // Kind 0 pays 15 with the first cannon and 30 with the third; multiplying by 2.5 before
        // cutting would give 37. Kinds 13 and 14 pay no coins, whatever the cannon.
        int kind, level, coins;
    } cases[] = {{0, 0, 15}, {0, 2, 30}, {12, 8, 12000}, {4, 3, 320}, {13, 8, 0}, {14, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Paytable::coinsFor(c.kind, c.level), c.coins) << c.kind << " " << c.level;
    }
}

TEST_F(PaytableTest, ItTakesAwayAToastThatWouldStandOverIt) {
    layer->refuse("toast.no_bomb");
    // Without a toast standing here, the check at the end would prove nothing.
    ASSERT_NE(FeedbackToast::currentText(runningScene()), "");
    key(engine::KeyCode::F1);
    EXPECT_TRUE(isOpen("Paytable"));
    EXPECT_EQ(FeedbackToast::currentText(runningScene()), "");
}

TEST_F(PaytableTest, TheSeaStandsStillWhileItIsOpen) {
    // front() below needs at least one fish, which the wait in SetUp provides.
    ASSERT_FALSE(layer->getFishes()->empty());
    Fish* fish = layer->getFishes()->snapshot().front();
    key(engine::KeyCode::F1);
    ASSERT_TRUE(isOpen("Paytable"));
    // Read after the table has opened, so any movement up to that moment does not count.
    const Vec2 at = fish->getPosition();
    const int sea = static_cast<int>(layer->getFishes()->size());
    app.advance(3);
    EXPECT_EQ(fish->getPosition(), at);
    EXPECT_EQ(static_cast<int>(layer->getFishes()->size()), sea);
    // A touch on the sea neither fires nor reaches the play scene: it closes the table.
    const int shots = layer->getPlayTally().shots;
    click(Vec2(480, 300));
    EXPECT_EQ(layer->getPlayTally().shots, shots);
    EXPECT_FALSE(isOpen("Paytable"));
    app.advance(0.5);
    // The same fish moves again, so the sea was only held and not emptied or rebuilt.
    EXPECT_NE(fish->getPosition(), at);
}

TEST_F(PaytableTest, AnyKeyTheBackKeyOrAClickClosesIt) {
    struct Case {
        const char* what;
        std::function<void()> close;
    } cases[] = {
        {"space", [] { key(engine::KeyCode::SPACE); }},
        {"F1 again", [] { key(engine::KeyCode::F1); }},
        {"the back key", [] { key(engine::KeyCode::BACK); }},
        {"a click", [] { click(Vec2(100, 500)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens the table anew, which works only because the case before has closed it.
        key(engine::KeyCode::F1);
        ASSERT_TRUE(isOpen("Paytable"));
        // The capture starts after the opening F1, so that only what the closing input causes is
        // searched.
        engine::startLogCapture();
        c.close();
        const std::string log = engine::stopLogCapture();
        EXPECT_FALSE(isOpen("Paytable"));
        // The key stopped at the table: the play scene did not get it.
        EXPECT_EQ(log.find("GameLayer::onKeyReleased"), std::string::npos) << log;
    }
}

TEST_F(PaytableTest, TheHelpButtonOpensItAndCoversNoOtherButtonOrPanel) {
    engine::ui::Button* help = layer->getHelpButton();
    ASSERT_NE(help, nullptr);
    // The button is placed in the world, like the others, so boxes from different parents can be
    // compared.
    const engine::Rect box = worldBox(help);
    for (const char* name :
         {"Image_freeGolden_bg", "Button_Lottery", "Button_Exchange_fare", "Image_exp_panel"}) {
        engine::Node* other = engine::ui::LayoutLoader::findNode(layer->getRoot(), name);
        // worldBox reads the node at once, so a name missing from the layout has to stop the test
        // here.
        ASSERT_NE(other, nullptr) << name;
        EXPECT_FALSE(box.intersectsRect(worldBox(other))) << name;
    }
    // The button's lower edge must lie above 540 * 0.85 = 459.
    EXPECT_GT(box.origin.y, 540 * 0.85f);  // in the top panel
    click(worldCentre(help));
    EXPECT_TRUE(isOpen("Paytable"));
}

// --- the first-run guide ---

class FirstRunGuideTest : public PlaySceneFixture {
protected:
    // Turns both defaults of the base round: the guide has not been seen, and today's login reward
    // is still waiting, so the login dialog opens first.
    FirstRunGuideTest() {
        firstRunGuideDone = false;
        todaysLoginRewardTaken = false;
    }
    // Null before the guide starts and after it ends, so tests ask for it each time and do not
    // keep the pointer.
    FirstRunGuide* guide() const { return layer->getFirstRunGuide(); }
    void closeLogin() {
        // Walks all nodes and casts each one, because the dialog is recognised by its dialog name
        // and not by its node type.
        for (engine::Node* node : findAll<engine::Node>(layer)) {
            if (auto* named = dynamic_cast<NamedDialog*>(node);
                named && std::string(named->dialogName()) == "LoginLayer") {
                // The walk must end right after this: the list may still hold children that are
                // deleted along with the dialog.
                node->removeFromParent();
                return;
            }
        }
        FAIL() << "no login dialog";
    }
    // The name must exist in the layout, as the node found is used without a check.
    Vec2 buttonCentre(const char* name) const {
        return worldCentre(engine::ui::LayoutLoader::findNode(layer->getRoot(), name));
    }
};

TEST_F(FirstRunGuideTest, StartsAfterTheFirstDialogAndEachStepEndsByDoingIt) {
    ASSERT_NE(startPlayScene(), nullptr);
    app.advance(3);
    ASSERT_TRUE(isOpen("LoginLayer"));
    // The guide waits: while the login dialog is open it has not even been created.
    EXPECT_EQ(guide(), nullptr);
    closeLogin();
    app.advance(0.6);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(dialogs(), std::vector<std::string>{"FirstRunGuide"});
    EXPECT_EQ(guide()->getStep(), FirstRunGuide::STEP_FIRE);
    EXPECT_EQ(guide()->getText(), "Touch the sea to fire");
    // A touch on the sea is the game's: it fires, and that ends the step.
    click(Vec2(300, 300));
    // The count proves that the guide let the touch through to the sea and did not merely take it
    // as a sign to go on.
    EXPECT_EQ(layer->getPlayTally().shots, 1);
    EXPECT_EQ(guide()->getStep(), FirstRunGuide::STEP_CANNON);
    EXPECT_EQ(guide()->getText(), "\xe2\x88\x92 / + change the cannon and its price");
    // The press on + is what ends the step; it does not depend on the cannon getting bigger.
    click(buttonCentre("m_pBnAdd"));
    EXPECT_EQ(guide()->getStep(), FirstRunGuide::STEP_PROPS);
    click(buttonCentre("m_pBnBomb"));
    EXPECT_EQ(guide(), nullptr);
    // The done mark is what keeps the guide away in the next run, checked below with the same
    // settings store.
    EXPECT_TRUE(FirstRunGuide::isDone());

    // The next run shows it no more.
    engine::Director::getInstance()->replaceScene(GameLayer::createScene());
    // The new scene takes over only when the clock runs, so the layer can be looked up only after
    // this step.
    app.advance(0.1);
    // guide() reads this pointer, which would otherwise still name the layer of the replaced
    // scene.
    layer = AppDelegate::findGameLayer();
    ASSERT_NE(layer, nullptr);
    // As long as the wait that brought up the login dialog in the first run, so the guide has had
    // its chance to appear.
    app.advance(3);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(isOpen("FirstRunGuide"));
}

TEST_F(FirstRunGuideTest, ItStepsAsideWhileAnotherDialogIsOpen) {
    // SetUp has already run with the constructor's value, so the flag takes effect only through
    // the TearDown and SetUp that follow. The members keep their values across both.
    todaysLoginRewardTaken = true;
    TearDown();
    SetUp();
    ASSERT_NE(startPlayScene(), nullptr);
    app.advance(0.6);
    ASSERT_NE(guide(), nullptr);
    EXPECT_TRUE(guide()->isVisible());
    click(buttonCentre("Button_Lottery"));
    app.advance(kFrame);
    ASSERT_TRUE(isOpen("GameLottery"));
    // The guide is hidden, not removed: the pointer stays valid and the step is kept.
    EXPECT_FALSE(guide()->isVisible());
    for (engine::Node* node : findAll<engine::Node>(layer)) {
        if (auto* named = dynamic_cast<NamedDialog*>(node);
            named && std::string(named->dialogName()) == "GameLottery") {
            node->removeFromParent();
            // Leaves the loop for the same reason as closeLogin does: the rest of the list may be
            // stale.
            break;
        }
    }
    app.advance(kFrame);
    EXPECT_TRUE(guide()->isVisible());
    // Opening and closing the other dialog did not count as doing the step.
    EXPECT_EQ(guide()->getStep(), FirstRunGuide::STEP_FIRE);
}

TEST_F(FirstRunGuideTest, AClickOnItsBubbleEndsAStepAndSkipEndsTheGuide) {
    todaysLoginRewardTaken = true;
    TearDown();
    SetUp();
    ASSERT_NE(startPlayScene(), nullptr);
    app.advance(0.6);
    ASSERT_NE(guide(), nullptr);
    std::vector<engine::LayerColor*> bubbles = findAll<engine::LayerColor>(guide());
    // The bubble is found as the guide's only LayerColor, so another one added to the guide would
    // have to be told apart here.
    ASSERT_EQ(bubbles.size(), 1u);
    click(worldCentre(bubbles.front()) + Vec2(0, 10));
    EXPECT_EQ(layer->getPlayTally().shots, 0);  // the bubble's click is the guide's
    EXPECT_EQ(guide()->getStep(), FirstRunGuide::STEP_CANNON);
    // Finishing one step does not store the done mark; only the end of the guide does.
    EXPECT_FALSE(FirstRunGuide::isDone());
    engine::Node* skip = nullptr;
    for (engine::Node* node : findAll<engine::Node>(guide())) {
        // Keeps the last node with the name, and stays null when there is none.
        skip = node->getName() == FirstRunGuide::kSkipNodeName ? node : skip;
    }
    ASSERT_NE(skip, nullptr);
    click(worldCentre(skip));
    EXPECT_EQ(guide(), nullptr);
    // Skipping from the second step stores the same done mark as going through to the end.
    EXPECT_TRUE(FirstRunGuide::isDone());
}

}  // namespace
