/*
 * Plays award and tip overlays in a running play scene and checks when they close, what they
 * report or pay, and how they move. The fixture starts the scene for a player who is not new; the
 * tests then drive time by hand, so an expectation belongs to a known moment after the overlay was
 * shown. show() hangs a container on a parent and holds references to it and its first child, so
 * their parents can still be asked for once they have left the tree. Payment is read from a
 * RecordingReceiver or as a difference in the GameData balance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "dialogs/GameAwardLayer.h"
#include "dialogs/GameTips.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/UserDefault.h"
#include "play/PopupManager.h"
#include "weapons/Cannon.h"

namespace {

// Remembers every result it is told.
class RecordingReceiver : public IPopupResult {
public:
    struct Result {
        PopupType type;
        PopupResult result;
        int amount;
    };
    void onResult(PopupType type, PopupResult result, int amount) override {
        results.push_back({type, result, amount});
    }
    std::vector<Result> results;
};

class OverlayTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        engine::UserDefault::getInstance()->setBoolForKey("m_bNewUser", false);
        startPlayScene();
        app.advance(0.1);
    }
    int coins() const { return GameData::getInstance()->getGameScore(); }
    size_t played(const std::string& file) const {
        size_t count = 0;
        for (const engine::AudioRequest& r : audio->getRequests()) {
            // The comparison adds 0 or 1, so other kinds of request and other files leave the
            // count alone.
            count += r.kind == engine::AudioRequest::Kind::PlayEffect && r.file == file;
        }
        return count;
    }
    // Adds an overlay's container to `parent` and keeps both readable after they go.
    engine::Node* show(engine::Node* container, engine::Node* parent, int z = 12) {
        EXPECT_NE(container, nullptr);
        kept.emplace_back(container);
        // The overlay itself is the container's first child, so a container must arrive here
        // already filled.
        kept.emplace_back(container->getChildren().front());
        parent->addChild(container, z);
        return container->getChildren().front();
    }
    std::vector<engine::RefPtr<engine::Node>> kept;
};

// The award grows for 0.2 s, holds 2.5 s and shrinks for 0.2 s: it reports at 2.9 s.
TEST_F(OverlayTest, AnAwardReportsItsAmountOnceWhenItCloses) {
    struct Case {
        int kind;
        int amount;
        const char* sound;
    } cases[] = {
        {IPopupResult::POPUP_TASK, 2000, "sound_tasksuccess.ogg"},
        {IPopupResult::POPUP_COINS, 40, "sound_lotsof_coin.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The award keeps using this receiver until it closes, so the loop body has to run past
        // the closing before the receiver goes out of scope.
        RecordingReceiver receiver;
        engine::Node* container = GameAwardLayer::scene(c.kind, &receiver, c.amount, 2.5f);
        engine::Node* award = show(container, layer);
        EXPECT_EQ(played(c.sound), 1u);
        // 2.85 s falls inside the closing shrink, just short of 2.9 s; the next 0.1 s leads to
        // 2.95 s, just past the report.
        app.advance(2.85);
        EXPECT_TRUE(receiver.results.empty());
        EXPECT_EQ(award->getParent(), container);
        app.advance(0.1);
        ASSERT_EQ(receiver.results.size(), 1u);
        EXPECT_EQ(receiver.results[0].type, c.kind);
        EXPECT_EQ(receiver.results[0].result, IPopupResult::RESULT_OK);
        EXPECT_EQ(receiver.results[0].amount, c.amount);
        EXPECT_EQ(award->getParent(), nullptr);
        EXPECT_EQ(container->getParent(), nullptr);  // nothing empty left behind
        // Longer than a whole award, so a second report would have had time to arrive.
        app.advance(3);
        EXPECT_EQ(receiver.results.size(), 1u);
    }
}

TEST_F(OverlayTest, AnAwardWithoutAReceiverClosesWithoutPaying) {
    const int before = coins();
    engine::Node* award =
        show(GameAwardLayer::scene(IPopupResult::POPUP_TASK, nullptr, 500, 2.5f), layer);
    app.advance(3.5);
    EXPECT_EQ(award->getParent(), nullptr);
    EXPECT_EQ(coins(), before);
}

TEST_F(OverlayTest, AFinishedTaskPaysTwoThousandWhenItsAwardCloses) {
    const int before = coins();
    PopupManager::getInstance()->showPopup(EVENT_TASK_FINISHED);
    app.advance(2.85);
    EXPECT_EQ(coins(), before);
    app.advance(0.1);
    EXPECT_EQ(coins(), before + 2000);
    app.advance(3);
    EXPECT_EQ(coins(), before + 2000);
}

TEST_F(OverlayTest, TwoAwardsInARowEachPayTheirOwnAmount) {
    const int before = coins();
    // The layer is the receiver here, so the amounts go to the real balance. The awards overlap:
    // the first closes at 2.9 s, the second, shown at 1.0 s, at 3.9 s. The balance is read at 2.95
    // s (+300) and at 3.95 s (+300 + 2000).
    show(GameAwardLayer::scene(IPopupResult::POPUP_COINS, layer, 300, 2.5f), layer);
    app.advance(1.0);
    show(GameAwardLayer::scene(IPopupResult::POPUP_TASK, layer, 2000, 2.5f), layer);
    app.advance(1.95);  // 2.95 s into the first
    EXPECT_EQ(coins(), before + 300);
    app.advance(1.0);
    EXPECT_EQ(coins(), before + 2300);
}

TEST_F(OverlayTest, TheAwardShakesAndScalesAndEndsWhereItBegan) {
    engine::Node* award =
        show(GameAwardLayer::scene(IPopupResult::POPUP_COINS, nullptr, 10, 2.5f), layer);
    EXPECT_FLOAT_EQ(award->getScale(), 0.5f);
    EXPECT_NE(award->getChildren().size(), 0u);
    bool shook = false;
    for (int frame = 0; frame < 30; ++frame) {
        app.step();
        // Sampled after each frame, since a single look could catch the shake just as it passes
        // through the origin.
        shook = shook || award->getPosition() != engine::Vec2(0, 0);
    }
    EXPECT_TRUE(shook);
    EXPECT_FLOAT_EQ(award->getScale(), 1.0f);
    app.advance(1.2);  // the 1.5 s shake is over
    EXPECT_EQ(award->getPosition(), engine::Vec2(0, 0));
}

TEST_F(OverlayTest, TipsCloseThemselvesWithTheirContainer) {
    // `seconds` is the time at which the tip goes: with 3.6 it must still hang in its container at
    // 3.55 s and be gone at 3.65 s. An unknown kind logs an error but still closes, after 0.5 s.
    struct Case {
        int kind;
        float seconds;
        const char* log;
    } cases[] = {
        {GameTips::TIPS_FISH_MATRIX, 3.6f, nullptr},
        {GameTips::TIPS_SUPER_CANNON, 6.1f, nullptr},
        {5, 0.5f, "GameTips::fillUIElements error,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The capture has to start before scene(), so that a message logged while the tip is being
        // built is caught.
        engine::startLogCapture();
        engine::Node* container = GameTips::scene(c.kind);
        engine::Node* tips = show(container, layer->getRoot());
        const std::string log = engine::stopLogCapture();
        if (c.log) {
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        } else {
            EXPECT_FLOAT_EQ(tips->getScale(), 0.5f);
            EXPECT_EQ(tips->getChildren().size(), 2u);
        }
        app.advance(c.seconds - 0.05);
        EXPECT_EQ(tips->getParent(), container);
        app.advance(0.1);
        EXPECT_EQ(tips->getParent(), nullptr);
        EXPECT_EQ(container->getParent(), nullptr);
    }
}

TEST_F(OverlayTest, TheFormationAnnouncementPulsesFourTimes) {
    engine::Node* tips = show(GameTips::scene(GameTips::TIPS_FISH_MATRIX), layer->getRoot());
    int peaks = 0;
    bool wasHigh = false;
    for (int frame = 0; frame < 215; ++frame) {
        app.step();
        const bool high = tips->getScale() > 1.09f;
        // Counts the rise above 1.09 only; a pulse that stays high for several frames is still one
        // peak.
        peaks += high && !wasHigh;
        wasHigh = high;
    }
    EXPECT_EQ(peaks, 4);
}

TEST_F(OverlayTest, TheSuperCannonGuideShowsOnceInThePlayersLife) {
    Cannon* cannon = layer->getCannon();
    auto guides = [&] {
        int count = 0;
        for (engine::Node* child : layer->getChildren()) {
            // A tip sits inside a container, so it is a grandchild of the layer and the search
            // goes two levels down.
            for (engine::Node* inner : child->getChildren()) {
                count += dynamic_cast<GameTips*>(inner) != nullptr;
            }
        }
        return count;
    };
    cannon->changeToSuperPower();
    app.advance(1.2);
    EXPECT_EQ(guides(), 1);
    EXPECT_TRUE(GameData::getInstance()->isShowSuperCannonTips());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("m_bSuperCannonTips", false));
    // Outlasts the 6.1 s guide, so the zero after the second change means that no new guide came,
    // not that the old one is hidden.
    app.advance(10);
    EXPECT_EQ(guides(), 0);
    cannon->changeToSuperPower();
    app.advance(1.2);
    EXPECT_EQ(guides(), 0);
}

}  // namespace
