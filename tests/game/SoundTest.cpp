/*
 * Checks how Sound passes play requests and its on/off switch to the audio engine. A recording
 * engine takes the place of a real one and keeps each request in order, so the tests can look at
 * kinds, counts and parameters. While the sound is off, play calls are refused and the current
 * track is only paused, ready to go on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "services/Sound.h"

using engine::AudioRequest;

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recorder = std::make_unique<engine::NullAudioEngine>();
        // The plain pointer is taken before the move hands ownership to AudioEngine; it stays
        // valid until the teardown destroys that instance.
        audio = recorder.get();
        engine::AudioEngine::setInstance(std::move(recorder));
        // Comes after the recorder is installed, so that the initial volumes land on it.
        Sound::getInstance()->initSound();
    }
    void TearDown() override {
        // Sound goes first, while the engine it talks to still exists.
        Sound::destroyInstance();
        engine::AudioEngine::destroyInstance();
    }
    engine::NullAudioEngine* audio = nullptr;
};

TEST_F(SoundTest, PlaysThroughTheEngineWithFixedPitchPanAndGain) {
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    int id = Sound::getInstance()->playEffect("sound_button.ogg", false);
    const AudioRequest* r = audio->lastRequest(AudioRequest::Kind::PlayEffect);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->id, id);
    EXPECT_EQ(r->file, "sound_button.ogg");
    EXPECT_FLOAT_EQ(r->pitch, 1.0f);
    EXPECT_FLOAT_EQ(r->pan, 0.0f);
    EXPECT_FLOAT_EQ(r->gain, 1.0f);
    Sound::getInstance()->playMusic("BGMusic1.mp3");
    EXPECT_EQ(audio->getMusicFile(), "BGMusic1.mp3");
    EXPECT_TRUE(audio->lastRequest(AudioRequest::Kind::PlayMusic)->loop);
    // Missing names play nothing.
    EXPECT_EQ(Sound::getInstance()->playEffect("", false), -1);
}

TEST_F(SoundTest, SwitchedOffItIgnoresPlayAndResumesTheSameTrack) {
    Sound* sound = Sound::getInstance();
    sound->playMusic("BGMusic1.mp3");
    sound->setCloseSound(true);
    EXPECT_TRUE(audio->isMusicPaused());
    EXPECT_EQ(sound->playEffect("coin.ogg", false), -1);
    sound->playMusic("BGMusic2.ogg");  // ignored: the paused music stays paused
    EXPECT_TRUE(audio->isMusicPaused());
    EXPECT_EQ(audio->getMusicFile(), "BGMusic1.mp3");
    sound->setCloseSound(false);
    EXPECT_FALSE(audio->isMusicPaused());
    EXPECT_EQ(audio->getMusicFile(), "BGMusic1.mp3");
    // Still one play request: the refused track never reached the engine, and switching on resumes
    // the old one instead of starting it afresh.
    EXPECT_EQ(audio->countRequests(AudioRequest::Kind::PlayMusic), 1u);
    // Twice round the switch leaves it as it was.
    sound->switchSound();
    sound->switchSound();
    EXPECT_FALSE(sound->isSoundClosed());
}

// A looping effect plays until it is stopped: switching off pauses it with the music, and
// switching on lets it go on.
TEST_F(SoundTest, SwitchingOffPausesTheEffectsThatPlay) {
    Sound* sound = Sound::getInstance();
    ASSERT_GT(sound->playEffect("prize_bg_sound.ogg", true), 0);
    // Empties the record so that the indices below count from the first switch. Each switch adds
    // two requests, with the one for the effects second, at index 1 and then 3.
    audio->clearRequests();
    sound->switchSound();
    ASSERT_EQ(audio->getRequests().size(), 2u);
    EXPECT_EQ(audio->getRequests()[1].kind, AudioRequest::Kind::PauseAllEffects);
    sound->switchSound();
    ASSERT_EQ(audio->getRequests().size(), 4u);
    EXPECT_EQ(audio->getRequests()[3].kind, AudioRequest::Kind::ResumeAllEffects);
}

}  // namespace
