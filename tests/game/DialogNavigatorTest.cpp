#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "bonus/LoginLayer.h"
#include "data/GameSettings.h"
#include "dialogs/DialogNavigator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "play/SettingsPanel.h"

namespace {

using engine::KeyCode;

class DialogNavigatorTest : public ControlsFixture {
protected:
    void TearDown() override {
        navigator.reset();
        ControlsFixture::TearDown();
    }
    void startWithNavigator() {
        start();
        navigator.install();
    }
    static void press(KeyCode k) { key(k); }
    std::string focusName() const {
        return navigator.getFocus() ? navigator.getFocus()->getName() : "";
    }
    DialogNavigator navigator;
};

class LoginNavigationTest : public DialogNavigatorTest {
protected:
    LoginNavigationTest() { todaysLoginRewardTaken = false; }
};

TEST_F(LoginNavigationTest, TheDpadFindsTheClaimButtonAndAPressesIt) {
    startWithNavigator();
    app.advance(1);  // the dialog has dropped in
    ASSERT_EQ(NamedDialog::openDialogs(layer), std::vector<std::string>{"LoginLayer"});
    press(KeyCode::PAD_DOWN);  // the first key shows the focus: on the claim, not the close
    EXPECT_EQ(focusName(), "Button_get");
    const int before = coins();
    press(KeyCode::PAD_A);
    EXPECT_TRUE(GameData::getInstance()->readPlayerIsGetAward());
    EXPECT_EQ(coins(), before + 450);
    EXPECT_TRUE(NamedDialog::openDialogs(layer).empty() ||
                NamedDialog::openDialogs(layer).back() != "LoginLayer");
    EXPECT_EQ(layer->getPlayTally().shots, 0);  // the A press fired nothing under the dialog
}

TEST_F(LoginNavigationTest, BPressesTheDialogsCloseButton) {
    startWithNavigator();
    app.advance(1);
    press(KeyCode::PAD_B);
    EXPECT_FALSE(GameData::getInstance()->readPlayerIsGetAward());
    EXPECT_TRUE(NamedDialog::openDialogs(layer).empty());
}

TEST_F(DialogNavigatorTest, ThePauseAndSettingsScreensAreNavigable) {
    startWithNavigator();
    press(KeyCode::P);
    press(KeyCode::PAD_A);  // the first key only shows the focus: on going on
    EXPECT_EQ(focusName(), "Button_Resume");
    EXPECT_TRUE(layer->isGamePaused());
    press(KeyCode::PAD_DOWN);
    EXPECT_EQ(focusName(), "Button_Settings");
    press(KeyCode::PAD_A);
    SettingsPanel* settings = controls()->getPausePanel()->getSettingsPanel();
    ASSERT_NE(settings, nullptr);
    press(KeyCode::PAD_DOWN);  // a new dialog in front: the focus starts at its top
    EXPECT_EQ(focusName(), "Slider_Music");
    press(KeyCode::PAD_LEFT);  // a slider in focus moves
    press(KeyCode::LEFT);      // the arrow keys as well
    EXPECT_EQ(GameSettings::getMusicVolume(), 90);
    press(KeyCode::DOWN);
    EXPECT_EQ(focusName(), "Slider_Effects");
    press(KeyCode::PAD_DOWN);
    press(KeyCode::PAD_DOWN);
    EXPECT_EQ(focusName(), "CheckBox_AutoFire");
    press(KeyCode::ENTER);
    EXPECT_TRUE(GameSettings::isAutoFire());
    EXPECT_TRUE(settings->getAutoFireBox()->isSelected());
    press(KeyCode::PAD_B);  // back to the pause screen...
    EXPECT_EQ(controls()->getPausePanel()->getSettingsPanel(), nullptr);
    press(KeyCode::PAD_B);  // ... and on with the play
    EXPECT_FALSE(layer->isGamePaused());
}

// A stray A on the quit dialog never quits: the focus starts on continue.
TEST_F(DialogNavigatorTest, TheQuitDialogsFocusStartsOnContinue) {
    startWithNavigator();
    press(KeyCode::BACK);
    ASSERT_EQ(NamedDialog::openDialogs(layer), std::vector<std::string>{"GameQuitLayer"});
    press(KeyCode::PAD_A);
    EXPECT_EQ(focusName(), "Button_Continue");
    press(KeyCode::PAD_LEFT);
    EXPECT_EQ(focusName(), "Button_Quit");
    press(KeyCode::PAD_B);  // B goes on with the play
    EXPECT_TRUE(NamedDialog::openDialogs(layer).empty());
    EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(DialogNavigatorTest, WithoutADialogTheKeysGoToThePlayScene) {
    startWithNavigator();
    engine::Gamepad::getInstance()->connect(1);
    press(KeyCode::PAD_A);
    EXPECT_EQ(layer->getPlayTally().shots, 1);
    EXPECT_EQ(navigator.getFocus(), nullptr);
}

}  // namespace
