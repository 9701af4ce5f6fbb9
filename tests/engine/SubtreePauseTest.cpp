/*
 * Checks that pausing a subtree stops the timers and actions below a node, and that resuming
 * continues them without a jump. Each test builds nodes under a root in a running scene, drives
 * the Director by hand in steps of 0.1 s, and compares tick counts and positions. Time passes only
 * through those steps, so the expected numbers follow from the count of frames. Destroying the
 * Director after each test gives the next one a fresh engine.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubtreePause.h"

using namespace engine;

namespace {

class SubtreePauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        root = Node::create();
        scene->addChild(root);
    }
    void TearDown() override { Director::destroyInstance(); }
    // With the 0.1 s timers used here, one frame is one tick, so n frames add n to the counter of
    // a running node.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Director::getInstance()->mainLoop(0.1f);
        }
    }
    // A node below `parent` that counts its 0.1 s timer and moves 10 units a second.
    Node* busyNode(Node* parent, int& ticks) {
        Node* node = Node::create();
        parent->addChild(node);
        // The callback keeps a reference to the caller's counter, so no frame may run once that
        // counter is out of scope.
        node->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
        // 100 units in 10 s; the longest test runs far fewer seconds, so the action does not end
        // by itself.
        node->runAction(MoveBy::create(10, Vec2(100, 0)));
        return node;
    }
    Scene* scene = nullptr;
    Node* root = nullptr;
};

TEST_F(SubtreePauseTest, TimersAndActionsBelowStopAndGoOnFromWhereTheyWere) {
    int rootTicks = 0, childTicks = 0, grandTicks = 0;
    root->schedule([&rootTicks](float) { ++rootTicks; }, 0.1f, "tick");
    Node* child = busyNode(root, childTicks);
    Node* grandchild = busyNode(child, grandTicks);
    frames(10);
    EXPECT_EQ(childTicks, 10);
    float x = grandchild->getPositionX();

    SubtreePause freeze;
    freeze.pause(root, {});
    frames(30);
    // The root's own timer stops as well, not only those of the nodes below it.
    EXPECT_EQ(rootTicks, 10);
    EXPECT_EQ(childTicks, 10);
    EXPECT_EQ(grandTicks, 10);
    EXPECT_FLOAT_EQ(grandchild->getPositionX(), x);

    freeze.resume();
    frames(5);
    EXPECT_EQ(rootTicks, 15);
    EXPECT_EQ(childTicks, 15);
    // 5 frames of 0.1 s at 10 units a second make 5 units; the tolerance allows for summing float
    // steps.
    EXPECT_NEAR(grandchild->getPositionX(), x + 5, 1e-3);
}

TEST_F(SubtreePauseTest, KeptNodesRunAndTheRootStillHearsKeys) {
    int keptTicks = 0, frozenTicks = 0;
    Node* kept = busyNode(root, keptTicks);
    Node* keptChild = Node::create();
    kept->addChild(keptChild);
    int keptChildTicks = 0;
    keptChild->schedule([&keptChildTicks](float) { ++keptChildTicks; }, 0.1f, "tick");
    busyNode(root, frozenTicks);
    int keys = 0;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&keys](KeyCode) { ++keys; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          root);
    SubtreePause freeze;
    // Keeping a node keeps its children too: keptChild is not listed, yet its timer must go on.
    freeze.pause(root, {kept});
    frames(4);
    EXPECT_EQ(keptTicks, 4);
    EXPECT_EQ(keptChildTicks, 4);
    EXPECT_EQ(frozenTicks, 0);
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::P, true);
    EXPECT_EQ(keys, 1);
    // nodes added while frozen run (a dialog opened over the pause)
    int lateTicks = 0;
    busyNode(root, lateTicks);
    frames(2);
    EXPECT_EQ(lateTicks, 2);
}

TEST_F(SubtreePauseTest, WhatWasPausedBeforeStaysPaused) {
    int ticks = 0;
    Node* sleeper = busyNode(root, ticks);
    sleeper->pause();
    SubtreePause freeze;
    freeze.pause(root, {});
    freeze.pause(root, {});  // a second pause changes nothing
    // One resume undoes both pauses, and must not wake the node that was asleep before the first.
    freeze.resume();
    frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(sleeper->isPaused());
    EXPECT_FALSE(freeze.isPaused());
}

}  // namespace
