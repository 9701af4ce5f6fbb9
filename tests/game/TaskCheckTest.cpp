/*
 * Checks that the task panel keeps at most one task control on its host and passes catches on to
 * it. The fixture registers the panel with the host, so the tests can start, stop and count
 * through the host and then read the result from the panel.
 */
#include "play/TaskCheck.h"

#include <gtest/gtest.h>

#include "PanelHost.h"
#include "bonus/TaskControl.h"

namespace {

class TaskCheckTest : public PanelHostFixture {
protected:
    void SetUp() override {
        PanelHostFixture::SetUp();
        check = TaskCheck::create(host);
        ASSERT_NE(check, nullptr);
        host->usePanel(check);
    }

    // The task controls among the play scene's children.
    int controlsOnHost() const {
        int count = 0;
        for (engine::Node* child : host->getChildren()) {
            // The comparison adds 1 for a task control and 0 for any other child. Counting
            // children finds a replaced control that was left behind, which getTaskControl would
            // not show.
            count += dynamic_cast<TaskControl*>(child) != nullptr;
        }
        return count;
    }

    TaskCheck* check = nullptr;
};

TEST_F(TaskCheckTest, EachStartReplacesTheControlAndStopTakesItAway) {
    EXPECT_EQ(check->getTaskControl(), nullptr);
    host->countCatchForTask(nullptr);  // no control: nothing to tell

    host->startTaskControl();
    TaskControl* first = check->getTaskControl();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(host->getTaskControl(), first);
    EXPECT_EQ(first->getParent(), host);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->getLocalZOrder(), TaskCheck::TASK_CONTROL_Z_ORDER);

    host->startTaskControl();
    ASSERT_NE(check->getTaskControl(), nullptr);
    EXPECT_NE(check->getTaskControl(), first);
    EXPECT_EQ(controlsOnHost(), 1);

    host->stopTaskControl();
    EXPECT_EQ(check->getTaskControl(), nullptr);
    EXPECT_EQ(controlsOnHost(), 0);
}

TEST_F(TaskCheckTest, CatchesOfTheTasksKindReachTheRunningTask) {
    host->startTaskControl();
    TaskControl* control = check->getTaskControl();
    ASSERT_NE(control, nullptr);
    // Makes the offer at once instead of waiting for the clock. The fish below takes its kind from
    // the control, so the test holds whichever kind was drawn.
    control->restartTask(TaskControl::INTERVAL);
    ASSERT_TRUE(control->hasTask());
    Fish* fish = Fish::createSpecificFish(host, control->getFishKind(), false, 1);
    ASSERT_NE(fish, nullptr);
    for (int i = 0; i < TaskControl::COUNT; ++i) {
        check->countCatchForTask(fish);
    }
    // The tenth catch ends the task.
    EXPECT_FALSE(control->hasTask());
}

}  // namespace
