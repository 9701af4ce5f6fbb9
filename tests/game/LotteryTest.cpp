#include "bonus/GameLottery.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "SeaTestSupport.h"
#include "StillSeaFixture.h"
#include "TempDir.h"
#include "bonus/ExchangeFareLayer.h"
#include "bonus/LotteryTable.h"
#include "data/GameClock.h"
#include "data/ServiceLine.h"
#include "data/ToUTF8.h"
#include "dialogs/GameAwardLayer.h"
#include "dialogs/GameQuitLayer.h"
#include "dialogs/NamedDialog.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"
#include "fish/GameRandom.h"
#include "harness/GameDump.h"
#include "play/PopupManager.h"
#include "services/AnalyticsClient.h"
#include "services/RandomSeed.h"
#include "widgets/NumSprite.h"

namespace {

using engine::AudioRequest;
using engine::TouchPhase;
using engine::Vec2;
using Weights = std::array<int, 10>;

constexpr double kFrame = 1.0 / 60;
// The drop-in of the dialog base: 0.3 s down past its place, 0.2 s back up.
constexpr double kDropIn = 0.5;

// The odds of the first row (voucher totals 0 and 1) and of the last (19 and above).
constexpr Weights kFirstRow = {25, 2, 5, 2, 33, 2, 1, 18, 2, 10};
constexpr Weights kLastRow = {0, 8, 0, 8, 37, 0, 11, 0, 8, 28};

// The draw below 100 that lands on `prize` in the first row: the start of its stretch.
long drawFor(int prize) {
    long r = 0;
    for (int i = 0; i < prize; ++i) {
        r += kFirstRow[i];
    }
    return r;
}

// The play scene, its sea still, with wheels opened through its lottery button.
class LotteryTest : public StillSeaFixture {
protected:
    void tap(const Vec2& at) {
        touchAt(app, TouchPhase::Began, at);
        touchAt(app, TouchPhase::Ended, at);
    }
    // A real click on the play scene's lottery button; the wheel that opens, once dropped in.
    GameLottery* openByButton() {
        tap(centreOfNode(layer->getRoot(), "Button_Lottery"));
        GameLottery* wheel = layer->getOpenLottery();
        EXPECT_NE(wheel, nullptr);
        kept = wheel;
        app.advance(kDropIn + kFrame);
        return wheel;
    }
    // A real click on the wheel's start button, with `draws` queued for the prize.
    void pressStart(std::initializer_list<long> draws = {}) {
        ASSERT_NE(kept.get(), nullptr);
        const Vec2 at = centreOfNode(kept.get(), "Button_Start");
        touchAt(app, TouchPhase::Began, at);
        GameRandom::queue(draws);
        touchAt(app, TouchPhase::Ended, at);
    }
    engine::Node* wheelNode(const char* name) const {
        engine::Node* found = engine::ui::LayoutLoader::findNode(kept.get(), name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The slot the highlight stands on, or -1 between slots.
    int highlightSlot() const {
        const Vec2 at = wheelNode("lottery_selected")->getPosition();
        for (int i = 0; i < kLotterySlotCount; ++i) {
            if (wheelNode(kLotterySlots[i].node)->getPosition() == at) {
                return i;
            }
        }
        return -1;
    }
    // How often an effect has been asked for so far.
    size_t effectsPlayed(const std::string& file) const {
        size_t count = 0;
        for (const AudioRequest& request : audio->getRequests()) {
            count += request.kind == AudioRequest::Kind::PlayEffect && request.file == file;
        }
        return count;
    }
    // How often each slot comes up over the draws 0 to 99.
    static Weights countPrizes(GameLottery* wheel) {
        Weights counts{};
        for (long r = 0; r < 100; ++r) {
            QueuedDraws draw({r});
            ++counts.at(wheel->calculateLottery());
        }
        return counts;
    }
    nlohmann::json dump() const { return nlohmann::json::parse(GameDump::toJson(layer)); }
    std::vector<std::string> dialogs() const {
        return NamedDialog::openDialogs(engine::Director::getInstance()->getRunningScene());
    }

    engine::RefPtr<GameLottery> kept;  // readable after it has closed
};

// --- the draw ---

// Every draw from 0 to 99 in turn: each slot comes up as often as its weight in the row of
// the voucher total, the last row serving every total above it.
TEST_F(LotteryTest, TheOddsRowFollowsTheVoucherTotal) {
    struct Case {
        int total;
        Weights weights;
    };
    GameLottery* wheel = openByButton();
    ASSERT_NE(wheel, nullptr);
    for (const Case& c :
         {Case{0, kFirstRow}, Case{1, kFirstRow}, Case{19, kLastRow}, Case{20, kLastRow},
          Case{25, kLastRow}, Case{1000, kLastRow}, Case{3, {18, 2, 4, 2, 41, 1, 2, 16, 2, 12}},
          Case{10, {9, 4, 1, 4, 45, 0, 5, 9, 4, 19}}}) {
        SCOPED_TRACE(c.total);
        data()->setTariffeCount(c.total);
        EXPECT_EQ(countPrizes(wheel), c.weights);
    }
}

// The total is read from the record's vouchers (2 x 10 + 1 x 5 = 25); a damaged record with
// a total below 0 draws by the first row, with one log line.
TEST_F(LotteryTest, TheVoucherTotalComesFromTheRecordAndABadOneFallsBackToTheFirstRow) {
    GameData::destroyInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("Key_Tariffe_3", 2);
    store->setIntegerForKey("Key_Tariffe_2", 1);
    ASSERT_EQ(data()->getTariffeCount(), 25);
    GameLottery* wheel = openByButton();
    ASSERT_NE(wheel, nullptr);
    // Slots 0, 2, 5 and 7 can no longer come up.
    EXPECT_EQ(countPrizes(wheel), kLastRow);
    data()->setTariffeCount(-3);
    engine::startLogCapture();
    {
        QueuedDraws draw({25});
        EXPECT_EQ(wheel->calculateLottery(), PRIZE_FOOD);
    }
    const std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("GameLottery: the voucher total -3 is below 0"), std::string::npos) << log;
}

// The draw re-seeds the generator with the current second: two openings spun in the same
// second draw the same prize, whatever was drawn in between, and each second gives what
// lrand48 seeded with it gives.
TEST_F(LotteryTest, TwoStartsInTheSameSecondDrawTheSamePrize) {
    RandomSeed::clearOverride();
    std::vector<int> prizes;
    for (std::time_t s = kClockStart; s < kClockStart + 12; ++s) {
        srand48(s);
        const int expected = lotteryPrizeOf(kLotteryOdds[0], static_cast<int>(lrand48() % 100));
        GameClock::set(s);
        GameLottery* first = openByButton();
        ASSERT_NE(first, nullptr);
        pressStart();
        lrand48();  // the sea draws on meanwhile
        app.advance(1);
        // A second opening (the wheels stack) in the same second.
        GameLottery* second = layer->openLottery(0);
        ASSERT_NE(second, nullptr);
        kept = second;
        app.advance(kDropIn + kFrame);
        pressStart();
        EXPECT_EQ(first->getPrize(), expected) << s;
        EXPECT_EQ(second->getPrize(), expected) << s;
        prizes.push_back(expected);
        app.advance(8);  // both pay and close
        ASSERT_EQ(layer->getOpenLottery(), nullptr);
    }
    // The second matters: these twelve seconds do not all draw one prize.
    EXPECT_NE(std::count(prizes.begin(), prizes.end(), prizes[0]),
              static_cast<long>(prizes.size()));
}

// --- the run ---

struct RunCase {
    int prize;
    int steps;
};

class LotteryRunTest : public LotteryTest, public ::testing::WithParamInterface<RunCase> {};

// The highlight runs from slot 0 one slot a step and stops on the prize, fast at first, then
// steady, then slowing, with the select sound at the start of every step and once more on
// the prize. Then the music stops, the prize sound plays, both pulse for 1.8 s, the prize is
// paid and the wheel closes.
TEST_P(LotteryRunTest, TheHighlightRunsToThePrizeAndSlowsDown) {
    const RunCase c = GetParam();
    GameLottery* wheel = openByButton();
    ASSERT_NE(wheel, nullptr);
    const int music = wheel->getBackgroundSoundId();
    ASSERT_GT(music, 0);
    audio->clearRequests();
    const int coins = data()->getGameScore();
    const size_t loopsBefore = audio->getActiveEffectCount();

    pressStart({drawFor(c.prize)});
    const double start = app.getTime() - kFrame;  // the press was before the frame just run
    ASSERT_EQ(wheel->getPrize(), c.prize);
    auto* startButton = dynamic_cast<engine::ui::Button*>(wheelNode("Button_Start"));
    ASSERT_NE(startButton, nullptr);
    EXPECT_FALSE(startButton->isEnabled());
    EXPECT_FALSE(startButton->isBright());
    EXPECT_EQ(static_cast<int>(wheel->getSteps().size()), c.steps);

    std::vector<int> visited = {highlightSlot()};
    std::vector<double> selectTimes;
    double prizeTime = -1;
    double closedTime = -1;
    float highestPulse = 1;
    size_t selects = effectsPlayed(GameLottery::kStepSound);
    for (double t = 0; t < 10 && closedTime < 0; t += kFrame) {
        if (selects > selectTimes.size()) {
            selectTimes.push_back(app.getTime() - kFrame);
        }
        if (prizeTime < 0 && effectsPlayed(GameLottery::kPrizeSound) > 0) {
            prizeTime = app.getTime() - kFrame;
            // The music stops as the prize sound starts, not before.
            EXPECT_FALSE(audio->isEffectActive(music));
        } else if (prizeTime < 0) {
            EXPECT_TRUE(audio->isEffectActive(music));
        }
        if (wheel->getParent() == nullptr) {
            closedTime = app.getTime() - kFrame;
            break;
        }
        if (prizeTime >= 0) {
            highestPulse =
                std::max(highestPulse, wheelNode(kLotterySlots[c.prize].node)->getScale());
        }
        const int slot = highlightSlot();
        if (slot != visited.back()) {
            visited.push_back(slot);
        }
        app.step();
        selects = effectsPlayed(GameLottery::kStepSound);
    }

    // One slot a step, from slot 0 to the prize: the first step lands on slot 0 itself.
    std::vector<int> expected;
    for (int i = 0; i < c.steps; ++i) {
        expected.push_back(i % kLotterySlotCount);
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(visited.back(), c.prize);
    ASSERT_EQ(selectTimes.size(), static_cast<size_t>(c.steps + 1));

    // The time between two select sounds is the delay of the step between them.
    std::vector<double> delays = {0.274, 0.248, 0.222, 0.196, 0.170, 0.144, 0.118, 0.092};
    delays.insert(delays.end(), c.steps - 15, 0.092);
    for (double d : {0.125, 0.158, 0.191, 0.224, 0.257, 0.290, 0.323}) {
        delays.push_back(d);
    }
    ASSERT_EQ(delays.size(), static_cast<size_t>(c.steps));
    double total = 0;
    for (int i = 0; i < c.steps; ++i) {
        EXPECT_NEAR(selectTimes[i + 1] - selectTimes[i], delays[i], kFrame + 1e-6) << "step " << i;
        total += delays[i];
    }
    EXPECT_NEAR(selectTimes[0] - start, 0, kFrame + 1e-6);
    EXPECT_NEAR(prizeTime - start, total, 2 * kFrame);
    EXPECT_NEAR(closedTime - prizeTime, 3 * 2 * GameLottery::kPulseHalfSeconds, 2 * kFrame);
    EXPECT_NEAR(highestPulse, GameLottery::kPulseScale, 0.02);
    EXPECT_EQ(audio->getActiveEffectCount(), loopsBefore - 1);
    EXPECT_EQ(data()->getGameScore() - coins, kLotterySlots[c.prize].coins);
    EXPECT_EQ(layer->getOpenLottery(), nullptr);
    EXPECT_EQ(dump()["lottery"], (nlohmann::json{{"open", false}, {"prize", c.prize}}));
}

INSTANTIATE_TEST_SUITE_P(Prizes, LotteryRunTest,
                         ::testing::Values(RunCase{PRIZE_1_YUAN, 18},
                                           RunCase{PRIZE_2000_GOLDEN, 27},
                                           RunCase{PRIZE_2_YUAN, 21}, RunCase{PRIZE_FOOD, 22}),
                         [](const auto& info) {
                             return "Prize" + std::to_string(info.param.prize);
                         });

// --- the wheel open ---

// It drops in over a dark modal veil with its music looping, its lights blinking ten times
// in four seconds and the customer-service line written; the sea below takes no touch.
TEST_F(LotteryTest, TheOpenWheelLoopsItsMusicBlinksAndHoldsTheTouches) {
    const size_t loopsBefore = audio->getActiveEffectCount();
    GameLottery* wheel = openByButton();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->isModal());
    ASSERT_NE(wheel->getVeil(), nullptr);
    EXPECT_EQ(wheel->getVeil()->getOpacity(), GameLottery::kVeilOpacity);
    const AudioRequest* loop = audio->lastRequest(AudioRequest::Kind::PlayEffect);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->file, GameLottery::kMusic);
    EXPECT_TRUE(loop->loop);
    EXPECT_EQ(loop->id, wheel->getBackgroundSoundId());
    EXPECT_EQ(audio->getActiveEffectCount(), loopsBefore + 1);

