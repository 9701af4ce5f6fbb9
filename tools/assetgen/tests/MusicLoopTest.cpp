// The background music loops: long enough not to tire, and without a click where the end
// runs on into the start.

#include "Audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The sample-to-sample steps of both channels across the whole loop, the seam included.
struct Steps {
    float seam = 0;     // the largest step from the last sample to the first
    float typical = 0;  // the 99th percentile of all the other steps
};

Steps steps(const ag::Buffer& b) {
    std::vector<float> all;
    all.reserve(2 * b.size());
    for (size_t i = 1; i < b.size(); ++i) {
        all.push_back(std::abs(b.l[i] - b.l[i - 1]));
        all.push_back(std::abs(b.r[i] - b.r[i - 1]));
    }
    Steps s;
    s.seam = std::max(std::abs(b.l.front() - b.l.back()), std::abs(b.r.front() - b.r.back()));
    auto at = all.begin() + static_cast<long>(all.size() * 99 / 100);
    std::nth_element(all.begin(), at, all.end());
    s.typical = *at;
    return s;
}

class MusicLoopTest : public ::testing::TestWithParam<int> {};

TEST_P(MusicLoopTest, RunsTwoMinutesAndJoinsWithoutAClick) {
    const int index = GetParam();
    EXPECT_GE(ag::backgroundMusicSeconds(index), 120.0);

    // As rendered, the end flows into the start: the step across the seam is an ordinary one.
    const ag::Buffer loop = ag::backgroundMusic(index);
    EXPECT_NEAR(static_cast<double>(loop.size()) / ag::kRate, ag::backgroundMusicSeconds(index),
                0.001);
    const Steps s = steps(loop);
    EXPECT_GT(s.typical, 0.0f);
    EXPECT_LE(s.seam, s.typical) << "a click at the loop point of BGMusic" << index;

    // As encoded, both ends fade to silence within 5 ms, for decoders that leave a gap there.
    ag::Buffer encoded = loop;
    ag::fadeLoopEnds(encoded);
    EXPECT_LT(steps(encoded).seam, 0.001f);
    EXPECT_LT(std::abs(encoded.l.front()) + std::abs(encoded.r.front()), 0.001f);
    EXPECT_LT(std::abs(encoded.l.back()) + std::abs(encoded.r.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Seas, MusicLoopTest, ::testing::Range(0, ag::kBackgroundMusicCount));

}  // namespace
