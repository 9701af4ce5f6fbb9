#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// How loud a mix is: its peak, and how much of it reached full scale (where the mixer
// clips, audible as distortion). It is fed the mixer's interleaved signed 16-bit output in
// any pieces, and judges it in blocks of 100 ms as well as sample by sample. Not thread
// safe: the audio backend guards it.
class MixMeter {
public:
    struct Levels {
        long frames = 0;               // sample frames measured (one sample per channel)
        float peak = 0;                // of full scale, 0..1
        double clippedShare = 0;       // samples at full scale, of all samples, 0..1
        long blocks = 0;               // whole 100 ms blocks measured
        double clippedBlockShare = 0;  // blocks with a sample at full scale, of all blocks
    };

    MixMeter(int sampleRate, int channels);

    void add(const int16_t* samples, size_t count);
    [[nodiscard]] Levels levels() const;
    // Starts the measurement again.
    void reset();

    // A sample this close to the end of the 16-bit range counts as clipped.
    static constexpr int kFullScale = 32767;

private:
    int _channels;
    long _blockSamples;  // samples in 100 ms, all channels
    long _samples = 0;   // measured
    long _clippedSamples = 0;
    int _peak = 0;      // of the magnitudes, 0..32768
    long _inBlock = 0;  // samples of the block being measured
    bool _blockClipped = false;
    long _blocks = 0;
    long _clippedBlocks = 0;
};

}  // namespace engine