    auto* line = dynamic_cast<engine::ui::TextBMFont*>(wheelNode("BitmapFontLabel_QQ"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), ToUTF8::getInstance()->gbkToUtf8(ServiceLine::gbkText().c_str()));
    EXPECT_NE(line->getString().find("800012345"), std::string::npos);
    EXPECT_EQ(line->getTextColor(), engine::Color4B(185, 243, 230, 255));
    EXPECT_FLOAT_EQ(line->getScale(), 0.3f);
    for (const char* name : {"Button_Start", "Button_Tariffe"}) {
        auto* button = dynamic_cast<engine::ui::Button*>(wheelNode(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isPressedActionEnabled()) << name;
    }

    engine::Node* lights = wheelNode("Node_On");
    int blinks = 0;
    bool shown = lights->isVisible();
    for (int frame = 0; frame < 240; ++frame) {
        app.step();
        if (!shown && lights->isVisible()) {
            ++blinks;
        }
        shown = lights->isVisible();
    }
    EXPECT_EQ(blinks, GameLottery::kLightsBlinks);

    const int shots = layer->getPlayTally().shots;
    tap(Vec2(480, 400));
    app.advance(0.5);
    EXPECT_EQ(layer->getPlayTally().shots, shots);
    EXPECT_FALSE(wheel->isSpun());
    EXPECT_EQ(dump()["lottery"], (nlohmann::json{{"open", true}, {"prize", nullptr}}));
    EXPECT_EQ(dialogs(), std::vector<std::string>{"GameLottery"});
}

// The back key (any key) does nothing while the wheel is open, waiting or running; once it
// has closed the play scene hears the key again.
TEST_F(LotteryTest, TheBackKeyDoesNothingWhileTheWheelIsOpen) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto back = [&] {
        engine::startLogCapture();
        dispatcher->dispatchKey(engine::KeyCode::BACK, true);
        dispatcher->dispatchKey(engine::KeyCode::BACK, false);
        app.step();
        return engine::stopLogCapture().find("GameLayer::onKeyReleased") != std::string::npos;
    };
    GameLottery* wheel = openByButton();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(back());
    pressStart({drawFor(PRIZE_GIFT)});
    app.advance(1);
    EXPECT_FALSE(back());
    EXPECT_EQ(wheel->getParent(), layer);
    EXPECT_TRUE(wheel->isSpun());
    app.advance(8);
    ASSERT_EQ(layer->getOpenLottery(), nullptr);
    EXPECT_TRUE(back());
}

// The voucher button opens the exchange over the wheel, which stays open and unspun; the
// back key then closes the exchange alone.
TEST_F(LotteryTest, TheVoucherButtonOpensTheExchangeOverTheWheel) {
    GameLottery* wheel = openByButton();
    ASSERT_NE(wheel, nullptr);
    tap(centreOfNode(wheel, "Button_Tariffe"));
    ExchangeFareLayer* exchange = nullptr;
    for (engine::Node* child : wheel->getChildren()) {
        if (auto* found = dynamic_cast<ExchangeFareLayer*>(child)) {
            exchange = found;
        }
    }
    ASSERT_NE(exchange, nullptr);
    engine::RefPtr<ExchangeFareLayer> kept(exchange);
    EXPECT_EQ(exchange->getLocalZOrder(), ExchangeFareLayer::kZOrder);
    app.advance(0.6);
    EXPECT_EQ(NamedDialog::openDialogs(engine::Director::getInstance()->getRunningScene()),
              (std::vector<std::string>{"GameLottery", "ExchangeFareLayer"}));
    EXPECT_EQ(layer->getOpenLottery(), wheel);
    EXPECT_FALSE(wheel->isSpun());

    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::startLogCapture();
    dispatcher->dispatchKey(engine::KeyCode::BACK, true);
    dispatcher->dispatchKey(engine::KeyCode::BACK, false);
    app.step();
    const std::string log = engine::stopLogCapture();
    EXPECT_EQ(exchange->getParent(), nullptr);
    EXPECT_EQ(wheel->getParent(), layer);
    EXPECT_EQ(layer->getOpenLottery(), wheel);
    EXPECT_EQ(log.find("GameLayer::onKeyReleased"), std::string::npos) << log;
    EXPECT_EQ(GameQuitLayer::getShown(), nullptr);
    EXPECT_EQ(NamedDialog::openDialogs(engine::Director::getInstance()->getRunningScene()),
              std::vector<std::string>{"GameLottery"});
}

// --- what a prize pays ---

// Coins at once, shown by the coin award for 2.5 s (which pays nothing more when it goes);
// a prop added to its count and flying in to its button; the gift slot, and any value that
// is no slot, nothing.
TEST_F(LotteryTest, EverySlotPaysWhatItShows) {
    struct Case {
        int prize;
        int coins;
        int food;
        int bomb;
        int laser;
        const char* flyIn;  // the picture that flies in, or nullptr
    };
    const Case cases[] = {
        {0, 100, 0, 0, 0, nullptr},
        {1, 0, 1, 0, 0, "prop_foods.png"},
        {2, 200, 0, 0, 0, nullptr},
        {3, 0, 0, 1, 0, "prop_boom.png"},
        {4, 0, 0, 0, 0, nullptr},
        {5, 300, 0, 0, 0, nullptr},
        {6, 2000, 0, 0, 0, nullptr},
        {7, 50, 0, 0, 0, nullptr},
        {8, 0, 0, 0, 1, "prop_spread_shot.png"},
        {9, 500, 0, 0, 0, nullptr},
        {-1, 0, 0, 0, 0, nullptr},
        {10, 0, 0, 0, 0, nullptr},
    };
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prize);
        const int coins = data()->getGameScore();
        const int food = data()->getFoodCount();
        const int bomb = data()->getBombCount();
        const int laser = data()->getLaserCount();
        const size_t rootChildren = layer->getRoot()->getChildren().size();
        layer->LotteryCallBack(static_cast<PrizeGoods>(c.prize));
        app.step();
        EXPECT_EQ(data()->getGameScore() - coins, c.coins);
        EXPECT_EQ(data()->getFoodCount() - food, c.food);
        EXPECT_EQ(data()->getBombCount() - bomb, c.bomb);
        EXPECT_EQ(data()->getLaserCount() - laser, c.laser);

