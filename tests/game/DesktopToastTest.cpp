#include <gtest/gtest.h>

#include "PlaySceneFixture.h"
#include "app/DesktopToast.h"

namespace {

using DesktopToastTest = PlaySceneFixture;

TEST_F(DesktopToastTest, ShowsOverTheSceneReplacesTheOldOneAndFades) {
    startPlayScene();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    DesktopToast::show("first");
    DesktopToast::show("兑换失败，余额不足");
    int toasts = 0;
    for (engine::Node* child : scene->getChildren()) {
        toasts += child->getName() == "desktop_toast";
    }
    EXPECT_EQ(toasts, 1);
    app.advance(1.0);
    ASSERT_NE(scene->getChildByName("desktop_toast"), nullptr);
    EXPECT_EQ(scene->getChildByName("desktop_toast")->getOpacity(), 170);
    app.advance(2.0);
    EXPECT_EQ(scene->getChildByName("desktop_toast"), nullptr);
}

}  // namespace
