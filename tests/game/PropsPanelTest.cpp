/*
 * Exercises PropsPanel on the fixture's host and a bare root node, so that buttons, gauge bar and
 * mine can be supplied or left out one by one. The panel puts its badges and backgrounds on that
 * root, where they are found again by type, position and child count. Prop counts and power are
 * kept in the record that data() returns, not in the panel. Power is banked only once a mine has
 * been set.
 */
#include "play/PropsPanel.h"

#include <gtest/gtest.h>

#include <vector>

#include "PanelHost.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "weapons/Mine.h"
#include "widgets/NumSprite.h"

namespace {

class PropsPanelTest : public PanelHostFixture {
protected:
    void SetUp() override {
        PanelHostFixture::SetUp();
        root = engine::Node::create();
        host->addChild(root);
    }

    PropsPanel* makePanel(engine::ui::LoadingBar* bar) {
        PropsPanel* panel = PropsPanel::create(host, root, bar);
        // EXPECT and not ASSERT: a failing ASSERT returns nothing, which a function with a return
        // value cannot do.
        EXPECT_NE(panel, nullptr);
        host->usePanel(panel);
        return panel;
    }
    engine::ui::Button* buttonAt(float x, float y) {
        engine::ui::Button* button = engine::ui::Button::create();
        button->setPosition(x, y);
        root->addChild(button);
        return button;
    }
    // The number sprites on the root, as (value, position).
    std::vector<NumSprite*> badges() const {
        std::vector<NumSprite*> found;
        for (engine::Node* child : root->getChildren()) {
            // Buttons and backgrounds share the root with the badges; the cast passes over them.
            if (auto* number = dynamic_cast<NumSprite*>(child)) {
                found.push_back(number);
            }
        }
        return found;
    }

    engine::Node* root = nullptr;
};

TEST_F(PropsPanelTest, EachBadgeStandsBesideItsOwnButtonAndIsReplacedOnRefresh) {
    PropsPanel* panel = makePanel(nullptr);
    engine::ui::Button* bomb = buttonAt(300, 40);
    panel->setButton(PropsPanel::PROP_BOMB, bomb);
    EXPECT_EQ(panel->getButton(PropsPanel::PROP_BOMB), bomb);
    EXPECT_EQ(panel->getButton(PropsPanel::PROP_BAIT), nullptr);
    // The background comes with the button, once.
    ASSERT_EQ(root->getChildrenCount(), 2u);
    // The button joined the root first and setButton() added the background after it, so the
    // background is last.
    engine::Node* background = root->getChildren().back();
    // The offset from the button is (23, 20): 300 + 23 and 40 + 20. The badge lands on the same
    // point.
    EXPECT_EQ(background->getPosition(), engine::Vec2(323, 60));
    EXPECT_FLOAT_EQ(background->getScale(), 0.6f);
    EXPECT_EQ(background->getLocalZOrder(), 6);

    // changeBomb() takes a difference, so this ends at exactly 3 whatever the record held before.
    data()->changeBomb(3 - data()->getBombCount());
    data()->changeFood(5 - data()->getFoodCount());
    // The second round catches a refresh that adds a badge without removing the old one: it would
    // find two.
    for (int round = 0; round < 2; ++round) {
        panel->refreshProp();
        // Only the bomb has a button: one badge, whatever the other counts.
        const std::vector<NumSprite*> shown = badges();
        ASSERT_EQ(shown.size(), 1u) << round;
        EXPECT_EQ(shown[0]->getValue(), 3);
        EXPECT_EQ(shown[0]->getPosition(), engine::Vec2(323, 60));
        EXPECT_EQ(shown[0]->getLocalZOrder(), 6);
    }
}

TEST_F(PropsPanelTest, WithoutButtonsAPressOrAFlyInChangesNothing) {
    PropsPanel* panel = makePanel(nullptr);
    data()->changeLaserFire(2 - data()->getLaserCount());
    engine::ui::Button* stranger = buttonAt(10, 10);
    // Taken after the stranger joined the root, so that its own arrival is not counted as a
    // change.
    const size_t children = root->getChildrenCount();
    panel->useProp(stranger, engine::ui::TouchEventType::BEGAN);
    panel->useProp(stranger, engine::ui::TouchEventType::ENDED);
    EXPECT_EQ(data()->getLaserCount(), 2);
    EXPECT_FALSE(panel->isBaitPending());
    // No target button: no icon flies, the (missing) badges are refreshed.
    panel->startPropGetAnim(true, 7);
    EXPECT_EQ(root->getChildrenCount(), children);
}

TEST_F(PropsPanelTest, TheGaugeBanksPowerInItsMineAndShowsItOnItsBar) {
    engine::ui::LoadingBar* bar = engine::ui::LoadingBar::create();
    root->addChild(bar);
    PropsPanel* panel = makePanel(bar);
    data()->setCurrentPower(0);
    // No mine yet: the gauge takes nothing.
    panel->updateMinePower(500);
    EXPECT_EQ(data()->getCurrentPower(), 0);

    panel->setMine(Mine::create(host->getBatchNodePao()));
    ASSERT_NE(panel->getMine(), nullptr);
    // With a maximum of 10000 the steps are 2500 and 7500. Adding max - max / 4 reaches the
    // maximum exactly even if the division rounds down.
    const int max = panel->getMine()->getPowerMax();
    panel->updateMinePower(max / 4);
    EXPECT_EQ(data()->getCurrentPower(), max / 4);
    EXPECT_FLOAT_EQ(bar->getPercent(), 25);
    // Full without a cannon to fire: the gauge stays full and waits.
    panel->updateMinePower(max - max / 4);
    EXPECT_EQ(data()->getCurrentPower(), max);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    EXPECT_TRUE(panel->isSuperPowerWaiting());
    EXPECT_TRUE(host->isSuperPowerWaiting());
}

}  // namespace
