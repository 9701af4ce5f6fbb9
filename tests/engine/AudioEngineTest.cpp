/*
 * Checks the two audio backends behind AudioEngine. The null one makes no sound but records each
 * request and keeps the state a caller can ask for; it also serves as the instance when no other
 * is installed. The SDL mixer one runs on SDL's dummy and disk drivers, chosen through environment
 * variables that must be set before create() opens the device. Its cases play WAV files written
 * into a temporary folder that serves as the assets root, and check effect ids, volumes and the
 * limit on copies of one effect.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

using namespace engine;
using Kind = AudioRequest::Kind;

TEST(NullAudioEngineTest, RecordsEveryRequestAndKeepsTheState) {
    NullAudioEngine audio;
    audio.setBackgroundMusicVolume(1.0f);
    audio.setEffectsVolume(0.5f);
    audio.playBackgroundMusic("BGMusic0.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    int shot = audio.playEffect("sound_fire.ogg", false, 1.0f, 0.0f, 1.0f);
    int beam = audio.playEffect("sound_laser.ogg", true, 1.5f, -0.5f, 0.8f);
    EXPECT_GT(shot, 0);
    EXPECT_GT(beam, shot);
    EXPECT_TRUE(audio.isEffectActive(beam));
    audio.stopEffect(beam);
    EXPECT_FALSE(audio.isEffectActive(beam));
    // An empty name is refused with -1 but still recorded, which is why the last PlayEffect below
    // has id -1 and the count of them is 3.
    EXPECT_EQ(audio.playEffect("", false), -1);

    const AudioRequest* music = audio.lastRequest(Kind::PlayMusic);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->file, "BGMusic0.mp3");
    EXPECT_TRUE(music->loop);
    const AudioRequest* effect = audio.lastRequest(Kind::PlayEffect);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->id, -1);
    // Requests are kept in call order, volume changes included: two volumes, play, pause, resume
    // and the shot take 0 to 5, so the laser is number 6.
    const AudioRequest& laser = audio.getRequests()[6];
    EXPECT_EQ(laser.kind, Kind::PlayEffect);
    EXPECT_EQ(laser.file, "sound_laser.ogg");
    EXPECT_TRUE(laser.loop);
    EXPECT_FLOAT_EQ(laser.pitch, 1.5f);
    EXPECT_FLOAT_EQ(laser.pan, -0.5f);
    EXPECT_FLOAT_EQ(laser.gain, 0.8f);
    EXPECT_EQ(laser.id, beam);
    EXPECT_EQ(audio.lastRequest(Kind::StopEffect)->id, beam);
    EXPECT_EQ(audio.countRequests(Kind::PlayEffect), 3u);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.5f);
    // The laser's stop and the refused effect follow it, which makes nine; the queries in between
    // leave no record.
    EXPECT_EQ(audio.getRequests().size(), 9u);

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getMusicFile(), "");
}

TEST(NullAudioEngineTest, ALongRunKeepsOnlyTheLatestRequests) {
    NullAudioEngine audio;
    // Ten more than the record holds, so the oldest have to go.
    for (size_t i = 0; i < NullAudioEngine::kRecordLimit + 10; ++i) {
        audio.playEffect("sound_fire.ogg");
    }
    EXPECT_LE(audio.getRequests().size(), NullAudioEngine::kRecordLimit);
    // Ids start at 1 and keep rising when old records are dropped, so the last id equals the
    // number of calls.
    EXPECT_EQ(audio.getRequests().back().id, static_cast<int>(NullAudioEngine::kRecordLimit + 10));
}

TEST(AudioEngineTest, TheNullBackendStandsInUntilOneIsInstalled) {
    // Starts from no instance, whatever an earlier test installed.
    AudioEngine::destroyInstance();
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(AudioEngine::getInstance()), nullptr);
    // Installing null brings the null backend back, so callers still get an engine to talk to.
    AudioEngine::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(AudioEngine::getInstance()), nullptr);
    AudioEngine::destroyInstance();
}

namespace {

// A short mono 16-bit WAV of silence, so the mixer has something real to play.
void writeWav(const std::string& path, int milliseconds) {
    // 2000 ms give 44100 samples, or 88200 bytes. The product is an int, which holds up to about
    // 97 seconds at this rate.
    int rate = 22050, samples = rate * milliseconds / 1000;
    auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<char*>(&v), 4); };
    auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header remain, plus two per
    // sample.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk: its length of 16, PCM, one channel, the sample rate, bytes per second,
    // bytes per sample and bits per sample. Rate, byte counts and bits must agree with each other,
    // or a reader plays the data wrongly.
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    // Zero is the resting level of signed 16-bit samples, so zero bytes are silence.
    std::string silence(static_cast<size_t>(samples) * 2, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

}  // namespace

TEST(SdlMixerAudioEngineTest, NoSoundDeviceMeansNoBackendAndOneLogLine) {
    // SDL knows no driver of this name, so opening the device fails on any machine.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    startLogCapture();
    std::unique_ptr<SdlMixerAudioEngine> audio = SdlMixerAudioEngine::create();
    std::string logged = stopLogCapture();
    EXPECT_EQ(audio, nullptr);
    EXPECT_EQ(lineCount(logged), 1) << logged;
    EXPECT_NE(logged.find("without sound"), std::string::npos) << logged;
}

TEST(SdlMixerAudioEngineTest, EffectIdsNameOnePlayingEach) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempDir dir;
    FileUtils::getInstance()->setAssetsRoot(dir.path().string());
    writeWav(dir / "pop.wav", 2000);
    std::unique_ptr<SdlMixerAudioEngine> audio = SdlMixerAudioEngine::create();
    ASSERT_NE(audio, nullptr);
    // The log's header names the device that plays.
    EXPECT_EQ(SdlMixerAudioEngine::describeDevice(), "dummy, 44100 Hz, 2 channels");

    startLogCapture();
    // Each request for a missing file returns -1, but the same file is reported once, so an effect
    // fired in every frame can't flood the log.
    EXPECT_EQ(audio->playEffect("missing.ogg"), -1);
    EXPECT_EQ(audio->playEffect("missing.ogg"), -1);
    EXPECT_EQ(lineCount(stopLogCapture()), 1);

    // Looped, so that it can end in no other way than by stopEffect.
    int first = audio->playEffect("pop.wav", true, 1.0f, 0.5f, 0.5f);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(audio->isEffectPlaying(first));
    audio->stopEffect(first);
    EXPECT_FALSE(audio->isEffectPlaying(first));
    // The channel is free again and may be reused; the old id must not reach the new one.
    int second = audio->playEffect("pop.wav", true);
    ASSERT_GT(second, 0);
    EXPECT_NE(second, first);
    // Stopping by the stale id must do nothing, even if both effects were given the same channel.
    audio->stopEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(second));
    audio->setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.25f);
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(second));

    // Volumes above 1 are cut to 1.
    audio->setBackgroundMusicVolume(2.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    audio->playBackgroundMusic("pop.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The engine goes before the FileUtils instance it found its files through.
    audio.reset();
    FileUtils::destroyInstance();
}

TEST(SdlMixerAudioEngineTest, CopiesOfOneEffectAreLimitedAndNeverStartTogether) {
    // The disk driver, held: the mixer moves on only when the test lets it.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", "/dev/null");
    ScopedEnv delay("SDL_DISKAUDIODELAY", "1");
    TempDir dir;
    FileUtils::getInstance()->setAssetsRoot(dir.path().string());
    // Three seconds are long enough that no copy runs out during the test; one that stops was cut.
    writeWav(dir / "shot.wav", 3000);
    writeWav(dir / "net.wav", 3000);
    std::unique_ptr<SdlMixerAudioEngine> audio = SdlMixerAudioEngine::create();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->holdMixer());

    // Asked for twice before the mixer moves on, the effect plays once; both callers get
    // its id.
    int first = audio->playEffect("shot.wav");
    ASSERT_GT(first, 0);
    EXPECT_EQ(audio->playEffect("shot.wav"), first);
    // Six in all, the mixer moving on between them: the four newest play, the oldest two
    // were cut.
    std::vector<int> shots = {first};
    for (int i = 0; i < 5; ++i) {
        // Lets the mixer move at least one frame past where it stands. Without this step the next
        // request would count as simultaneous and get the previous id again.
        ASSERT_TRUE(audio->mixUntil(audio->mixLevels().frames + 1));
        audio->update();
        shots.push_back(audio->playEffect("shot.wav"));
        // A greater id shows that a new copy started, neither shared with the last one nor refused
        // with -1.
        ASSERT_GT(shots.back(), shots[shots.size() - 2]);
    }
    for (size_t i = 0; i < shots.size(); ++i) {
        // With six copies and room for four, indexes 0 and 1 are cut and 2 to 5 play on.
        EXPECT_EQ(audio->isEffectPlaying(shots[i]), i >= 2) << "shot " << i;
    }
    // Another effect has its own four.
    int net = audio->playEffect("net.wav");
    EXPECT_TRUE(audio->isEffectPlaying(net));
    // shots[2] is the oldest copy left, the first to go if net.wav were counted against the same
    // limit.
    EXPECT_TRUE(audio->isEffectPlaying(shots[2]));
    audio->releaseMixer();
    audio.reset();
    FileUtils::destroyInstance();
}
