#include <gtest/gtest.h>

#include <cstdio>

#include "PlaySceneFixture.h"
#include "RapidFireRun.h"

namespace {

// Twenty seconds of the busiest play a player makes, heard through a real mixer: shots,
// nets, coins and the music together must stay below full scale.
class MixHeadroomTest : public PlaySceneFixture {};

TEST_F(MixHeadroomTest, RapidFireWithMusicStaysBelowFullScale) {
    RapidFireRun run;
    ASSERT_TRUE(run.open()) << "SDL's disk audio driver did not open";
    Sound::getInstance()->initSound();
    ASSERT_NE(startPlayScene(), nullptr);
    const RapidFireRun::Result result = run.play(app, layer, 20);
    const engine::MixMeter::Levels& mix = result.mix;

    std::printf(
        "mix: %.1f s, peak %.3f, %.4f %% of samples and %.1f %% of 100 ms blocks at full "
        "scale; %d shots, %d caught\n",
        static_cast<double>(mix.frames) / 44100, mix.peak, mix.clippedShare * 100,
        mix.clippedBlockShare * 100, result.shots, result.caught);
    EXPECT_TRUE(result.inStep);
    EXPECT_NEAR(static_cast<double>(mix.frames) / 44100, 20, 0.1);
    EXPECT_GE(result.shots, 80);  // rapid fire indeed: four shots a second and more
    EXPECT_GT(mix.peak, 0.2f);    // the music and the shots were heard
    EXPECT_EQ(mix.clippedShare, 0);
    EXPECT_EQ(mix.clippedBlockShare, 0);
    EXPECT_LT(mix.peak, 0.95f);  // and with a margin
}

}  // namespace
