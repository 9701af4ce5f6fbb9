#include "engine/audio/MixMeter.h"

#include <gtest/gtest.h>

#include <vector>

using engine::MixMeter;

namespace {

TEST(MixMeterTest, MeasuresThePeakAndWhatReachedFullScaleBySampleAndByBlock) {
    // Four blocks of 100 ms of stereo at 1000 frames a second: 200 samples a block. Block 1
    // is quiet, block 2 has one sample at the positive end, block 3 one at the negative end,
    // and half a block follows that is not counted as a block.
    MixMeter meter(1000, 2);
    std::vector<int16_t> samples(700, 1000);
    samples[250] = 32767;
    samples[450] = -32768;
    samples[460] = -32766;  // close, but not full scale
    // fed in uneven pieces, as the mixer hands them over
    meter.add(samples.data(), 123);
    meter.add(samples.data() + 123, 400);
    meter.add(samples.data() + 523, 177);

    MixMeter::Levels levels = meter.levels();
    EXPECT_EQ(levels.frames, 350);
    EXPECT_FLOAT_EQ(levels.peak, 1.0f);
    EXPECT_DOUBLE_EQ(levels.clippedShare, 2.0 / 700);
    EXPECT_EQ(levels.blocks, 3);
    EXPECT_DOUBLE_EQ(levels.clippedBlockShare, 2.0 / 3);
}

TEST(MixMeterTest, AQuietMixHasNothingAtFullScaleAndAResetStartsAfresh) {
    MixMeter meter(44100, 2);
    std::vector<int16_t> samples(8820);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(i % 2 ? -16384 : 8192);
    }
    meter.add(samples.data(), samples.size());
    MixMeter::Levels levels = meter.levels();
    EXPECT_FLOAT_EQ(levels.peak, 0.5f);
    EXPECT_EQ(levels.clippedShare, 0);
    EXPECT_EQ(levels.blocks, 1);
    EXPECT_EQ(levels.clippedBlockShare, 0);
    EXPECT_EQ(MixMeter(44100, 2).levels().peak, 0);  // nothing measured yet

    // After a reset only what comes next counts.
    const int16_t loud[] = {32767, -32768};
    meter.add(loud, 2);
    meter.reset();
    meter.add(samples.data(), 4);
    levels = meter.levels();
    EXPECT_EQ(levels.frames, 2);
    EXPECT_FLOAT_EQ(levels.peak, 0.5f);
    EXPECT_EQ(levels.clippedShare, 0);
    EXPECT_EQ(levels.blocks, 0);
}

}  // namespace
