#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/platform/HeadlessApplication.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A node that records the order in which it is drawn.
class Probe : public Node {
public:
    static Probe* create(std::vector<std::string>* out, const std::string& name) {
        auto* p = new Probe;
        p->_out = out;
        p->setName(name);
        p->autorelease();
        return p;
    }
    void draw(Renderer*, const AffineTransform&) override { _out->push_back(getName()); }
    std::vector<std::string> lifecycle;
    void onEnter() override {
        lifecycle.push_back("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        lifecycle.push_back("finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        lifecycle.push_back("exit");
        Node::onExit();
    }

private:
    std::vector<std::string>* _out = nullptr;
};

class NullRenderer : public Renderer {
public:
    void beginFrame(const Color4B&) override {}
    void drawQuad(Texture2D*, const Vertex[4], BlendMode) override { ++quads; }
    void endFrame() override {}
    int quads = 0;
};

class NodeTest : public ::testing::Test {
protected:
    void TearDown() override { Director::destroyInstance(); }
};

TEST_F(NodeTest, VisitOrderFollowsZThenArrival) {
    std::vector<std::string> drawn;
    Probe* root = Probe::create(&drawn, "root");
    root->retain();
    root->addChild(Probe::create(&drawn, "z1-first"), 1);
    root->addChild(Probe::create(&drawn, "z-1"), -1);
    root->addChild(Probe::create(&drawn, "z1-second"), 1);
    root->addChild(Probe::create(&drawn, "z0"), 0);
    NullRenderer r;
    root->visit(&r, VisitState{});
    std::vector<std::string> expected = {"z-1", "root", "z0", "z1-first", "z1-second"};
    EXPECT_EQ(drawn, expected);
    // Reordering moves a child after its new equals.
    drawn.clear();
    root->getChildByName("z0")->setLocalZOrder(1);
    root->visit(&r, VisitState{});
    expected = {"z-1", "root", "z1-first", "z1-second", "z0"};
    EXPECT_EQ(drawn, expected);
    // Hidden nodes draw nothing, nor do their children.
    drawn.clear();
    root->setVisible(false);
    root->visit(&r, VisitState{});
    EXPECT_TRUE(drawn.empty());
    root->release();
}

TEST_F(NodeTest, BoundingBoxOfRotatedAndScaledNodes) {
    struct Case {
        float rotation, sx, sy;
        Vec2 anchor;
        Rect expected;
    } cases[] = {
        {0, 1, 1, {0.5f, 0.5f}, Rect(90, 45, 20, 10)},
        {0, 2, 3, {0.5f, 0.5f}, Rect(80, 35, 40, 30)},
        {90, 1, 1, {0.5f, 0.5f}, Rect(95, 40, 10, 20)},
        {0, 1, 1, {0, 0}, Rect(100, 50, 20, 10)},
        // Clockwise quarter turn about the bottom-left corner: the box hangs below it.
        {90, 1, 1, {0, 0}, Rect(100, 30, 10, 20)},
        {0, -1, 1, {0, 0}, Rect(80, 50, 20, 10)},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(Size(20, 10));
        n->setAnchorPoint(c.anchor);
        n->setPosition(100, 50);
        n->setRotation(c.rotation);
        n->setScale(c.sx, c.sy);
        Rect box = n->getBoundingBox();
        EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-3) << c.rotation << " " << c.sx;
        EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-3) << c.rotation << " " << c.sx;
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(NodeTest, ClockwiseRotationAndSpaceConversionsRoundTrip) {
    Node* parent = Node::create();
    parent->setPosition(200, 100);
    parent->setRotation(90);  // clockwise: the child's +y now points to the world's +x
    Node* child = Node::create();
    child->setPosition(0, 10);
    parent->addChild(child);
    Vec2 world = child->convertToWorldSpace(Vec2::kZero);
    EXPECT_NEAR(world.x, 210, 1e-3);
    EXPECT_NEAR(world.y, 100, 1e-3);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(NodeTest, TreeLookupRemovalAndCascadingOpacity) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    root->addChild(a, 0, "a");
    root->addChild(b, 0, 7);
    Node* grandchild = Node::create();
    a->addChild(grandchild, 0, "deep");
    EXPECT_EQ(root->getChildByName("a"), a);
    EXPECT_EQ(root->getChildByTag(7), b);
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->findDescendantByName("deep"), grandchild);

