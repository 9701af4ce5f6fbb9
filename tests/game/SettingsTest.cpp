/*
 * Tests the stored game settings at two levels. The first group works on the key-value store alone
 * and covers defaults, repair of damaged values and the list of entries. The second group starts
 * the game, opens the settings screen through the pause panel and checks that a change there
 * reaches the store and the sound engine or window at once. The sound engine is normally the
 * fixture's recorder, reached through audio; the last test swaps in the SDL_mixer engine instead.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <memory>
#include <string>

#include "ControlsFixture.h"
#include "ScopedEnv.h"
#include "app/AppDelegate.h"
#include "data/GameSettings.h"
#include "data/Language.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "play/SettingsPanel.h"

namespace {

using engine::KeyCode;
using engine::Vec2;

// Counts newline characters, so a log message counts as a line when it ends in one, and an empty
// capture gives 0.
int lines(const std::string& text) {
    int n = 0;
    for (char c : text) {
        n += c == '\n';
    }
    return n;
}

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::UserDefault::setStoragePath(""); }
    void TearDown() override { engine::UserDefault::destroyInstance(); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
};

TEST_F(GameSettingsTest, AFreshStoreGivesTheDefaults) {
    EXPECT_EQ(GameSettings::getMusicVolume(), 100);
    EXPECT_EQ(GameSettings::getEffectsVolume(), 100);
    EXPECT_FALSE(GameSettings::isFullscreen());
    EXPECT_FALSE(GameSettings::isAutoFire());  // the old one-shot-a-touch play stays the default
    EXPECT_TRUE(GameSettings::isPauseOnFocusLoss());
    EXPECT_FALSE(GameSettings::getWindowPlace());
    EXPECT_FALSE(store()->hasKey(GameSettings::kMusicVolume));  // reading writes nothing
}

// A damaged value gives the default with one log line, and the store holds the default
// again, so the next read is quiet.
TEST_F(GameSettingsTest, ADamagedValueFallsBackToItsDefaultWithOneLogLine) {
    // The store member plants a raw value under its key, going round the setters, which would not
    // let a bad value through. Switches are read as int so that volumes and switches fit one
    // table. The damaged flag is false for the sound values, which must be read without any log
    // line.
    struct Case {
        const char* name;
        std::function<void()> store;
        std::function<int()> read;
        int expected;
        bool damaged;
    } cases[] = {
        {"a volume as text", [] { store()->setStringForKey("musicVolume", "loud"); },
         [] { return GameSettings::getMusicVolume(); }, 100, true},
        {"a volume past 100", [] { store()->setIntegerForKey("musicVolume", 150); },
         [] { return GameSettings::getMusicVolume(); }, 100, true},
        {"a negative volume", [] { store()->setIntegerForKey("effectsVolume", -3); },
         [] { return GameSettings::getEffectsVolume(); }, 100, true},
        {"a volume with a fraction", [] { store()->setFloatForKey("effectsVolume", 55.5f); },
         [] { return GameSettings::getEffectsVolume(); }, 100, true},
        {"a switch as a word", [] { store()->setStringForKey("autoFire", "yes"); },
         [] { return int(GameSettings::isAutoFire()); }, 0, true},
        {"a switch as 7", [] { store()->setIntegerForKey("pauseOnFocusLoss", 7); },
         [] { return int(GameSettings::isPauseOnFocusLoss()); }, 1, true},
        {"a sound volume", [] { store()->setIntegerForKey("musicVolume", 0); },
         [] { return GameSettings::getMusicVolume(); }, 0, false},
        {"a switch as 1", [] { store()->setIntegerForKey("fullscreen", 1); },
         [] { return int(GameSettings::isFullscreen()); }, 1, false},
        {"a switch as text", [] { store()->setStringForKey("autoFire", "true"); },
         [] { return int(GameSettings::isAutoFire()); }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's store; the lambda called next fetches a new instance through
        // store().
        engine::UserDefault::destroyInstance();
        c.store();
        // The expected complaints go to the capture alone; stderr is switched back on once the
        // capture has been taken.
        engine::setLogToStderr(false);
        engine::startLogCapture();
        EXPECT_EQ(c.read(), c.expected);
        // The second read shows that the repair was stored: had the damaged value stayed, it would
        // log again and the count below would be 2 instead of 1.
        EXPECT_EQ(c.read(), c.expected);
        std::string logged = engine::stopLogCapture();
        engine::setLogToStderr(true);
        EXPECT_EQ(lines(logged), c.damaged ? 1 : 0) << logged;
    }
}

TEST_F(GameSettingsTest, TheWindowsPlaceNeedsAllFourSoundValues) {
    // The four values are x, y, width and height. A negative y is accepted, as a window may start
    // above the top of a screen.
    GameSettings::setWindowPlace({100, -20, 1000, 600});
    ASSERT_TRUE(GameSettings::getWindowPlace());
    EXPECT_EQ(GameSettings::getWindowPlace()->y, -20);
    // a window narrower than the smallest one is forgotten, and the place with it
    engine::setLogToStderr(false);
    engine::startLogCapture();
    // Written straight to the store so that a single value of the four is bad. The other three
    // stay as they were, yet no place is given.
    store()->setIntegerForKey("windowWidth", 100);
    EXPECT_FALSE(GameSettings::getWindowPlace());
    EXPECT_EQ(lines(engine::stopLogCapture()), 1);
    engine::setLogToStderr(true);
    EXPECT_FALSE(store()->hasKey("windowWidth"));
    // the setter keeps what it writes sound
    GameSettings::setMusicVolume(140);
    // 140 reads back as 100, the top of the range.
    EXPECT_EQ(GameSettings::getMusicVolume(), 100);
}

TEST_F(GameSettingsTest, TheListHasEverySettingByItsKey) {
    GameSettings::setAutoFire(true);
    // Keyed lookup makes the checks independent of the order in which all() lists the entries. The
    // counts are checked first, because operator[] further down would insert a blank entry for a
    // missing key.
    std::map<std::string, GameSettings::Entry> byKey;
    for (const GameSettings::Entry& e : GameSettings::all()) {
        byKey[e.key] = e;
    }
    for (const char* key :
         {"musicVolume", "effectsVolume", "fullscreen", "autoFire", "pauseOnFocusLoss", "windowX",
          "windowY", "windowWidth", "windowHeight"}) {
        EXPECT_EQ(byKey.count(key), 1u) << key;
    }
    EXPECT_TRUE(byKey["autoFire"].isSwitch);
    EXPECT_EQ(byKey["autoFire"].value, 1);
    EXPECT_EQ(byKey["musicVolume"].value, 100);
    // The value is optional: no window place was stored here, so the entry is listed but holds
    // nothing. The volume above was not stored either, yet shows its default of 100.
    EXPECT_FALSE(byKey["windowX"].value);
}

class SettingsPanelTest : public ControlsFixture {
protected:
    // The base fixture has to run first, since it sets up what the stored settings are then
    // applied to.
    void SetUp() override {
        ControlsFixture::SetUp();
        AppDelegate::applyStoredSettings();
    }
    // Takes the player's way in: P pauses the game, then a click on the pause panel's button opens
    // the settings. Gives null when no pause panel came up, so callers assert on the result before
    // using it. The game stays paused afterwards, and a second P resumes it.
    SettingsPanel* open() {
        key(KeyCode::P);
        PausePanel* pause = controls()->getPausePanel();
        if (!pause) {
            return nullptr;
        }
        click(middleOf(pause->getSettingsButton()));
        return pause->getSettingsPanel();
    }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
};

// A volume moves with its slider, is heard at once and is stored; the sound switch (M)
// stays as the player left it.
TEST_F(SettingsPanelTest, VolumesApplyAtOnceAreStoredAndTheMuteKeyIsKept) {
    start();
    SettingsPanel* settings = open();
    ASSERT_NE(settings, nullptr);
    // Switched off before any slider moves, so that the checks below can tell a volume change from
    // one that also turns the sound back on.
    Sound::getInstance()->switchSound();  // M: the sound off
    ASSERT_TRUE(audio->isMusicPaused());
    // a drag to 40 % of the music slider
    engine::ui::Slider* music = settings->getMusicSlider();
    engine::Size size = music->getContentSize();
    // The point is 40 % along the slider and halfway up, converted from the slider's own
    // coordinates because the click is given in world ones.
    Vec2 at = music->convertToWorldSpace(Vec2(size.width * 0.4f, size.height / 2));
    click(at);
    EXPECT_EQ(store()->getIntegerForKey("musicVolume", -1), 40);
    // paused: ducked
    EXPECT_NEAR(audio->getBackgroundMusicVolume(), 0.4f * Sound::kDuckedMusic, 1e-4);
    EXPECT_TRUE(audio->isMusicPaused());  // still off
    // Moves from the default of 100 to 75 without a touch; the store and the engine must follow
    // just as they do for a click.
    settings->getEffectsSlider()->changePercentBy(-25);
    EXPECT_EQ(store()->getIntegerForKey("effectsVolume", -1), 75);
    EXPECT_NEAR(audio->getEffectsVolume(), 0.75f, 1e-4);
    // The effects volume is 0.75 by now, so the refusal comes from the sound switch and not from a
    // volume of zero.
    EXPECT_EQ(Sound::getInstance()->playEffect("sound_button.ogg"), -1);

    key(KeyCode::P);  // play on: the music at its own volume again
    EXPECT_NEAR(audio->getBackgroundMusicVolume(), 0.4f, 1e-4);
    // the next start hears the stored volumes
    Sound::getInstance()->initSound();
    // The stored values are applied after initSound, so they have the last word over whatever
    // volumes the initialisation sets.
    AppDelegate::applyStoredSettings();
    EXPECT_NEAR(audio->getBackgroundMusicVolume(), 0.4f, 1e-4);
    EXPECT_NEAR(audio->getEffectsVolume(), 0.75f, 1e-4);
}

TEST_F(SettingsPanelTest, SwitchesStoreTheirSettingAndReachTheWindow) {
    start();
    SettingsPanel* settings = open();
    ASSERT_NE(settings, nullptr);
    // The two starting states differ, so the clicks below have to switch one box on and the other
    // off.
    EXPECT_FALSE(settings->getAutoFireBox()->isSelected());
    EXPECT_TRUE(settings->getFocusPauseBox()->isSelected());
    click(middleOf(settings->getAutoFireBox()));
    click(middleOf(settings->getFocusPauseBox()));
    click(middleOf(settings->getFullscreenBox()));
    // Each fallback passed to the store is the opposite of the expected value, so a key that was
    // never written fails the check instead of passing by luck.
    EXPECT_TRUE(store()->getBoolForKey("autoFire", false));
    EXPECT_FALSE(store()->getBoolForKey("pauseOnFocusLoss", true));
    EXPECT_FALSE(engine::WindowControl::getInstance()->isPauseOnFocusLoss());
    EXPECT_TRUE(engine::WindowControl::getInstance()->isFullscreen());
    EXPECT_TRUE(store()->getBoolForKey("fullscreen", false));
    // the fullscreen key while the screen is open: its switch follows
    engine::WindowControl::getInstance()->toggleFullscreen();
    // The toggle went past the panel, so frames have to run before its box can catch up with the
    // window.
    app.advance(0.5);
    EXPECT_FALSE(settings->getFullscreenBox()->isSelected());
    EXPECT_FALSE(store()->getBoolForKey("fullscreen", true));
}

// The language is chosen as the game starts: the row stores the other one for the next
// start, and says so while it differs from the language of this run.
TEST_F(SettingsPanelTest, TheLanguageRowStoresTheNextStartsLanguage) {
    // Fixed before the start, because the row offers the language that is not current: from
    // English the first click must store zh and the second en.
    Language::setCurrent(Language::kEnglish);
    start();
    SettingsPanel* settings = open();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->getLanguageButton(), nullptr);
    EXPECT_EQ(SettingsPanel::getChosenLanguage(), "en");
    click(middleOf(settings->getLanguageButton()));
    EXPECT_EQ(store()->getStringForKey("language", ""), "zh");
    EXPECT_EQ(SettingsPanel::getChosenLanguage(), "zh");
    EXPECT_EQ(Language::current(), "en");  // this run speaks on as it started
    click(middleOf(settings->getLanguageButton()));
    EXPECT_EQ(store()->getStringForKey("language", ""), "en");
}

// The volumes reach the real mixer (SDL_mixer on SDL's dummy driver).
TEST_F(SettingsPanelTest, VolumesReachTheMixer) {
    // Set before the engine is created, since SDL reads the variable when its audio opens.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<engine::SdlMixerAudioEngine> mixer = engine::SdlMixerAudioEngine::create();
    if (!mixer) {
        GTEST_SKIP() << "no SDL_mixer device";
    }
    engine::AudioEngine::setInstance(std::move(mixer));
    // The recorder has just been replaced, so the fixture's pointer to it must not be used again.
    audio = nullptr;
    start();
    Sound::getInstance()->setMusicVolume(100);
    // An argument of -1 asks SDL_mixer for the music volume without changing it. The value at 100
    // % is the yardstick for the checks below.
    int full = Mix_VolumeMusic(-1);
    ASSERT_GT(full, 0);
    SettingsPanel* settings = open();
    ASSERT_NE(settings, nullptr);
    settings->getMusicSlider()->changePercentBy(-50);  // 50 %, ducked while paused
    // The mixer holds whole-number volumes, hence the tolerance of one step for rounding.
    EXPECT_NEAR(Mix_VolumeMusic(-1), full * 0.5 * Sound::kDuckedMusic, 1);
    key(KeyCode::P);
    EXPECT_NEAR(Mix_VolumeMusic(-1), full * 0.5, 1);
    EXPECT_EQ(GameSettings::getMusicVolume(), 50);
    // Closed inside the test body, while the dummy driver is still in force; the variable is
    // restored when driver goes out of scope.
    engine::AudioEngine::destroyInstance();
}

}  // namespace
