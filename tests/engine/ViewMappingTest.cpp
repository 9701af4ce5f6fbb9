#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/platform/ViewMapping.h"

using namespace engine;

// Fixed width: the window's width always shows 960 units; the visible height follows
// the window's shape, and a window point maps to design units with y turned up.
TEST(ViewMappingTest, WindowPointsMapToDesignUnitsWhateverTheWindowShape) {
    struct Case {
        const char* name;
        Size window, drawable;
        Size visible;
        Vec2 point, design;  // a window point and where it lands
        float pixelsPerUnit;
    } cases[] = {
        {"16:9 at design size", {960, 540}, {960, 540}, {960, 540}, {0, 0}, {0, 540}, 1},
        {"16:9 doubled", {1920, 1080}, {1920, 1080}, {960, 540}, {1920, 1080}, {960, 0}, 2},
        {"square", {800, 800}, {800, 800}, {960, 960}, {400, 200}, {480, 720}, 800.0f / 960},
        {"4:3", {1024, 768}, {1024, 768}, {960, 720}, {512, 384}, {480, 360}, 1024.0f / 960},
        {"very wide", {1000, 300}, {1000, 300}, {960, 288}, {100, 300}, {96, 0}, 1000.0f / 960},
        {"HiDPI: points differ from pixels",
         {960, 540},
         {1920, 1080},
         {960, 540},
         {480, 270},
         {480, 270},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewMapping mapping(c.window, c.drawable, 960);
        EXPECT_FLOAT_EQ(mapping.getVisibleSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(mapping.getVisibleSize().height, c.visible.height);
        Vec2 d = mapping.windowToDesign(c.point);
        EXPECT_NEAR(d.x, c.design.x, 1e-3);
        EXPECT_NEAR(d.y, c.design.y, 1e-3);
        Vec2 n =
            mapping.normalizedToDesign(c.point.x / c.window.width, c.point.y / c.window.height);
        EXPECT_NEAR(n.x, c.design.x, 1e-3);
        EXPECT_NEAR(n.y, c.design.y, 1e-3);
        EXPECT_NEAR(mapping.getPixelsPerUnit(), c.pixelsPerUnit, 1e-5);

        // The Director, given the window's size, agrees.
        Director* director = Director::getInstance();
        director->setFrameSize(c.window.width, c.window.height);
        EXPECT_NEAR(director->getVisibleSize().height, c.visible.height, 1e-3);
        Vec2 g = director->convertToGL(c.point);
        EXPECT_NEAR(g.x, c.design.x, 1e-3);
        EXPECT_NEAR(g.y, c.design.y, 1e-3);
        Director::destroyInstance();
    }
}

TEST(ViewMappingTest, AWindowWithoutASizeYetKeepsAUsableShape) {
    ViewMapping mapping(Size(0, 0), Size(0, 0), 960);
    EXPECT_FLOAT_EQ(mapping.getVisibleSize().height, 540);
    EXPECT_FLOAT_EQ(mapping.getPixelsPerUnit(), 1);
}
