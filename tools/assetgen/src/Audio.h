#pragma once
// Sound synthesis (additive/FM voices with envelopes, a small reverb) and the encoders
// that write real Ogg Vorbis and MP3 files.

#include <string>
#include <vector>

namespace ag {

constexpr int kRate = 44100;

// A stereo buffer of float samples in [-1, 1].
struct Buffer {
    std::vector<float> l, r;
    explicit Buffer(size_t n = 0) : l(n, 0.f), r(n, 0.f) {}
    size_t size() const { return l.size(); }
    // Adds a mono sample at i with a pan in [-1, 1]; wraps around when circular.
    void add(long i, float v, float pan, bool circular);
};

double midiHz(double note);

// Scales the buffer so that its peak is `peak`.
void normalize(Buffer& b, float peak);
// Short fades at both ends (seconds).
void fadeEnds(Buffer& b, double in, double out);
// Schroeder reverb; circular = the tail wraps to the start (seamless loops).
void reverb(Buffer& b, float wet, float roomSize, bool circular);

bool writeOgg(const Buffer& b, int channels, float quality, const std::string& path);
bool writeMp3(const Buffer& b, int channels, int kbps, const std::string& path);

// The background music of sea `index` (0..2, BGMusic0..2): a loop whose end runs on into its
// start.
Buffer backgroundMusic(int index);
// The fades a loop gets at both ends before it is encoded.
void fadeLoopEnds(Buffer& b);
double backgroundMusicSeconds(int index);
constexpr int kBackgroundMusicCount = 3;

// All sound effects and music of the game, written under <root>/music/...
void writeSounds(const std::string& root);

}  // namespace ag
