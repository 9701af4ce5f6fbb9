/*
 * Runs the play scene and checks its game layer from entry to exit: where the nodes stand, when
 * the timers first fire, how the random generator is seeded, what a popup result pays and what is
 * saved on leaving. Each test calls startPlayScene() before it uses the fixture's layer. Game time
 * moves on through app.advance(), so a test steps just past a deadline and then looks at the
 * result. Scores are compared with a value read from GameData, not with a fixed number.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "PlaySceneFixture.h"
#include "engine/base/Log.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "play/GlobalRateControl.h"
#include "services/RandomSeed.h"
#include "weapons/Bullet.h"

namespace {

class GameLayerTest : public PlaySceneFixture {
protected:
    void TearDown() override {
        // The override is static, so it would reach into the next test if it stayed set.
        RandomSeed::clearOverride();
        PlaySceneFixture::TearDown();
    }
};

TEST_F(GameLayerTest, BuildsTheLayoutWithItsNodesInPlace) {
    ASSERT_NE(startPlayScene(), nullptr);
    engine::Node* root = layer->getRoot();
    ASSERT_NE(root, nullptr);
    // The experience panel hangs 60 below the top edge, so its expected height is worked out from
    // the visible size instead of being a fixed number.
    float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;

    engine::Node* exp = root->getChildByName("exp_bg");
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->getPosition(), engine::Vec2(150, visibleHeight - 60));

    engine::Node* cannon = root->getChildByName("sp_cannon");
    ASSERT_NE(cannon, nullptr);
    // The layout's (0.5, 0) is replaced by the cannon's own once it takes the barrel over.
    EXPECT_EQ(cannon->getAnchorPoint(), engine::Vec2(0.5f, 0.4f));
    EXPECT_EQ(cannon->getPositionY(), 40);
    EXPECT_EQ(cannon->getLocalZOrder(), 4);

    struct Z {
        const char* name;
        int z;
    } zs[] = {{"sp_scoreboard", 4},   {"m_pBnBait", 5},           {"m_pBnBomb", 5},
              {"m_pBnEle", 5},        {"m_pBnMine", 5},           {"Button_Lottery", 5},
              {"Node_freeGolden", 3}, {"Button_Exchange_fare", 3}};
    for (const Z& z : zs) {
        engine::Node* node = root->getChildByName(z.name);
        ASSERT_NE(node, nullptr) << z.name;
        EXPECT_EQ(node->getLocalZOrder(), z.z) << z.name;
    }
    // The fish batch sits below the main batch, both on their atlases.
    ASSERT_NE(layer->getBatchNodeFish(), nullptr);
    ASSERT_NE(layer->getBatchNodeMain(), nullptr);
    EXPECT_EQ(layer->getBatchNodeFish()->getLocalZOrder(), 2);
    EXPECT_EQ(layer->getBatchNodeMain()->getLocalZOrder(), 3);
    EXPECT_NE(layer->getFishes(), nullptr);
    // Only background A shows at first.
    EXPECT_TRUE(root->getChildByName("sp_bg")->isVisible());
    EXPECT_FALSE(root->getChildByName("sp_bg1")->isVisible());
    EXPECT_EQ(audio->getMusicFile(), "BGMusic1.mp3");
}

TEST_F(GameLayerTest, RegistersItsTimersWithTheirFirstFirings) {
    startPlayScene();
    for (const char* key : {"updateGame", "updateFish", "addPaoPao"}) {
        EXPECT_TRUE(layer->isScheduled(key)) << key;
    }
    // The sea is topped up from 2 s on, not before; the bullet check runs every 0.05 s.
    size_t before = layer->getFishes()->size();
    // 1.9 s and then 0.2 s stop on either side of the 2 s mark, at 1.9 and 2.1.
    app.advance(1.9);
    EXPECT_EQ(layer->getFishes()->size(), before);
    app.advance(0.2);
    EXPECT_GT(layer->getFishes()->size(), before);
    // The bullet is placed far outside the visible area, and showNet() is called by hand, so the
    // test needs no fish to be hit.
    Bullet* bullet = Bullet::createWithBulletType(0, 1, 1, layer, layer->getBatchNodeMain(),
                                                  engine::Vec2(-500, -500));
    ASSERT_NE(bullet, nullptr);
    bullet->showNet();
    // 0.06 s is just over one period of the 0.05 s check, enough for it to find the bullet and
    // settle it.
    app.advance(0.06);
    EXPECT_EQ(bullet->getState(), Bullet::STATE_SETTLED);
}

TEST_F(GameLayerTest, SeedsTheGeneratorOnceAfterTheEntry) {
    // Seeding happens once per run, and an earlier test in the same process may have used it up.
    GameLayer::resetRunForTests();
    RandomSeed::setOverride(99);  // stands in for the clock
    // A known state other than seed 99, so the match below can only come from the seeding done by
    // the scene.
    srand48(1);
    startPlayScene();
    // This must be the very first number after seed 99, so it also shows that nothing drew from
    // lrand48() between the seeding and here.
    long first = lrand48();
    srand48(99);
    EXPECT_EQ(first, lrand48());
    // A later entry in the same run does not seed again.
    srand48(5);
    long expected = lrand48();
    // Drawing the expected number moved the generator on. Seeding with 5 again puts it back, so an
    // entry that leaves it alone yields the same number.
    srand48(5);
    engine::Director::getInstance()->replaceScene(GameLayer::createScene());
    // The new scene enters while these frames run.
    app.advance(0.1);
    EXPECT_EQ(lrand48(), expected);
}

TEST_F(GameLayerTest, ResultsPayAndLogAndTheBackKeyIsLogged) {
    startPlayScene();
    int before = GameData::getInstance()->getGameScore();
    engine::startLogCapture();
    layer->onResult(IPopupResult::POPUP_TASK, IPopupResult::RESULT_OK, 0);
    layer->onKeyReleased(engine::KeyCode::BACK);
    std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("GameLayer::onResult,0,0,0"), std::string::npos);
    EXPECT_NE(log.find("GameLayer::onKeyReleased,6"), std::string::npos);
    EXPECT_EQ(GameData::getInstance()->getGameScore(), before);
    // Only an amount above 0 is paid.
    const struct {
        int amount;
        int paid;
    } cases[] = {{250, 250}, {-40, 0}, {1, 1}};
    for (const auto& c : cases) {
        // Read again for each case because payments add up: after 250 and -40 the third case
        // starts 250 higher and ends 251 higher.
        int score = GameData::getInstance()->getGameScore();
        layer->onResult(IPopupResult::POPUP_COINS, IPopupResult::RESULT_OK, c.amount);
        EXPECT_EQ(GameData::getInstance()->getGameScore(), score + c.paid) << c.amount;
    }
}

TEST_F(GameLayerTest, ASecondEntryKeepsTheRateControl) {
    startPlayScene();
    GlobalRateControl* control = layer->getRateControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getLocalZOrder(), -1);
    EXPECT_FALSE(control->isVisible());
    // Leave the scene and come back with the same layer.
    layer->retain();
    // The parent has to be fetched before the removal, which clears it. The retain() above keeps
    // the layer alive while it has no parent.
    engine::Node* scene = layer->getParent();
    layer->removeFromParent();
    scene->addChild(layer);
    layer->release();
    EXPECT_EQ(layer->getRateControl(), control);
    int controls = 0;
    for (engine::Node* child : layer->getChildren()) {
        // The comparison counts as 0 or 1, so the sum is the number of rate controls among the
        // children. A second entry that made another one would give 2.
        controls += dynamic_cast<GlobalRateControl*>(child) != nullptr;
    }
    EXPECT_EQ(controls, 1);
}

TEST_F(GameLayerTest, LeavingSavesThePlayerRecord) {
    startPlayScene();
    GameData::getInstance()->changeScore(55, false);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The swap takes place in these frames, and the old scene's exit writes the record.
    app.advance(0.1);
    // The default of -1 tells a score that was never written from one that was.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("m_score", -1),
              GameData::getInstance()->getGameScore());
}

}  // namespace
