/*
 * Checks labels from text to pixels: how their size follows text, font size and wrapping, when
 * their texture is rendered again, how font names are resolved, and what is finally drawn. Label
 * gets its glyphs through the TextRenderer singleton, which looks for fonts under the assets root
 * set in FileUtils, so the fixture sets that root first. Fonts differ between machines, so sizes
 * are compared with each other or with loose bounds rather than exact values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Labels need a real font: the game's bundled ones when the assets are there, otherwise
// the fallback finds one of the system's.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setAssetsRoot(TIDECATCH_ASSET_DIR);
        // Quiet while probing, as falling back to another font logs a line. Logging is back on
        // before a possible skip, so the setting does not leak into other tests.
        setLogToStderr(false);
        std::string font = TextRenderer::getInstance()->resolveFont("Arial");
        setLogToStderr(true);
        if (font.empty()) {
            GTEST_SKIP() << "no font on this machine: add one to assets/fonts";
        }
    }
    void TearDown() override {
        TextRenderer::destroyInstance();
        Director::destroyInstance();
        FileUtils::destroyInstance();
    }
};

}  // namespace

TEST_F(LabelTest, SizeFollowsTheTextAndItsLines) {
    Label* shortText = Label::create("Hi", "Arial", 20);
    Label* longText = Label::create("Hello, sea!", "Arial", 20);
    Label* twoLines = Label::create("Hello,\nsea!", "Arial", 20);
    Label* bigger = Label::create("Hi", "Arial", 40);
    ASSERT_NE(shortText->getTexture(), nullptr);
    EXPECT_GT(longText->getContentSize().width, shortText->getContentSize().width);
    // Two lines are twice as high as one, give or take 2 for rounding and line spacing.
    EXPECT_NEAR(twoLines->getContentSize().height, 2 * shortText->getContentSize().height, 2);
    EXPECT_GT(bigger->getContentSize().height, 1.6f * shortText->getContentSize().height);
    EXPECT_GT(shortText->getContentSize().height, 15);

    // Empty text has no texture at all, so code that uses a label's texture must expect null.
    Label* empty = Label::create("", "Arial", 20);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::kZero);
}

TEST_F(LabelTest, WrapsAtTheGivenWidthAndKeepsTheBox) {
    Label* oneLine = Label::create("the quick brown fox", "Arial", 20);
    Label* wrapped =
        Label::create("the quick brown fox", "Arial", 20, Size(80, 0), TextHAlignment::Center);
    // The label keeps the full 80 asked for, even where its lines are narrower. The 0 for the
    // height lets it grow with the number of lines.
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 80);
    EXPECT_GE(wrapped->getContentSize().height, 2 * oneLine->getContentSize().height - 2);
    // CJK text has no spaces: it breaks between characters.
    Label* cjk = Label::create("捕鱼达人海底世界欢迎你", "chinese", 20, Size(60, 0));
    EXPECT_GT(cjk->getContentSize().height, 2 * oneLine->getContentSize().height - 2);
}

// The texture's version counts its renderings. Setting the same string, a colour or the opacity
// must leave it alone, since the glyphs stay the same; a new string or font size must raise it by
// exactly one.
TEST_F(LabelTest, RendersAgainOnlyWhenTheTextOrStyleChanges) {
    Label* label = Label::create("Score 10", "Arial", 20);
    Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    unsigned int version = texture->getVersion();
    label->setString("Score 10");
    label->setTextColor(Color4B(255, 200, 0, 255));
    label->setColor(Color3B::kRed);
    label->setOpacity(100);
    EXPECT_EQ(label->getTexture()->getVersion(), version);
    label->setString("Score 20");
    EXPECT_EQ(label->getTexture()->getVersion(), version + 1);
    label->setFontSize(30);
    EXPECT_EQ(label->getTexture()->getVersion(), version + 2);
}

TEST_F(LabelTest, AMissingFontFallsBackWithOneLogLine) {
    // The capture spans both labels, so a second report of the same missing name would be counted.
    startLogCapture();
    Label* a = Label::create("fallback", "no-such-font", 20);
    Label* b = Label::create("again", "no-such-font", 20);
    std::string logged = stopLogCapture();
    EXPECT_NE(a->getTexture(), nullptr);
    EXPECT_NE(b->getTexture(), nullptr);
    EXPECT_EQ(lineCount(logged), 1) << logged;
    EXPECT_NE(logged.find("no-such-font"), std::string::npos);
}

TEST_F(LabelTest, FontsAreFoundByNameOnTheSearchPaths) {
    TempDir dir;
    // Any font will do, so the fallback is copied under new names. It has to be resolved before
    // the assets root moves to the temporary directory.
    std::string any = TextRenderer::getInstance()->resolveFont("no-such-font");
    std::filesystem::create_directories(dir.path() / "fonts");
    std::filesystem::copy_file(any, dir.path() / "fonts" / "Sea.ttf");
    std::filesystem::copy_file(any, dir.path() / "Plain.ttf");
    FileUtils::getInstance()->setAssetsRoot(dir.path().string());
    TextRenderer* text = TextRenderer::getInstance();
    // A font is found in fonts/ or directly under the root, with or without its extension.
    EXPECT_EQ(text->resolveFont("Sea"), (dir.path() / "fonts" / "Sea.ttf").string());
    EXPECT_EQ(text->resolveFont("Plain"), (dir.path() / "Plain.ttf").string());
    EXPECT_EQ(text->resolveFont("Plain.ttf"), (dir.path() / "Plain.ttf").string());
}

TEST_F(LabelTest, DrawsItsTextTintedWhereItStands) {
    std::unique_ptr<OffscreenRenderer> renderer(OffscreenRenderer::create(960, 540));
    ASSERT_TRUE(renderer);
    Director* director = Director::getInstance();
    director->setRenderer(renderer.get());
    Scene* scene = Scene::create();
    // With solid blocks the centre pixel is sure to hit ink; ordinary letters could leave a gap
    // there.
    Label* label = Label::create("█████", "Arial", 40);  // full blocks: solid ink
    label->setTextColor(Color4B(255, 0, 0, 255));
    label->setPosition(480, 270);
    scene->addChild(label);
    director->runWithScene(scene);
    director->drawScene();
    // (480, 270) is the centre of the 960 x 540 output, where the label stands. The bounds leave
    // room for blending, and only red may be strong if the tint was applied.
    Color4B middle = renderer->pixelAt(480, 270);
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 40);
    // 170 pixels from the label's centre, far beyond text of size 40, so no red may appear.
    Color4B outside = renderer->pixelAt(480, 100);
    EXPECT_EQ(outside.r, 0);
}