        std::vector<GameAwardLayer*> awards;
        std::function<void(engine::Node*)> findAwards = [&](engine::Node* node) {
            if (auto* award = dynamic_cast<GameAwardLayer*>(node)) {
                awards.push_back(award);
            }
            for (engine::Node* child : node->getChildren()) {
                findAwards(child);
            }
        };
        findAwards(layer);
        ASSERT_EQ(awards.size(), c.coins > 0 ? 1u : 0u);
        if (!awards.empty()) {
            EXPECT_EQ(awards[0]->getKind(), IPopupResult::POPUP_COINS);
            EXPECT_EQ(awards[0]->getGoldenCount(), c.coins);
        }
        engine::RefPtr<engine::Sprite> icon;  // kept, to see it leave
        for (engine::Node* node : layer->getRoot()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            if (sprite && node->getLocalZOrder() == 4 && c.flyIn &&
                sprite->getSpriteFrame() == frames->getSpriteFrameByName(c.flyIn)) {
                icon = sprite;
            }
        }
        EXPECT_EQ(icon.get() != nullptr, c.flyIn != nullptr);
        if (!c.flyIn) {
            EXPECT_EQ(layer->getRoot()->getChildren().size(), rootChildren);
        }
        // The award and the fly-in go; nothing is paid twice.
        app.advance(3.5);
        EXPECT_EQ(data()->getGameScore() - coins, c.coins);
        EXPECT_EQ(dialogs(), std::vector<std::string>{});
        if (icon) {
            EXPECT_EQ(icon->getParent(), nullptr);
        }
    }
    EXPECT_EQ(dump()["lottery"]["prize"], 9) << "a value that is no slot is not a prize";
}

