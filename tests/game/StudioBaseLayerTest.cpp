/*
 * Shows a bare dialog over a running play scene and checks how it drops in, blocks touches and
 * closes. A test calls show, then steps the clock and reads the dialog's position, veil and
 * parent. Touches go through the engine's dispatcher, where dialog and scene compete for them; the
 * scene's shot tally, bullets and cannon type tell whether one got through. Tests that loop over
 * cases rebuild the scene between cases by calling TearDown and SetUp themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlaySceneFixture.h"
#include "dialogs/StudioBaseLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/core/EventDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Widget.h"
#include "weapons/Cannon.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::ui::TouchEventType;

// The dialog base with nothing of its own, as a subclass would make it.
class PlainDialog : public StudioBaseLayer {
public:
    static PlainDialog* create(int veilOpacity, bool animated, bool modal) {
        auto* dialog = new PlainDialog;
        // A dialog whose init fails has not been handed to autorelease yet, so it is deleted here
        // and the caller gets null.
        if (!dialog->init(veilOpacity, animated, modal)) {
            delete dialog;
            return nullptr;
        }
        dialog->autorelease();
        return dialog;
    }
};

class StudioBaseLayerTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        engine::UserDefault* store = engine::UserDefault::getInstance();
        // Written before the scene starts, so that it comes up with these values and not with what
        // an earlier test stored.
        store->setIntegerForKey("m_cur_level", 9);
        store->setIntegerForKey("cannon_type", 0);
        store->setBoolForKey("m_bNewUser", false);
        startPlayScene();
        app.advance(0.1);
    }
    // A dialog shown over the play scene the way the scene shows its dialogs.
    PlainDialog* show(int veilOpacity, bool animated, bool modal) {
        PlainDialog* dialog = PlainDialog::create(veilOpacity, animated, modal);
        layer->addChild(dialog, 11);
        // This reference lets a test ask a closed dialog for its parent. A second show replaces
        // it, so just the latest dialog is held.
        kept = dialog;
        return dialog;
    }
    void tap(int id, const Vec2& at) {
        engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
        input->dispatchTouch(TouchPhase::Began, id, at);
        input->dispatchTouch(TouchPhase::Ended, id, at);
    }
    Vec2 centreOf(const std::string& name) const {
        engine::Node* node = layer->getRoot()->findDescendantByName(name);
        EXPECT_NE(node, nullptr) << name;
        // An ASSERT cannot be used in a function that returns a value. The EXPECT records the
        // missing node and this return avoids using the null pointer.
        if (!node) {
            return Vec2(0, 0);
        }
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    // Shots the play scene has charged (a catch in the same moment may pay coins back, so
    // the coins alone do not tell).
    int shots() const { return layer->getPlayTally().shots; }
    float height() const { return engine::Director::getInstance()->getWinSize().height; }

    engine::RefPtr<PlainDialog> kept;  // readable after it has removed itself
};

TEST_F(StudioBaseLayerTest, AModalDialogKeepsTouchesFromTheSeaAndTheButtonsBelow) {
    struct Case {
        bool modal;
        bool reachesBelow;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modal ? "modal" : "not modal");
        // Topped up so that a lack of coins cannot be the reason for a missing shot.
        GameData::getInstance()->setGameScore(1000);
        const int level = layer->getCannon()->getCannonType();
        const int shotsBefore = shots();
        show(20, false, c.modal);
        tap(1, Vec2(480, 300));  // the sea
        app.advance(0.3);
        tap(2, centreOf("m_pBnAdd"));  // the cannon's level button
        app.advance(0.1);
        EXPECT_EQ(layer->getBullets()->size() > 0, c.reachesBelow);
        EXPECT_EQ(shots() > shotsBefore, c.reachesBelow);
        EXPECT_EQ(layer->getCannon()->getCannonType() != level, c.reachesBelow);
        // The dialog and a changed cannon would leak into the next case. The SetUp after the last
        // case leaves a scene for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(StudioBaseLayerTest, TheVeilStaysInvisibleDuringTheDropInAndDarkensWhenItLands) {
    PlainDialog* dialog = show(100, true, true);
    ASSERT_NE(dialog->getVeil(), nullptr);
    EXPECT_EQ(dialog->getVeil()->getTag(), StudioBaseLayer::kVeilTag);
    EXPECT_EQ(dialog->getVeil()->getContentSize(), engine::Director::getInstance()->getWinSize());
    EXPECT_EQ(dialog->getPosition(), Vec2(0, height() / 2));
    // The resting place alone would not show the dip, so the lowest y seen is kept. Frames only
    // sample the curve, hence the wide tolerance of 4 at the end.
    float lowest = dialog->getPositionY();
    // The drop-in takes 30 frames of 1/60 s; the veil darkens in the frame it lands.
    for (int frame = 1; frame < 30; ++frame) {
        app.step();
        lowest = std::min(lowest, dialog->getPositionY());
        ASSERT_EQ(dialog->getVeil()->getOpacity(), 0) << frame;
    }
    // The loop made steps 1 to 29 with the veil at 0; this is the 30th.
    app.step();
    EXPECT_EQ(dialog->getVeil()->getOpacity(), 100);
    EXPECT_NEAR(dialog->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(dialog->getPositionY(), 0, 1e-3);
    EXPECT_NEAR(lowest, -150, 4);  // it dipped below its place before settling
}

TEST_F(StudioBaseLayerTest, WithoutAnimationTheVeilIsDarkAtOnceAndTheDialogRests) {
    PlainDialog* dialog = show(20, false, true);
    ASSERT_NE(dialog->getVeil(), nullptr);
    EXPECT_EQ(dialog->getVeil()->getOpacity(), 20);
    EXPECT_EQ(dialog->getPosition(), Vec2(0, 0));
    app.advance(1);
    EXPECT_EQ(dialog->getPosition(), Vec2(0, 0));
}

TEST_F(StudioBaseLayerTest, TheCloseActsOnTouchEndedOnly) {
    PlainDialog* dialog = show(20, true, true);
    // Past the half-second drop-in, so later movement comes from the close.
    app.advance(0.6);
    for (TouchEventType type :
         {TouchEventType::BEGAN, TouchEventType::MOVED, TouchEventType::CANCELED}) {
        dialog->closeLayer(nullptr, type);
        // Long enough for an animated close to finish, so a dialog still attached here is not
        // merely closing slowly.
        app.advance(0.6);
        ASSERT_EQ(dialog->getParent(), layer) << static_cast<int>(type);
        EXPECT_NE(dialog->getVeil(), nullptr);
    }
    dialog->closeLayer(nullptr, TouchEventType::ENDED);
    EXPECT_EQ(dialog->getVeil(), nullptr);  // the veil goes at once
    app.advance(0.3);
    EXPECT_EQ(dialog->getParent(), layer);
    EXPECT_LT(dialog->getPositionY(), 0);  // dipped first
    // Now 0.55 s after the close: still attached at 0.3 s, gone here.
    app.advance(0.25);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(dialog->getChildren().empty());
}

TEST_F(StudioBaseLayerTest, AClosedDialogLetsTouchesThroughAgain) {
    struct Case {
        const char* name;
        void (*close)(PlainDialog*);
    } cases[] = {
        {"at once", [](PlainDialog* d) { d->closeLayer(); }},
        {"animated", [](PlainDialog* d) { d->closeLayer(nullptr, TouchEventType::ENDED); }},
        {"during the drop-in, twice",
         [](PlainDialog* d) {
             d->closeLayer(nullptr, TouchEventType::ENDED);
             d->closeLayer(nullptr, TouchEventType::ENDED);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::getInstance()->setGameScore(1000);
        PlainDialog* dialog = show(20, true, true);
        // Still inside the half-second drop-in, so every row closes a dialog that is moving.
        app.advance(0.2);
        c.close(dialog);
        app.advance(0.6);
        EXPECT_EQ(dialog->getParent(), nullptr);
        const int shotsBefore = shots();
        tap(1, Vec2(480, 300));
        app.advance(0.3);
        // Exactly one more shot: the tap got through and was charged once.
        EXPECT_EQ(shots(), shotsBefore + 1);
        TearDown();
        SetUp();
    }
}

}  // namespace
