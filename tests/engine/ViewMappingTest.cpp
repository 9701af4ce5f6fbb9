#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/platform/ViewMapping.h"

using namespace engine;

// The whole 960 x 540 view, scaled to fit and centred: bars where the window's shape
// differs, never a part of the view cut off. A window point maps to design units with
// y turned up; the Director, given the view's size, sees the design size as visible.
TEST(ViewMappingTest, TheWholeViewFitsEveryWindowShape) {
    struct Case {
        const char* name;
        Size window, drawable;
        Rect view;           // in window points
        Vec2 point, design;  // a window point and where it lands
        float pixelsPerUnit;
    } cases[] = {
        {"16:9 at design size", {960, 540}, {960, 540}, {0, 0, 960, 540}, {0, 0}, {0, 540}, 1},
        {"16:9 doubled", {1920, 1080}, {1920, 1080}, {0, 0, 1920, 1080}, {1920, 1080}, {960, 0}, 2},
        {"16:10 screen: bars above and below",
         {1280, 800},
         {1280, 800},
         {0, 40, 1280, 720},
         {640, 40},
         {480, 540},
         1280.0f / 960},
        {"4:3",
         {1024, 768},
         {1024, 768},
         {0, 96, 1024, 576},
         {512, 384},
         {480, 270},
         1024.0f / 960},
        {"square", {800, 800}, {800, 800}, {0, 175, 800, 450}, {400, 625}, {480, 0}, 800.0f / 960},
        {"very wide: bars left and right",
         {1000, 300},
         {1000, 300},
         {1000.0f / 2 - 266.6667f, 0, 533.3333f, 300},
         {500, 150},
         {480, 270},
         300.0f / 540},
        {"HiDPI: points differ from pixels",
         {960, 540},
         {1920, 1080},
         {0, 0, 960, 540},
         {480, 270},
         {480, 270},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewMapping mapping(c.window, c.drawable, Size(960, 540));
        EXPECT_FLOAT_EQ(mapping.getVisibleSize().width, 960);
        EXPECT_FLOAT_EQ(mapping.getVisibleSize().height, 540);
        Rect view = mapping.getViewInWindow();
        EXPECT_NEAR(view.origin.x, c.view.origin.x, 1e-3);
        EXPECT_NEAR(view.origin.y, c.view.origin.y, 1e-3);
        EXPECT_NEAR(view.size.width, c.view.size.width, 1e-3);
        EXPECT_NEAR(view.size.height, c.view.size.height, 1e-3);
        // never cut: the view lies inside the window
        EXPECT_GE(view.origin.x, -1e-3);
        EXPECT_GE(view.origin.y, -1e-3);
        EXPECT_LE(view.origin.x + view.size.width, c.window.width + 1e-3);
        EXPECT_LE(view.origin.y + view.size.height, c.window.height + 1e-3);
        Vec2 d = mapping.windowToDesign(c.point);
        EXPECT_NEAR(d.x, c.design.x, 1e-2);
        EXPECT_NEAR(d.y, c.design.y, 1e-2);
        Vec2 n =
            mapping.normalizedToDesign(c.point.x / c.window.width, c.point.y / c.window.height);
        EXPECT_NEAR(n.x, c.design.x, 1e-2);
        EXPECT_NEAR(n.y, c.design.y, 1e-2);
        EXPECT_NEAR(mapping.getPixelsPerUnit(), c.pixelsPerUnit, 1e-4);
        // the pixels' view has the points' shape
        Rect viewport = mapping.getViewport();
        EXPECT_NEAR(viewport.size.width / viewport.size.height, 960.0f / 540, 1e-3);

        Director* director = Director::getInstance();
        director->setFrameSize(view.size.width, view.size.height);
        EXPECT_NEAR(director->getVisibleSize().height, 540, 1e-3);
        Director::destroyInstance();
    }
}

TEST(ViewMappingTest, APointOnABarIsOffTheView) {
    ViewMapping mapping(Size(1280, 800), Size(1280, 800), Size(960, 540));
    EXPECT_FALSE(mapping.isOnView(Vec2(640, 20)));   // the bar above
    EXPECT_FALSE(mapping.isOnView(Vec2(640, 790)));  // the bar below
    EXPECT_TRUE(mapping.isOnView(Vec2(640, 400)));
    EXPECT_TRUE(mapping.isOnView(Vec2(0, 40)));  // the view's own corner
    EXPECT_GT(mapping.windowToDesign(Vec2(640, 20)).y, 540);
}

TEST(ViewMappingTest, AWindowWithoutASizeYetKeepsAUsableShape) {
    ViewMapping mapping(Size(0, 0), Size(0, 0), Size(960, 540));
    EXPECT_FLOAT_EQ(mapping.getVisibleSize().height, 540);
    EXPECT_FLOAT_EQ(mapping.getPixelsPerUnit(), 1);
}