// --- opened by a caught gift fish ---

// A caught gift fish opens the wheel by itself over the sea (z-order 6) and reports the
// catch; during a bomb barrage or the beam it waits, and a task award queued after it comes
// over it.
TEST_F(LotteryTest, ACaughtGiftFishOpensTheWheel) {
    PopupManager* popups = PopupManager::getInstance();
    popups->enableDelayShow(true);
    Fish* gift = Fish::createTelephoneFareFish(layer);
    ASSERT_NE(gift, nullptr);
    layer->getBatchNodeFish()->addChild(gift);
    layer->getFishes()->pushBack(gift);
    EXPECT_EQ(gift->attackFish(1), 0);
    app.step();
    EXPECT_EQ(layer->getOpenLottery(), nullptr);
    popups->showPopup(EVENT_TASK_FINISHED);
    popups->disableDelayAndShowAll();
    app.step();
    GameLottery* wheel = layer->getOpenLottery();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->getLocalZOrder(), GameLayer::kLotteryGiftZOrder);
    EXPECT_EQ(wheel->getParent(), layer);
    EXPECT_EQ(dialogs(), (std::vector<std::string>{"GameLottery", "GameAwardLayer"}));
    bool reported = false;
    for (const auto& record : AnalyticsClient::getInstance()->pendingRecords()) {
        reported = reported || record.name == "GiftFish";
    }
    EXPECT_TRUE(reported);
    EXPECT_EQ(data()->getGiftFish(), 1);

    // The award goes and the wheel waits for its start.
    app.advance(4);
    EXPECT_EQ(dialogs(), std::vector<std::string>{"GameLottery"});
    kept = wheel;
    pressStart({drawFor(PRIZE_LASER)});
    const int laser = data()->getLaserCount();
    app.advance(7);
    EXPECT_EQ(layer->getOpenLottery(), nullptr);
    EXPECT_EQ(data()->getLaserCount() - laser, 1);
}

