/*
 * Runs instant actions on the fixture's node, or on nodes and a sprite added to the scene, and
 * checks the state they leave behind. Most tests hand the action to runAction() and let frames(n)
 * drive it, while one calls startWithTarget() and step() by hand to look at the action between
 * steps. Tests of refused or impossible requests open a LogCapture before the call and search the
 * text that stop() returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ActionTestSupport.h"
#include "engine/actions/ActionInstant.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using engine::test::ActionFixture;
using engine::test::LogCapture;

namespace {

using InstantActionTest = ActionFixture;

// A plain function can't capture a local counter, so this one lives at namespace scope and the
// test that uses it sets it back to zero first.
int g_plainCalls = 0;
void plainFunction() {
    ++g_plainCalls;
}

struct Counter {
    void bump() { ++count; }
    int count = 0;
};

TEST_F(InstantActionTest, CallFuncTakesAnyCallable) {
    int noArguments = 0;
    Node* seen = nullptr;
    Counter counter;
    g_plainCalls = 0;
    node->runAction(CallFunc::create([&noArguments] { ++noArguments; }));
    node->runAction(CallFunc::create([&seen](Node* target) { seen = target; }));
    node->runAction(CallFunc::create(std::bind(&Counter::bump, &counter)));
    node->runAction(CallFunc::create(plainFunction));
    // This is the second callable that counts into noArguments, so that counter must reach 2 while
    // the others reach 1.
    node->runAction(CallFunc::create(std::function<void()>([&noArguments] { ++noArguments; })));
    frames(3);
    EXPECT_EQ(noArguments, 2);
    EXPECT_EQ(seen, node);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(g_plainCalls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(InstantActionTest, AnEmptyFunctionIsLoggedAndNoActionIsMade) {
    LogCapture capture;
    EXPECT_EQ(CallFunc::create(std::function<void()>()), nullptr);
    EXPECT_EQ(CallFunc::create(std::function<void(Node*)>()), nullptr);
    // A null function pointer has another type than an empty std::function, so it needs its own
    // check.
    void (*none)() = nullptr;
    EXPECT_EQ(CallFunc::create(none), nullptr);
    EXPECT_NE(capture.stop().find("CallFunc: no function"), std::string::npos);
}

TEST_F(InstantActionTest, AnInstantActionHappensInItsFirstStepOnly) {
    int calls = 0;
    CallFunc* call = CallFunc::create([&calls] { ++calls; });
    call->startWithTarget(node);
    EXPECT_FALSE(call->isDone());
    // A step of zero seconds already makes the call. The second step must not make it again, so
    // calls stays at 1.
    call->step(0);
    call->step(1);
    EXPECT_TRUE(call->isDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(call->getDuration(), 0);
}

struct LookCase {
    const char* name;
    std::function<ActionInstant*()> make;
    bool visibleBefore;
    bool visibleAfter;
};

TEST_F(InstantActionTest, VisibilityActions) {
    const LookCase cases[] = {
        {"show", [] { return Show::create(); }, false, true},
        {"hide", [] { return Hide::create(); }, true, false},
        {"toggle a shown node", [] { return ToggleVisibility::create(); }, true, false},
        {"toggle a hidden node", [] { return ToggleVisibility::create(); }, false, true},
        {"reverse of show", [] { return Show::create()->reverse(); }, true, false},
        {"reverse of hide", [] { return Hide::create()->reverse(); }, false, true},
        {"clone of hide", [] { return Hide::create()->clone(); }, true, false},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // In each row the node starts with the opposite of what is expected, so an action that did
        // nothing would fail.
        node->setVisible(c.visibleBefore);
        node->runAction(c.make());
        frames(1);
        EXPECT_EQ(node->isVisible(), c.visibleAfter);
    }
}

TEST_F(InstantActionTest, PlacePutsTheTargetAndHasNoReverse) {
    // Running the clone instead of the original shows that the position is copied too.
    node->runAction(Place::create(Vec2(-500, -500))->clone());
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(-500, -500));
    LogCapture capture;
    EXPECT_EQ(Place::create(Vec2())->reverse(), nullptr);
    EXPECT_NE(capture.stop().find("Place: this action has no reverse"), std::string::npos);
}

TEST_F(InstantActionTest, RemoveSelfTakesTheTargetOutAndStopsItsOtherActions) {
    Node* other = Node::create();
    other->retain();  // to look at it after the scene has let it go
    scene->addChild(other);
    other->runAction(MoveBy::create(1, Vec2(100, 0)));
    other->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create()));
    // The delay of 0.5 takes 30 frames, and RemoveSelf acts in the same step that ends it.
    frames(30);
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    float x = other->getPositionX();
    frames(1);
    EXPECT_EQ(other->getPositionX(), x);  // nothing moves it any more
    other->release();
}

TEST_F(InstantActionTest, RemoveSelfWithoutCleanupLeavesTheOtherActionsRunning) {
    Node* other = Node::create();
    other->retain();
    scene->addChild(other);
    other->runAction(MoveBy::create(1, Vec2(60, 0)));
    other->runAction(RemoveSelf::create(false));
    frames(1);
    EXPECT_EQ(other->getParent(), nullptr);
    // The one action left is the MoveBy, as RemoveSelf is over after its single step.
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    other->release();
}

TEST_F(InstantActionTest, FlipXMirrorsASpriteAndItsReverseUnmirrorsIt) {
    Texture2D* texture = Texture2D::createSolid(4, 4, 255, 0, 0);
    Sprite* sprite = Sprite::createWithTexture(texture);
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    FlipX* flip = FlipX::create(true);
    // reverse() is called while the sequence is being built, before flip has run, so the result
    // can depend only on flip's own setting and not on how the sprite looks.
    sprite->runAction(Sequence::create(flip, DelayTime::create(0.5f), flip->reverse()));
    frames(1);
    EXPECT_TRUE(sprite->isFlippedX());
    frames(30);
    EXPECT_FALSE(sprite->isFlippedX());
}

TEST_F(InstantActionTest, FlipXOnANodeThatIsNotASpriteIsLoggedAndHarmless) {
    LogCapture capture;
    node->runAction(FlipX::create(true));
    frames(1);
    EXPECT_NE(capture.stop().find("FlipX: the target node is not a sprite"), std::string::npos);
    // An action that could not do its work must still end and leave the node.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
