/*
 * Checks how the Director's action manager steps, stops and holds on to actions, driving it
 * through nodes and frames(n). Much of this is about changes made in the middle of a frame, when a
 * callback or an update removes nodes, stops actions or runs new ones. Watched reports the
 * destruction of a node through a flag, and the probes record starts, stops and the fractions
 * given to update(). Actions that are examined after they have ended go through keep() or retain()
 * before they run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"

using namespace engine;
using engine::test::ActionFixture;
using engine::test::LogCapture;
using engine::test::ProbeAction;

namespace {

// A node that says when it is gone.
class Watched : public Node {
public:
    static Watched* create(bool* destroyed) {
        auto* node = new Watched;
        node->_destroyed = destroyed;
        node->init();
        node->autorelease();
        return node;
    }

protected:
    // Writes through the caller's pointer, so the flag has to outlive the node.
    ~Watched() override { *_destroyed = true; }

private:
    bool* _destroyed = nullptr;
};

// A probe whose update stops every action of its target, as a fish's path end does.
class SelfStoppingProbe : public ProbeAction {
public:
    static SelfStoppingProbe* create(float duration) {
        auto* probe = new SelfStoppingProbe;
        return engine::finishCreate(probe, probe->initWithDuration(duration));
    }
    void update(float t) override {
        // Recorded first, because stopAllActions() stops this probe as well and its target is
        // cleared by that.
        ProbeAction::update(t);
        if (_target) {
            _target->stopAllActions();
        }
    }
};

using ActionManagerTest = ActionFixture;

TEST_F(ActionManagerTest, ANodeMayRemoveItselfFromItsOwnCallBack) {
    bool destroyed = false;
    Watched* fish = Watched::create(&destroyed);
    scene->addChild(fish);
    bool aliveAfterRemoval = false;
    // Both branches are unfinished when the node removes itself: the Repeat lasts 10 seconds, and
    // the Sequence has a second move left. The manager must drop them while it is still inside
    // their step.
    fish->runAction(Spawn::create(
        Repeat::create(RotateBy::create(0.1f, 10), 100),
        Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&](Node* self) {
                             self->removeFromParent();
                             // Still whole until the end of the frame.
                             aliveAfterRemoval = !destroyed && self->getPositionX() == 10;
                         }),
                         MoveBy::create(0.5f, Vec2(100, 0)))));
    // The first move takes 30 frames, so the callback runs in the next one after these.
    frames(29);
    EXPECT_FALSE(destroyed);
    frames(1);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed);  // the scene and the manager have let it go
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
    // If the manager still had an entry for the node, these frames would step a destroyed object.
    frames(5);
}

TEST_F(ActionManagerTest, ACallBackMayStopAndRunActionsOfOtherNodes) {
    Node* other = Node::create();
    scene->addChild(other);
    // `node` got its action first, so it steps first in every frame.
    node->runAction(Sequence::create(DelayTime::create(10.0f / 60), CallFunc::create([other] {
                                         other->stopAllActions();
                                         other->runAction(MoveBy::create(1, Vec2(0, 60)));
                                     })));
    other->runAction(MoveBy::create(1, Vec2(60, 0)));
    // The delay ends in frame 10, during the step of node and before other's turn. By then other
    // has made nine steps of 1, hence x = 9.
    frames(10);
    // The stopped move did not step in the frame it was stopped in; the new one waits for
    // the next frame.
    EXPECT_NEAR(other->getPositionX(), 9, 1e-3);
    EXPECT_EQ(other->getPositionY(), 0);
    frames(1);
    EXPECT_NEAR(other->getPositionX(), 9, 1e-3);
    EXPECT_NEAR(other->getPositionY(), 1, 1e-3);
}

TEST_F(ActionManagerTest, EveryActionIsStoppedExactlyOnceHoweverItEnds) {
    // This one takes six frames and so ends by itself within the first ten. The others last 5
    // seconds and are still running when something stops them.
    ProbeAction* finishes = keep(ProbeAction::create(0.1f));
    ProbeAction* stoppedByAction = keep(ProbeAction::create(5));
    ProbeAction* stoppedByTag = keep(ProbeAction::create(5));
    stoppedByTag->setTag(3);
    ProbeAction* selfStopping = keep(SelfStoppingProbe::create(5));
    Node* other = Node::create();
    scene->addChild(other);
    ProbeAction* cleanedUp = keep(ProbeAction::create(5));

    node->runAction(finishes);
    node->runAction(stoppedByAction);
    node->runAction(stoppedByTag);
    other->runAction(cleanedUp);
    frames(10);
    node->stopAction(stoppedByAction);
    node->stopActionByTag(3);
    // Taking the node out this way also stops its actions, unlike
    // removeFromParentAndCleanup(false).
    other->removeFromParent();
    Node* third = Node::create();
    scene->addChild(third);
    third->runAction(selfStopping);
    // The probe stops itself in the first of these frames. The second would give it another update
    // if it were still being stepped, but only one is expected.
    frames(2);
    for (ProbeAction* probe : {finishes, stoppedByAction, stoppedByTag, cleanedUp, selfStopping}) {
        EXPECT_EQ(probe->starts, 1);
        EXPECT_EQ(probe->stops, 1);
        EXPECT_EQ(probe->getTarget(), nullptr);
    }
    EXPECT_EQ(finishes->updates.back(), 1);
    EXPECT_EQ(selfStopping->updates.size(), 1u);
}

TEST_F(ActionManagerTest, DirectorPauseFreezesActions) {
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(30);
    Director::getInstance()->pause();
    // The time spent paused is not made up later: after resume() the move still needs its other 30
    // frames.
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    Director::getInstance()->resume();
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionManagerTest, ActionsWaitWhileTheirNodeIsPausedOrOutsideTheRunningScene) {
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(15);
    node->pause();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    node->resume();
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);

    Node* loose = Node::create();
    loose->retain();
    // The node has no parent yet, so the action is accepted but makes no progress until the node
    // joins the running scene.
    loose->runAction(MoveBy::create(0.5f, Vec2(0, 30)));
    frames(10);
    EXPECT_EQ(loose->getPositionY(), 0);
    scene->addChild(loose);
    frames(10);
    EXPECT_NEAR(loose->getPositionY(), 10, 1e-3);
    loose->removeFromParentAndCleanup(false);  // leaves, keeping its actions
    frames(10);
    EXPECT_NEAR(loose->getPositionY(), 10, 1e-3);
    scene->addChild(loose);
    frames(10);
    // The 20 comes from two spans of ten frames at 1 per frame. The frames outside the scene don't
    // count, and coming back doesn't start the move again.
    EXPECT_NEAR(loose->getPositionY(), 20, 1e-3);
    loose->release();
}

TEST_F(ActionManagerTest, TagsAndCounts) {
    ActionManager* manager = Director::getInstance()->getActionManager();
    Action* a = node->runAction(DelayTime::create(1));
    Action* b = node->runAction(DelayTime::create(1));
    Action* c = node->runAction(DelayTime::create(1));
    a->setTag(1);
    b->setTag(2);
    c->setTag(2);
    EXPECT_EQ(node->getActionByTag(2), b);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    // Two actions carry tag 2, and one call stops just the first of them that was run, so c can
    // still be found.
    node->stopActionByTag(2);
    EXPECT_EQ(node->getActionByTag(2), c);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    scene->runAction(DelayTime::create(1));
    // The manager counts over all nodes: two actions on node and one on the scene.
    EXPECT_EQ(manager->getNumberOfRunningActions(), 3u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 1u);
    node->stopActionByTag(1);  // nothing left to stop: harmless
    node->stopAction(a);
}

TEST_F(ActionManagerTest, AnActionRunningAlreadyIsNotRunAgain) {
    Node* other = Node::create();
    scene->addChild(other);
    MoveBy* move = keep(MoveBy::create(1, Vec2(60, 0)));
    node->runAction(move);
    LogCapture capture;
    // Both refusals are tried, on another node and on the same one. Neither may disturb the run
    // under way, which still ends at 60 after its one second.
    other->runAction(move);
    node->runAction(move);
    EXPECT_NE(capture.stop().find("running already"), std::string::npos);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    frames(60);
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(other->getPositionX(), 0);
    // Once it is over it may run again.
    other->runAction(move);
    frames(60);
    EXPECT_EQ(other->getPositionX(), 60);
}

TEST_F(ActionManagerTest, AnActionRunFromAStepMakesItsFirstStepInTheNextFrame) {
    ProbeAction* later = keep(ProbeAction::create(1));
    // The action is added while its node is being stepped. It starts at once but is first updated
    // in the next frame, with only that frame's 1/60 counted.
    node->runAction(CallFunc::create([later](Node* self) { self->runAction(later); }));
    frames(1);
    EXPECT_EQ(later->starts, 1);
    EXPECT_TRUE(later->updates.empty());
    frames(1);
    ASSERT_EQ(later->updates.size(), 1u);
    EXPECT_NEAR(later->updates[0], 1.0f / 60, 1e-6);
}

TEST_F(ActionManagerTest, NodesStepInTheOrderTheyGotTheirFirstAction) {
    std::string order;
    Node* nodes[3];
    for (int i = 0; i < 3; ++i) {
        nodes[i] = Node::create();
        scene->addChild(nodes[i]);
    }
    auto record = [&order](char name) {
        // Each repeat of the instant call adds its letter once per frame, so the string spells out
        // the order in which the nodes were stepped.
        return RepeatForever::create(CallFunc::create([&order, name] { order += name; }));
    };
    nodes[0]->runAction(record('a'));
    nodes[1]->runAction(record('b'));
    nodes[2]->runAction(record('c'));
    frames(1);
    EXPECT_EQ(order, "abc");
    // Stopping and running again between frames puts the node last.
    nodes[0]->stopAllActions();
    nodes[0]->runAction(record('a'));
    order.clear();
    frames(2);
    EXPECT_EQ(order, "bcabca");
    // Stopping and running again inside a step keeps the node's place.
    nodes[1]->runAction(CallFunc::create([&](Node* self) {
        self->stopAllActions();
        self->runAction(record('B'));
    }));
    order.clear();
    // In the first frame the old action still writes its b before the callback replaces it. The
    // new one waits for the second frame and writes B in the same place, ahead of c and a.
    frames(2);
    EXPECT_EQ(order, "bcaBca");
}

TEST_F(ActionManagerTest, TheManagerKeepsANodeWithActionsAliveAndLetsItGoAfterTheFrame) {
    bool destroyed = false;
    Watched* loner = Watched::create(&destroyed);
    scene->addChild(loner);
    loner->runAction(MoveBy::create(1, Vec2(10, 0)));
    // The scene lets go of the node but leaves its action in place, so the manager is what keeps
    // it alive.
    loner->removeFromParentAndCleanup(false);
    frames(2);
    EXPECT_FALSE(destroyed);  // its action still holds it
    loner->stopAllActions();
    EXPECT_FALSE(destroyed);  // not in the middle of the call
    frames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, ShuttingTheDirectorDownStopsRunningActions) {
    ProbeAction* probe = ProbeAction::create(10);
    // The probe is read after the Director is gone, so the test needs a reference of its own,
    // given back at the end.
    probe->retain();
    node->runAction(probe);
    frames(1);
    Director::destroyInstance();
    EXPECT_EQ(probe->stops, 1);
    probe->release();
}

}  // namespace
