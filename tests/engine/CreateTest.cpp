#include <gtest/gtest.h>

#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/platform/HeadlessApplication.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A node whose init gets as far as it is told before it fails or succeeds: it joins a
// parent, starts an endless action and a timer, as real inits do before a layout is found
// missing.
class Fragile : public Node {
public:
    struct Setup {
        Node* parent = nullptr;
        bool succeed = false;
    };
    static Fragile* create(const Setup& setup, bool* destroyed) {
        auto* node = new Fragile;
        node->_destroyed = destroyed;
        return finishCreate(node, node->init(setup));
    }
    ~Fragile() override { *_destroyed = true; }
    bool init(const Setup& setup) {
        if (setup.parent) {
            setup.parent->addChild(this);
        }
        runAction(RepeatForever::create(RotateBy::create(1, 90)));
        schedule([this](float) { ++ticks; }, 0, "tick");
        return setup.succeed;
    }
    int ticks = 0;

private:
    bool* _destroyed = nullptr;
};

class CreateTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        app.step();
    }
    void TearDown() override { Director::destroyInstance(); }
    HeadlessApplication app;
    Scene* scene = nullptr;
};

TEST_F(CreateTest, AnObjectWhoseInitWorkedGoesToThePool) {
    bool destroyed = false;
    Fragile* node = Fragile::create({scene, true}, &destroyed);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(node));
    app.advance(0.5);
    EXPECT_FALSE(destroyed);  // the scene keeps it
    EXPECT_GT(node->ticks, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A failed init is never answered with delete: the parent and the action hold references
// of their own. The helper takes the node out, stops what it started and lets the pool drop
// the creator's reference, so the object goes at the end of the frame and nothing of it is
// left running.
TEST_F(CreateTest, AFailedInitLeavesNothingBehindAndNothingDangling) {
    for (Node* parent : {static_cast<Node*>(nullptr), static_cast<Node*>(scene)}) {
        SCOPED_TRACE(parent ? "inside a parent" : "alone");
        bool destroyed = false;
        EXPECT_EQ(Fragile::create({parent, false}, &destroyed), nullptr);
        EXPECT_FALSE(destroyed);  // not before the frame ends
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        app.step();
        EXPECT_TRUE(destroyed);
        app.advance(0.5);  // no timer or action runs on a freed node (the sanitizers check)
    }
}

}  // namespace
