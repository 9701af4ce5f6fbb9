/*
 * Shows two toasts in a row over the play scene and follows the one that stays until it has faded
 * and gone.
 */
#include <gtest/gtest.h>

#include "PlaySceneFixture.h"
#include "app/DesktopToast.h"
#include "dialogs/FeedbackToast.h"

namespace {

using DesktopToastTest = PlaySceneFixture;

TEST_F(DesktopToastTest, ShowsOverTheSceneReplacesTheOldOneAndFades) {
    startPlayScene();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    DesktopToast::show("first");
    DesktopToast::show("兑换失败，余额不足");
    int toasts = 0;
    for (engine::Node* child : scene->getChildren()) {
        // Counts every child with the name, since a lookup by name returns a single node and would
        // hide a leftover.
        toasts += child->getName() == FeedbackToast::kNodeName;
    }
    EXPECT_EQ(toasts, 1);
    app.advance(1.0);
    ASSERT_NE(scene->getChildByName(FeedbackToast::kNodeName), nullptr);
    EXPECT_EQ(scene->getChildByName(FeedbackToast::kNodeName)->getOpacity(), 170);
    app.advance(2.0);
    EXPECT_EQ(scene->getChildByName(FeedbackToast::kNodeName), nullptr);
}

}  // namespace