    a->setCascadeOpacityEnabled(true);
    a->setOpacity(128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
    grandchild->setOpacity(128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    root->setOpacity(10);  // root does not cascade
    EXPECT_EQ(a->getDisplayedOpacity(), 128);

    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(NodeTest, LifeCycleCallsAndFadeBetweenScenes) {
    HeadlessApplication app;
    std::vector<std::string> drawn;
    Scene* first = Scene::create();
    Probe* p1 = Probe::create(&drawn, "p1");
    first->addChild(p1);
    p1->retain();
    Director::getInstance()->runWithScene(first);
    EXPECT_EQ(p1->lifecycle, (std::vector<std::string>{"enter", "finish"}));

    Scene* second = Scene::create();
    Probe* p2 = Probe::create(&drawn, "p2");
    p2->retain();
    second->addChild(p2);
    Director::getInstance()->replaceScene(second, 1.0f);
    app.advance(0.25);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first);
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    app.advance(0.5);  // past half-way: the old scene has left, the new one entered
    EXPECT_EQ(Director::getInstance()->getRunningScene(), second);
    EXPECT_EQ(p1->lifecycle.back(), "exit");
    EXPECT_EQ(p2->lifecycle, (std::vector<std::string>{"enter"}));
    app.advance(0.5);
    EXPECT_EQ(p2->lifecycle, (std::vector<std::string>{"enter", "finish"}));
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    p1->release();
    p2->release();
}

// A scene made by a maker is built in the step after the fade's half-way point, once the old
// scene (and the nodes it alone held) has gone and a black frame has shown; without a fade,
// at once. A maker that makes nothing leaves an empty scene.
TEST_F(NodeTest, ASceneMadeWhenTheOldOneHasGone) {
    HeadlessApplication app;
    std::vector<std::string> drawn;
    Scene* first = Scene::create();
    first->addChild(Probe::create(&drawn, "old"));
    RefPtr<Node> watch = first->getChildren()[0];  // to see when the old scene lets it go
    Director::getInstance()->runWithScene(first);
    int refsWhenMade = -1;
    Probe* made = nullptr;
    Director::getInstance()->replaceScene(
        [&] {
            refsWhenMade = static_cast<int>(watch->getReferenceCount());
            Scene* next = Scene::create();
            made = Probe::create(&drawn, "new");
            next->addChild(made);
            return next;
        },
        1.0f);
    app.advance(0.25);
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    app.advance(0.5);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(refsWhenMade, 1);  // only this test's hold was left
    EXPECT_EQ(made->lifecycle, (std::vector<std::string>{"enter"}));
    app.advance(0.5);
    EXPECT_EQ(made->lifecycle, (std::vector<std::string>{"enter", "finish"}));

    startLogCapture();
    Director::getInstance()->replaceScene([] { return static_cast<Scene*>(nullptr); });
    app.step();
    std::string logged = stopLogCapture();
    ASSERT_NE(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getChildrenCount(), 0u);
    EXPECT_NE(logged.find("could not be made"), std::string::npos) << logged;
}

TEST_F(NodeTest, ANodeRemovingItselfFromItsTimerSurvivesTheCall) {
    HeadlessApplication app;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    bool after = false;
    node->scheduleOnce(
        [node, &after](float) {
            node->removeFromParent();
            after = node->getParent() == nullptr;  // still a valid object here
        },
        0.1f, "bye");
    app.advance(0.5);
    EXPECT_TRUE(after);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A node that says when it is destroyed.
class Mortal : public Node {
public:
    static Mortal* create(bool* destroyed) {
        auto* m = new Mortal;
        m->_destroyed = destroyed;
        m->autorelease();
        return m;
    }
    ~Mortal() override { *_destroyed = true; }

private:
    bool* _destroyed = nullptr;
};

// Removing a child whose parent held the last reference hands that reference to the pool:
// the node lives on through the rest of the frame (its own call-back may still be running,
// or the caller may still use it) and goes when the frame's pool is drained.
TEST_F(NodeTest, ANodeRemovedFromItsParentLivesUntilTheFrameEnds) {
    HeadlessApplication app;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    app.step();
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with cleanup" : "without cleanup");
        bool destroyed = false;
        Mortal* node = Mortal::create(&destroyed);
        scene->addChild(node);
        app.step();  // the creator's reference is gone: the scene holds the only one
        ASSERT_FALSE(destroyed);
        ASSERT_EQ(node->getReferenceCount(), 1u);

        scene->removeChild(node, cleanup);
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_TRUE(AutoreleasePool::getInstance()->contains(node));
        node->setPosition(Vec2(1, 2));  // still a whole object
        EXPECT_EQ(node->getPosition(), Vec2(1, 2));

        app.step();
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

}  // namespace