// A lottery layout that cannot be loaded, or one without a start button, shows no wheel
// (a modal wheel that cannot be spun would hold the game) and says why; the game goes on.
TEST_F(LotteryTest, ABrokenLayoutShowsNoWheel) {
    nlohmann::json layout = nlohmann::json::parse(
        readFile(std::string(TIDECATCH_ASSET_DIR) + "/" + GameLottery::kLayoutFile));
    std::function<void(nlohmann::json&)> dropStart = [&](nlohmann::json& node) {
        if (!node.contains("children")) {
            return;
        }
        nlohmann::json& children = node["children"];
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [](const nlohmann::json& child) {
                                          return child.value("name", "") == "Button_Start";
                                      }),
                       children.end());
        for (nlohmann::json& child : children) {
            dropStart(child);
        }
    };
    dropStart(layout["root"]);
    struct Case {
        std::string contents;
        const char* logged;
    };
    for (const Case& c : {Case{"not a layout", "GameLottery: no layout from"},
                          Case{layout.dump(), "has no start button"}}) {
        SCOPED_TRACE(c.logged);
        TempDir folder;
        writeFile(folder.path() / GameLottery::kLayoutFile, c.contents);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::vector<std::string> paths = files->getSearchPaths();
        std::vector<std::string> first = paths;
        first.insert(first.begin(), folder.path().string());
        files->setSearchPaths(first);
        engine::startLogCapture();
        tap(centreOfNode(layer->getRoot(), "Button_Lottery"));
        const std::string log = engine::stopLogCapture();
        files->setSearchPaths(paths);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_NE(log.find("GameLayer::openLottery: the lottery wheel cannot be shown"),
                  std::string::npos);
        app.advance(1);
        EXPECT_EQ(layer->getOpenLottery(), nullptr);
        EXPECT_EQ(audio->getActiveEffectCount(), 0u) << "no music is left looping";
        EXPECT_EQ(dialogs(), std::vector<std::string>{});
    }
}

}  // namespace
