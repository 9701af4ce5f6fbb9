#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ScopedEnv.h"
#include "app/AppDelegate.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/io/FileUtils.h"

namespace {

// The shipped sea music as SDL_mixer decodes it: over two minutes before it repeats, and
// quiet where the loop joins, so that no click is heard there.
TEST(MusicAssetTest, EachSeaTrackRunsTwoMinutesAndJoinsQuietly) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetsRoot(TIDECATCH_ASSET_DIR);
    AppDelegate::addResourceSearchPaths();
    std::unique_ptr<engine::SdlMixerAudioEngine> audio = engine::SdlMixerAudioEngine::create();
    ASSERT_NE(audio, nullptr);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    ASSERT_EQ(format, AUDIO_S16SYS);

    for (const char* name : {"BGMusic0.mp3", "BGMusic1.mp3", "BGMusic2.ogg"}) {
        Mix_Chunk* chunk = Mix_LoadWAV(files->fullPathForFilename(name).c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        const size_t count = chunk->alen / sizeof(Sint16);
        EXPECT_GE(static_cast<double>(count) / channels / rate, 120.0) << name;
        // The decoder may pad either end with a little silence; both ends are near it.
        const int quiet = 32768 / 50;
        for (int c = 0; c < channels; ++c) {
            EXPECT_LT(std::abs(samples[c]), quiet) << name;
            EXPECT_LT(std::abs(samples[count - channels + c]), quiet) << name;
        }
        Mix_FreeChunk(chunk);
    }
    audio.reset();
    engine::FileUtils::destroyInstance();
}

}  // namespace
