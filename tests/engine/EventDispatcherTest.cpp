/*
 * Checks which listeners hear a touch, a key or a notification, and in what order. The fixture
 * runs a scene, hangs listeners on its nodes or gives them a fixed priority, feeds events straight
 * to the Director's dispatcher and compares the names the callbacks put into a log. Listeners with
 * a negative priority come before the nodes, those with a positive one after them, and nodes are
 * asked from the topmost down. A touch listener's answer to "began" decides whether it hears the
 * later phases, and swallowing decides whether the listeners below are asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    // Both singletons are destroyed after each test, so listeners and observers of one test cannot
    // be called in the next.
    void TearDown() override {
        NotificationCenter::destroyInstance();
        Director::destroyInstance();
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A node at z with a listener that records the phases it sees.
    Node* addListenerNode(int z, const std::string& name, bool claims, bool swallows) {
        // The claims flag is what "began" returns, so it decides whether this listener follows the
        // touch. The swallows flag matters only together with a claim: a listener that refuses
        // lets the touch pass even when set to swallow.
        Node* node = Node::create();
        scene->addChild(node, z, name);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*) {
            seen.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*) { seen.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*) { seen.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*) { seen.push_back(name + ":cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return node;
    }
    void tap() {
        // The three phases share id 0, which makes them one touch; a listener that claimed "began"
        // is found again for the later two.
        dispatcher()->dispatchTouch(TouchPhase::Began, 0, Vec2(10, 10));
        dispatcher()->dispatchTouch(TouchPhase::Moved, 0, Vec2(12, 10));
        dispatcher()->dispatchTouch(TouchPhase::Ended, 0, Vec2(12, 10));
    }

    Scene* scene = nullptr;
    std::vector<std::string> seen;
};

TEST_F(EventDispatcherTest, TopmostSwallowingClaimerKeepsTheTouch) {
    addListenerNode(1, "low", true, true);
    addListenerNode(5, "high", true, true);
    tap();
    // The whole log is compared, so a single call to "low" in any phase would fail the test.
    EXPECT_EQ(seen, (std::vector<std::string>{"high:began", "high:moved", "high:ended"}));
}

TEST_F(EventDispatcherTest, RefusedOrNonSwallowedTouchesReachLowerListeners) {
    addListenerNode(1, "low", true, true);
    addListenerNode(3, "mid", true, false);   // claims but lets it through
    addListenerNode(5, "high", false, true);  // refuses
    tap();
    // "high" swallows but refused, so it blocks nobody and hears no more. "mid" claimed without
    // swallowing, so "low" is asked too, and both follow the touch to its end in the same order.
    EXPECT_EQ(seen, (std::vector<std::string>{"high:began", "mid:began", "low:began", "mid:moved",
                                              "low:moved", "mid:ended", "low:ended"}));
}

TEST_F(EventDispatcherTest, EqualZUsesDrawingOrderAndChildrenSitAboveParents) {
    Node* parent = addListenerNode(2, "parent", true, true);
    addListenerNode(2, "sibling", true, true);  // added later: drawn above the parent
    tap();
    EXPECT_EQ(seen.front(), "sibling:began");
    seen.clear();
    // The sibling has to go, or it would still be asked first and hide the order of parent and
    // child.
    scene->getChildByName("sibling")->removeFromParent();
    Node* child = Node::create();
    // No z is given here: being a child is enough to be asked before the parent.
    parent->addChild(child);
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](Touch*) {
        seen.push_back("child:began");
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, child);
    tap();
    EXPECT_EQ(seen.front(), "child:began");
}

TEST_F(EventDispatcherTest, HiddenPausedAndRemovedNodesAreSkipped) {
    addListenerNode(1, "low", true, true);
    Node* hidden = addListenerNode(5, "hidden", true, true);
    Node* paused = addListenerNode(6, "paused", true, true);
    Node* removed = addListenerNode(7, "removed", true, true);
    // The three nodes that drop out lie above "low" and their listeners claim and swallow, so
    // "low" can come first only if none of them is asked.
    hidden->setVisible(false);
    paused->pause();
    removed->removeFromParent();
    tap();
    EXPECT_EQ(seen.front(), "low:began");
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringDispatchIsNotCalledAgain) {
    Node* high = addListenerNode(5, "high", false, true);
    addListenerNode(1, "low", true, true);
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(false);
    // Runs while "began" is being handed round, before "high" has had its turn. Returning false
    // leaves the touch unclaimed, so it goes on to the nodes.
    l->onTouchBegan = [this, high](Touch*) {
        seen.push_back("remover");
        dispatcher()->removeEventListenersForTarget(high);
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(l, -1);  // asked before every node
    tap();
    EXPECT_EQ(seen.front(), "remover");
    // "high" would have logged its name even though it refuses; "low" standing right after the
    // remover shows it was not called.
    EXPECT_EQ(seen[1], "low:began");
}

// A dialog over the play scene that consumes keys: the back key stops at the topmost
// swallowing layer; a fixed listener asked before the nodes still sees it; once the dialog
// goes, the play scene gets the key again.
TEST_F(EventDispatcherTest, ASwallowingKeyListenerKeepsKeysFromTheListenersBelow) {
    // A local struct has no access to the fixture's members, so the log is handed in as a pointer.
    struct KeyLayer : Layer {
        std::vector<std::string>* seen = nullptr;
        std::string name;
        void onKeyReleased(KeyCode) override { seen->push_back(name); }
    };
    auto make = [&](const std::string& name, int z, bool swallows) {
        auto* layer = new KeyLayer();
        layer->init();
        // Built with new, so the creator's reference is given to the pool; the scene holds its own
        // once the layer is added.
        layer->autorelease();
        layer->seen = &seen;
        layer->name = name;
        layer->setSwallowsKeys(swallows);
        layer->setKeyboardEnabled(true);
        // The layer is attached after its keyboard was enabled, yet it must get keys like any
        // other node's listener.
        scene->addChild(layer, z);
        return layer;
    };
    make("play", 0, false);
    KeyLayer* dialog = make("dialog", 10, true);
    auto* early = EventListenerKeyboard::create();
    early->onKeyReleased = [&](KeyCode) { seen.push_back("early"); };
    dispatcher()->addEventListenerWithFixedPriority(early, -1);
    auto* late = EventListenerKeyboard::create();
    late->onKeyReleased = [&](KeyCode) { seen.push_back("late"); };
    dispatcher()->addEventListenerWithFixedPriority(late, 1);

    dispatcher()->dispatchKey(KeyCode::BACK, true);
    dispatcher()->dispatchKey(KeyCode::BACK, false);
    // The press adds nothing, as these listeners record releases only. The dialog cuts off "play"
    // below it and also "late", whose priority of 1 comes after the nodes.
    EXPECT_EQ(seen, (std::vector<std::string>{"early", "dialog"}));

    seen.clear();
    dialog->removeFromParent();
    dispatcher()->dispatchKey(KeyCode::BACK, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"early", "play", "late"}));
}

TEST_F(EventDispatcherTest, KeyboardAndNotifications) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* keys = EventListenerKeyboard::create();
    std::vector<KeyCode> released;
    // Only the release callback is set, so the press that comes first passes without a trace and
    // one BACK is expected.
    keys->onKeyReleased = [&](KeyCode k) { released.push_back(k); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
    dispatcher()->dispatchKey(KeyCode::BACK, true);
    dispatcher()->dispatchKey(KeyCode::BACK, false);
    EXPECT_EQ(released, std::vector<KeyCode>{KeyCode::BACK});

    NotificationCenter* nc = NotificationCenter::getInstance();
    int a = 0, b = 0;
    // Never read or set: their addresses alone tell the two observers apart.
    int ta, tb;
    nc->addObserver(
        &ta, [&](Ref*) { ++a; }, "score");
    nc->addObserver(
        &ta, [&](Ref*) { ++a; }, "score");  // second registration ignored
    nc->addObserver(
        &tb,
        [&](Ref*) {
            ++b;
            // Removes the observer from inside its own callback, while the post is still under
            // way; the second post must no longer reach it.
            nc->removeAllObservers(&tb);
        },
        "score");
    nc->postNotification("score");
    nc->postNotification("score");
    nc->postNotification("other");
    // Two posts of "score" with one registration in force give 2, and "other" has no observer. The
    // second observer heard the first post alone, hence 1.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

}  // namespace

namespace {

TEST(LayerInputTest, ALayerThatOutlivesItsDirectorLetsGoOfItsListenersSafely) {
    // The RefPtr holds a reference of its own, which keeps the layer alive when the Director goes.
    RefPtr<Layer> layer(Layer::create());
    layer->setTouchEnabled(true);
    layer->setKeyboardEnabled(true);
    Director::destroyInstance();  // its dispatcher, and its hold on the listeners, go
    Director::getInstance();      // a new one, which never knew them
    EXPECT_TRUE(layer->isTouchEnabled());
    // The layer still has a listener that the new dispatcher was never given, and switching touch
    // off has to cope with that.
    layer->setTouchEnabled(false);
    EXPECT_FALSE(layer->isTouchEnabled());
    layer.reset();  // the keyboard listener is let go here
    Director::destroyInstance();
}

}  // namespace

namespace {

// A right-click is a secondary touch that begins and ends at once, on its own id: a press of
// the primary button in progress goes on undisturbed, and a listener can tell the two apart.
TEST_F(EventDispatcherTest, ASecondaryClickBeginsAndEndsAtOnceBesideAPrimaryTouch) {
    std::vector<std::string> kinds;
    Node* node = Node::create();
    scene->addChild(node);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&kinds](Touch* t) {
        kinds.push_back(t->isSecondary() ? "secondary:began" : "primary:began");
        // Claiming is needed here, since a refused touch would bring no "moved" or "ended" to
        // record.
        return true;
    };
    l->onTouchMoved = [&kinds](Touch* t) {
        kinds.push_back(t->isSecondary() ? "secondary:moved" : "primary:moved");
    };
    l->onTouchEnded = [&kinds](Touch* t) {
        kinds.push_back(t->isSecondary() ? "secondary:ended" : "primary:ended");
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);

    dispatcher()->dispatchTouch(TouchPhase::Began, 0, Vec2(10, 10));
    // One call yields both "began" and "ended", in the middle of the primary press, which then
    // goes on to its own "moved" and "ended".
    dispatcher()->dispatchSecondaryClick(Vec2(50, 60));
    dispatcher()->dispatchTouch(TouchPhase::Moved, 0, Vec2(12, 10));
    dispatcher()->dispatchTouch(TouchPhase::Ended, 0, Vec2(12, 10));
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"primary:began", "secondary:began", "secondary:ended",
                                        "primary:moved", "primary:ended"}));
}

// A swallowing listener above that claims it keeps it from the ones below, as any touch.
TEST_F(EventDispatcherTest, ASecondaryClickStopsAtTheListenerThatClaimsIt) {
    addListenerNode(2, "modal", true, true);
    addListenerNode(1, "sea", true, true);
    dispatcher()->dispatchSecondaryClick(Vec2(5, 5));
    // No "moved" appears, as a secondary click has no such phase, and "sea" is not asked at all.
    EXPECT_EQ(seen, (std::vector<std::string>{"modal:began", "modal:ended"}));
}

}  // namespace
