/*
 * Measures a mix with running totals: add() updates the peak, the clipped samples and the blocks,
 * levels() turns them into shares without changing them, and reset() clears them but keeps the
 * block size.
 */
#include "engine/audio/MixMeter.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

// 44100 Hz stereo gives 4410 × 2 = 8820 samples a block. The lower bounds keep the block size and
// the channel divisor at 1 or more.
MixMeter::MixMeter(int sampleRate, int channels)
    : _channels(std::max(1, channels)),
      _blockSamples(std::max(1L, static_cast<long>(sampleRate) / 10 * std::max(1, channels))) {}

void MixMeter::add(const int16_t* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // -32768 has the magnitude 32768, which needs an int and makes the peak exactly 1 in
        // levels().
        const int magnitude = std::abs(static_cast<int>(samples[i]));
        _peak = std::max(_peak, magnitude);
        if (magnitude >= kFullScale) {
            ++_clippedSamples;
            _blockClipped = true;
        }
        // A block may span several add() calls; it enters the block counts only once full.
        if (++_inBlock == _blockSamples) {
            ++_blocks;
            _clippedBlocks += _blockClipped ? 1 : 0;
            _inBlock = 0;
            _blockClipped = false;
        }
    }
    _samples += static_cast<long>(count);
}

MixMeter::Levels MixMeter::levels() const {
    Levels levels;
    levels.frames = _samples / _channels;
    levels.peak = static_cast<float>(_peak) / 32768.0f;
    levels.clippedShare =
        _samples > 0 ? static_cast<double>(_clippedSamples) / static_cast<double>(_samples) : 0;
    levels.blocks = _blocks;
    levels.clippedBlockShare =
        _blocks > 0 ? static_cast<double>(_clippedBlocks) / static_cast<double>(_blocks) : 0;
    return levels;
}

void MixMeter::reset() {
    _samples = _clippedSamples = 0;
    _peak = 0;
    _inBlock = 0;
    _blockClipped = false;
    _blocks = _clippedBlocks = 0;
}

}  // namespace engine
