/*
 * Runs sequences, spawns, repeats and endless repeats on the fixture's node and checks where the
 * node ends up, in which frame callbacks fire, and how often probe actions are started, updated
 * and stopped. Most tests hand an action to the node and step time with frames, at 60 a second, or
 * with frameOf for one frame of a chosen length; a few call startWithTarget and update directly
 * with a fraction of the whole duration. Long single steps recur throughout, because one frame may
 * have to finish several parts without skipping or reordering them. The last groups cover parts
 * that are refused, then reverse and clone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;
using engine::test::ActionFixture;
using engine::test::LogCapture;
using engine::test::ProbeAction;

namespace {

using CompositeActionTest = ActionFixture;

// --- sequence ---

TEST_F(CompositeActionTest, EveryInstantActionInASequenceRunsOnceAndInOrderWhateverTheFrameLength) {
    struct Call {
        char name;
        int frame;  // the frame it ran in, from 1
    };
    struct Due {
        char name;
        double time;  // seconds into the sequence
    };
    // Each time is the sum of the durations before the call: b and c follow the 0.1 s delay, d
    // comes 0.2 s later at 0.3, and e waits for the 0.1 s move as well, so 0.4.
    const Due due[] = {{'a', 0}, {'b', 0.1}, {'c', 0.1}, {'d', 0.3}, {'e', 0.4}};
    // The lengths run from a frame shorter than every part to one that swallows the whole 0.4 s.
    // At 0.15 s, for example, a, b and c share frame 1, d falls in frame 2 and e in frame 3.
    for (float frame : {1.0f / 60, 0.05f, 0.15f, 0.35f, 10.0f}) {
        SCOPED_TRACE("frame of " + std::to_string(frame) + " s");
        std::vector<Call> calls;
        int currentFrame = 0;
        auto call = [&](char name) {
            return CallFunc::create([&calls, &currentFrame, name] {
                calls.push_back({name, currentFrame});
            });
        };
        // The node is reused for every frame length, so it has to return to the origin for the
        // final check of x = 10 to hold each time.
        node->setPosition(0, 0);
        node->runAction(Sequence::create(call('a'), DelayTime::create(0.1f), call('b'), call('c'),
                                         DelayTime::create(0.2f), call('d'),
                                         MoveBy::create(0.1f, Vec2(10, 0)), call('e')));
        // The limit of 1000 frames keeps a sequence that never finishes from hanging the test.
        while (node->getNumberOfRunningActions() > 0 && currentFrame < 1000) {
            ++currentFrame;
            frameOf(frame);
        }
        // This must stop the test on a mismatch, since the loop below uses the index of a call to
        // read the due table.
        ASSERT_EQ(calls.size(), std::size(due));
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].name, due[i].name);
            // The first frame whose end has reached the call's time.
            int expected = std::max(1, static_cast<int>(std::ceil((due[i].time - 1e-6) / frame)));
            // With 0.05 s frames, b at 0.1 s gives just under 2, rounded up to frame 2. The 1e-6
            // absorbs rounding in the summed float times, and the max lifts a, due at 0, to frame
            // 1 because nothing runs before the first step.
            EXPECT_EQ(calls[i].frame, expected) << "call " << due[i].name;
        }
        EXPECT_EQ(node->getPositionX(), 10);
    }
}

TEST_F(CompositeActionTest, InstantActionsInNestedSequencesAndRepeatsAllRunInOneLongStep) {
    std::string calls;
    auto call = [&calls](char name) { return CallFunc::create([&calls, name] { calls += name; }); };
    // The parts last 0 + 0.1 + 3 × 0.05 + 0.2 = 0.45 s, so the single 10 s step below passes every
    // boundary, including those inside the nested actions.
    node->runAction(
        Sequence::create(call('a'), Sequence::create(call('b'), DelayTime::create(0.1f), call('c')),
                         Repeat::create(Sequence::create(call('r'), DelayTime::create(0.05f)), 3),
                         Spawn::create(call('s'), DelayTime::create(0.2f)), call('d')));
    frameOf(10);
    EXPECT_EQ(calls, "abcrrrsd");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, ASequenceOfInstantActionsFinishesInItsFirstStep) {
    // ToggleVisibility depends on what came before it: Hide, Show, then toggle leaves the node
    // hidden, while dropping the Show or running it last would leave it visible.
    node->runAction(Sequence::create(Place::create(Vec2(3, 4)), Hide::create(), Show::create(),
                                     ToggleVisibility::create()));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, EachActionOfASequenceStartsWhereThePreviousOneLeftTheTarget) {
    Sequence* path =
        Sequence::create(MoveBy::create(1, Vec2(100, 0)), MoveTo::create(1, Vec2(100, 100)),
                         JumpBy::create(1, Vec2(-100, 0), 20, 1));
    EXPECT_FLOAT_EQ(path->getDuration(), 3);
    // Driven by hand, the sequence takes its progress as a fraction of its 3 s, so 0.25f / 3 means
    // a quarter of a second in.
    path->startWithTarget(node);
    path->update(0.25f / 3);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    // At 1.5 s the MoveTo is half done. It must have taken its start from (100, 0), where the
    // MoveBy ended, to be at (100, 50); a start recorded at the beginning would give x = 50.
    path->update(1.5f / 3);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    // Half-way through the jump x has gone back from 100 to 50, and y is the base of 100 plus the
    // full height of 20.
    path->update(2.5f / 3);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 120, 1e-3);
    path->update(1);
    EXPECT_EQ(node->getPosition(), Vec2(0, 100));
}

TEST_F(CompositeActionTest, StoppingASequenceStopsOnlyTheActionRunningInIt) {
    ProbeAction* first = keep(ProbeAction::create(1));
    ProbeAction* second = keep(ProbeAction::create(1));
    ProbeAction* third = keep(ProbeAction::create(1));
    Action* sequence = node->runAction(Sequence::create(first, second, third));
    // 90 frames are 1.5 s: the first probe has ended by itself, the second is half done and the
    // third has not been reached. The stop below may therefore reach the second probe alone.
    frames(90);
    node->stopAction(sequence);
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(first->updates.back(), 1);
    EXPECT_EQ(second->starts, 1);
    EXPECT_EQ(second->stops, 1);
    EXPECT_NEAR(second->updates.back(), 0.5f, 1e-4);
    EXPECT_EQ(third->starts, 0);
    EXPECT_EQ(third->stops, 0);
}

TEST_F(CompositeActionTest, AnEmptySequenceDoesNothingAndEnds) {
    // An empty list is valid and gives a sequence of zero length, unlike a list with a null part,
    // which gives no sequence at all.
    Sequence* empty = Sequence::createWithActions(std::vector<FiniteTimeAction*>{});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getDuration(), 0);
    node->runAction(empty);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, ListsOfRefPtrsMakeSequencesAndSpawns) {
    std::vector<RefPtr<FiniteTimeAction>> path = {MoveBy::create(1, Vec2(10, 0)),
                                                  MoveBy::create(1, Vec2(0, 10))};
    Sequence* sequence = Sequence::createWithActions(path);
    ASSERT_NE(sequence, nullptr);
    // The same two one-second moves add up in a sequence, while a spawn lasts as long as its
    // longest part.
    EXPECT_FLOAT_EQ(sequence->getDuration(), 2);
    Spawn* spawn = Spawn::createWithActions(path);
    ASSERT_NE(spawn, nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
}

// --- spawn ---

TEST_F(CompositeActionTest, ASpawnRunsItsPartsTogetherAndStopsEachWhenItsPartIsOver) {
    ProbeAction* shortPart = keep(ProbeAction::create(0.5f));
    ProbeAction* longPart = keep(ProbeAction::create(1));
    node->runAction(Spawn::create(shortPart, longPart, MoveBy::create(1, Vec2(100, 0))));
    // After 0.25 s each part shows its own progress, not the spawn's: 0.5 for the half-second
    // probe and 0.25 for the one-second probe.
    frames(15);
    EXPECT_NEAR(shortPart->updates.back(), 0.5f, 1e-4);
    EXPECT_NEAR(longPart->updates.back(), 0.25f, 1e-4);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    frames(15);
    EXPECT_EQ(shortPart->updates.back(), 1);
    EXPECT_EQ(shortPart->stops, 1);
    EXPECT_EQ(longPart->stops, 0);
    // Remembered so that the second half of the spawn can show that a finished part gets no
    // further updates, not even repeated ones at 1.
    size_t shortUpdates = shortPart->updates.size();
    frames(30);
    EXPECT_EQ(shortPart->updates.size(), shortUpdates);  // nothing after its end
    EXPECT_EQ(longPart->updates.back(), 1);
    EXPECT_EQ(longPart->stops, 1);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// --- repeat ---

TEST_F(CompositeActionTest, RepeatEndsEveryRoundWithExactlyOneAndStartsTheNextAfresh) {
    ProbeAction* round = keep(ProbeAction::create(1));
    node->runAction(Repeat::create(round, 3));
    for (int i = 0; i < 4; ++i) {
        frameOf(0.25f);
    }
    // Four frames give five updates: 0.25, 0.5, 0.75, 1 and 0. The fourth frame lands on the
    // boundary, so it both closes round one and starts round two, hence two starts but one stop.
    ASSERT_EQ(round->updates.size(), 5u);
    EXPECT_FLOAT_EQ(round->updates[2], 0.75f);
    EXPECT_EQ(round->updates[3], 1);
    EXPECT_NEAR(round->updates[4], 0, 1e-5);
    EXPECT_EQ(round->starts, 2);
    EXPECT_EQ(round->stops, 1);
    // One frame across a boundary ends the round and goes on in the next.
    frameOf(1.5f);
    // The 1.5 s frame goes from 1.0 to 2.5 s: it finishes round two with an exact 1, then starts
    // round three and takes it to one half.
    EXPECT_EQ(round->updates[5], 1);
    EXPECT_NEAR(round->updates[6], 0.5f, 1e-5);
    EXPECT_EQ(round->starts, 3);
    frameOf(0.5f);
    EXPECT_EQ(round->updates.back(), 1);
    // The end of the last round is also a boundary, but no fourth round may begin there.
    EXPECT_EQ(round->starts, 3);
    EXPECT_EQ(round->stops, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatedMovesGoOnFromWhereTheLastRoundEnded) {
    Repeat* hops = Repeat::create(MoveBy::create(1, Vec2(10, 0)), 3);
    EXPECT_FLOAT_EQ(hops->getDuration(), 3);
    hops->startWithTarget(node);
    hops->update(0.5f / 3);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
    // Two thirds is exactly the end of round two. The node must stand at 20 whether the step
    // counts as the end of that round or the start of the next.
    hops->update(2.0f / 3);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-4);
    hops->update(1);
    EXPECT_EQ(node->getPositionX(), 30);
}

TEST_F(CompositeActionTest, RepeatRunsTheCallBacksOfEveryRoundInOneLongStep) {
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&calls] { ++calls; })), 25));
    frameOf(100);
    EXPECT_EQ(calls, 25);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatNoTimesDoesNothing) {
    ProbeAction* round = keep(ProbeAction::create(1));
    node->runAction(Repeat::create(round, 0));
    frames(1);
    EXPECT_EQ(round->starts, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// --- repeat forever ---

TEST_F(CompositeActionTest, RepeatForeverOfASequenceKeepsItsPhaseOverLongRuns) {
    // A call every 0.5 s for ten minutes: each must come on the first frame that reaches
    // its time, for frames that divide the round and frames that do not.
    for (float frame : {1.0f / 60, 0.07f, 1.25f}) {
        // A frame of 1/60 s fits a 0.5 s round 30 times, 0.07 s does not fit evenly, and 1.25 s
        // spans two and a half rounds, so a single frame then makes two or three calls.
        SCOPED_TRACE("frame of " + std::to_string(frame) + " s");
        std::vector<int> callFrames;
        int currentFrame = 0;
        Action* forever = node->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.5f), CallFunc::create([&callFrames, &currentFrame] {
                callFrames.push_back(currentFrame);
            }))));
        const int frameCount = static_cast<int>(600 / frame);
        // The loop counter is the variable the callback captured by reference, so each call
        // records the frame being stepped.
        for (currentFrame = 1; currentFrame <= frameCount; ++currentFrame) {
            frameOf(frame);
        }
        // The action never ends by itself, and its callback refers to variables of this loop pass,
        // so it has to be stopped before they go out of scope.
        node->stopAction(forever);
        // The time really stepped can fall short of 600 s: 0.07 s frames give 8571 steps, or
        // 599.97 s, and so 1199 calls instead of 1200.
        const double stepped = frameCount * static_cast<double>(frame);
        ASSERT_EQ(callFrames.size(), static_cast<size_t>(stepped / 0.5 + 1e-6));
        for (size_t k = 0; k < callFrames.size(); ++k) {
            double due = 0.5 * static_cast<double>(k + 1);
            int expected = static_cast<int>(std::ceil((due - 1e-6) / frame));
            ASSERT_EQ(callFrames[k], expected) << "call " << k;
        }
    }
}

TEST_F(CompositeActionTest, RepeatForeverCarriesTheRestOfALongFrameIntoTheNextRound) {
    node->runAction(RepeatForever::create(MoveBy::create(1, Vec2(10, 0))));
    // Two full rounds make 20 and the remaining half second adds 5. Dropping the rest at a
    // boundary would lose that distance.
    frameOf(2.5f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-4);
    frameOf(0.25f);
    EXPECT_NEAR(node->getPositionX(), 27.5f, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeActionTest, RepeatForeverOfAnInstantActionRunsItOncePerFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&calls] { ++calls; })));
    frames(5);
    // A round of zero length uses up no time, so filling a frame with such rounds would never
    // finish. One call per frame is the rule, and this 3 s frame adds just one to the five before
    // it.
    frameOf(3);
    EXPECT_EQ(calls, 6);
}

TEST_F(CompositeActionTest, AnActionThatRunsForeverCannotBePartOfAnother) {
    LogCapture capture;
    // An endless action has no end for a following part, a next round or a curve to be measured
    // against, so every composite below has to return null for it.
    auto forever = [] { return RepeatForever::create(DelayTime::create(1)); };
    EXPECT_EQ(Sequence::create(DelayTime::create(1), forever()), nullptr);
    EXPECT_EQ(Spawn::create(forever()), nullptr);
    EXPECT_EQ(Repeat::create(forever(), 2), nullptr);
    EXPECT_EQ(RepeatForever::create(forever()), nullptr);
    EXPECT_EQ(EaseSineIn::create(forever()), nullptr);
    std::string logged = capture.stop();
    EXPECT_NE(logged.find("Sequence: an action that runs forever"), std::string::npos);
    EXPECT_NE(logged.find("ActionEase: an action that runs forever"), std::string::npos);
}

TEST_F(CompositeActionTest, AMissingPartIsLoggedAndNothingIsMade) {
    LogCapture capture;
    // Typed as an action pointer so that the null can take the place of a part in each create
    // call.
    MoveBy* missing = nullptr;
    EXPECT_EQ(Sequence::create(DelayTime::create(1), missing), nullptr);
    EXPECT_EQ(Spawn::create(missing, DelayTime::create(1)), nullptr);
    EXPECT_EQ(Repeat::create(missing, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(missing), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_NE(capture.stop().find("Spawn: one of its actions is missing"), std::string::npos);
}

// --- clone and reverse of the composites ---

TEST_F(CompositeActionTest, AReversedSequenceRunsBackAndStillCallsItsCallBacks) {
    int calls = 0;
    Sequence* there =
        Sequence::create(MoveBy::create(1, Vec2(10, 0)), CallFunc::create([&calls] { ++calls; }),
                         MoveBy::create(1, Vec2(0, 10)), Show::create());
    node->runAction(Sequence::create(there, there->reverse()));
    // 1.5 s in, the first move is complete and the second half done. The remaining 150 frames
    // finish that run and the 2 s way back, which undoes the moves in opposite order.
    frames(90);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
    frames(150);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(node->isVisible());  // the show came back as a hide
}

TEST_F(CompositeActionTest, ClonedCompositesRunIndependentlyOfTheOriginal) {
    Node* other = Node::create();
    scene->addChild(other);
    Sequence* original = Sequence::create(
        MoveBy::create(1, Vec2(50, 0)),
        Repeat::create(Spawn::create(RotateBy::create(0.5f, 90), JumpBy::create(0.5f, {}, 9, 1)),
                       2),
        DelayTime::create(1));
    node->runAction(original);
    frames(30);
    // The copy is made while the original is half a second into its run, yet it must start from
    // its own beginning: half a second later the original has moved 50 and the copy 25.
    other->runAction(original->clone());
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 25, 1e-3);
    frames(60);
    // At 2 s the original has done both quarter turns, while the copy, at 1.5 s, has done one. The
    // jumps have no displacement and leave x alone.
    EXPECT_NEAR(node->getRotation(), 180, 1e-3);
    EXPECT_NEAR(other->getRotation(), 90, 1e-3);
}

}  // namespace
