// Frame cost of the action system: 10,000 running actions, a mix of the kinds the game runs
// (sequences, spawns, moves, beziers, jumps, repeats), stepped once per iteration. The time
// per iteration is the time per frame; the target is under 1 ms on one core.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kActions = 10000;
constexpr float kFrame = 1.0f / 60;

int g_calls = 0;  // keeps the call-backs from being optimised away

// One of the mix, chosen by i. Each repeats forever, so the count stays the same however
// many frames the benchmark runs.
Action* makeAction(int i) {
    const float d = 1 + static_cast<float>(i % 7) * 0.25f;  // spread the round ends
    const BezierConfig curve{Vec2(300, 40), Vec2(60, 200), Vec2(240, -150)};
    switch (i % 5) {
        case 0:  // a fish path: bezier legs with a call-back at the end
            return RepeatForever::create(Sequence::create(BezierBy::create(d, curve),
                                                          BezierBy::create(d, curve)->reverse(),
                                                          CallFunc::create([] { ++g_calls; })));
        case 1:  // a swimming fish: path and turning at the same time
            return RepeatForever::create(
                Spawn::create(Sequence::create(MoveBy::create(d, Vec2(40, 10)),
                                               MoveBy::create(d, Vec2(-40, -10))),
                              Repeat::create(RotateBy::create(d / 4, 15), 4)));
        case 2:  // a coin: hops, then an eased flight
            return RepeatForever::create(
                Sequence::create(JumpBy::create(d / 2, Vec2(-40, -20), 40, 1),
                                 JumpBy::create(d / 4, Vec2(-23, -20), 23, 1),
                                 EaseExponentialOut::create(MoveBy::create(d, Vec2(63, 40))),
                                 Hide::create(), DelayTime::create(0.2f), Show::create()));
        case 3:  // a pulsing button
            return RepeatForever::create(
                Sequence::create(ScaleTo::create(d / 2, 1.6f), ScaleTo::create(d / 2, 1.0f)));
        default:  // a plain move there and back
            return RepeatForever::create(
                Sequence::create(MoveBy::create(d, Vec2(100, 0)), MoveBy::create(d, Vec2(-100, 0)),
                                 FadeTo::create(d / 2, 128), FadeIn::create(d / 2)));
    }
}

// A running scene with one node per action.
class Sea {
public:
    Sea() {
        Director* director = Director::getInstance();
        _scene = Scene::create();
        director->runWithScene(_scene);
        for (int i = 0; i < kActions; ++i) {
            Node* node = Node::create();
            node->setPosition(static_cast<float>(i % 960), static_cast<float>(i % 540));
            _scene->addChild(node);
            node->runAction(makeAction(i));
            _nodes.push_back(node);
        }
        AutoreleasePool::getInstance()->clear();
    }
    ~Sea() { Director::destroyInstance(); }

    ActionManager* manager() const { return Director::getInstance()->getActionManager(); }
    Node* node(size_t i) const { return _nodes[i % _nodes.size()]; }

private:
    Scene* _scene = nullptr;
    std::vector<Node*> _nodes;
};

void BM_StepTenThousandActions(benchmark::State& state) {
    Sea sea;
    ActionManager* manager = sea.manager();
    for (auto _ : state) {
        manager->update(kFrame);
    }
    state.counters["actions"] = static_cast<double>(manager->getNumberOfRunningActions());
    benchmark::DoNotOptimize(g_calls);
}
BENCHMARK(BM_StepTenThousandActions)->Unit(benchmark::kMicrosecond);

// The same frame with a thousand of the nodes stopping their action and starting a new one
// between frames, as fish leave and new ones arrive: the removals' bookkeeping must not
// grow with the number of running actions.
void BM_StepWithAThousandReplacedPerFrame(benchmark::State& state) {
    Sea sea;
    ActionManager* manager = sea.manager();
    size_t next = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            Node* node = sea.node(next);
            node->stopAllActions();
            node->runAction(makeAction(static_cast<int>(next)));
            ++next;
        }
        manager->update(kFrame);
        AutoreleasePool::getInstance()->clear();
    }
    state.counters["actions"] = static_cast<double>(manager->getNumberOfRunningActions());
}
BENCHMARK(BM_StepWithAThousandReplacedPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
