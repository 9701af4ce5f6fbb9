// Every sound effect and music file of the game, synthesised: FM bells and plucks, soft
// pads, noise bursts, and three looping background tunes of over two minutes in several
// sections, rendered into circular buffers (notes and reverb tails wrap round) so that they
// loop without a click.

#include "Audio.h"
#include "Draw.h"

#include <cmath>
#include <functional>

namespace ag {

namespace {

// Synthesises notes and hits sample by sample into a Buffer, then finishes and encodes each
// result. The voice functions add their samples one call after another, so a sound is built up by
// layering calls on one Voice. Short effects go through effect, which runs a drawing callback,
// then reverb, fades and normalising. Music goes from a Tune through renderTune to renderSection,
// which lays down pads, bass, arpeggio, drums and melody bar by bar and hands the current melody
// degree on to the next section. writeSounds drives both paths and chooses each file's name and
// format.
constexpr double kTau = 2 * kPi;

long at(double t) {
    return long(std::lround(t * kRate));
}

struct Noise {
    // The generator's state lives here, so a fresh Noise with the same seed repeats the same run
    // of samples.
    Rng rng;
    explicit Noise(uint64_t seed) : rng(seed) {}
    float next() { return float(rng.uniform(-1, 1)); }
};

// ---- voices ----------------------------------------------------------------------------

struct Voice {
    // Borrowed from the caller, who must keep the buffer alive; copies of a Voice all write to the
    // same buffer.
    Buffer* b;
    bool circular = false;
};

// FM bell / marimba: carrier at hz, modulator at hz * ratio, index decaying.
void fm(Voice v, double t0, double hz, double dur, double gain, double pan, double ratio,
        double index, double decay, double attack = 0.002) {
    long n = at(dur);
    long s0 = at(t0);
    for (long i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double env = (t < attack ? t / attack : 1.0) * std::exp(-t * decay);
        // The exponential never quite reaches zero, so the last 200 samples ramp down to 1/200 of
        // their level to avoid a click where the note is cut off.
        double tail = i > n - 200 ? (n - i) / 200.0 : 1.0;
        // The modulation index dies 1.5 times as fast as the loudness, so a note starts bright and
        // ends close to a plain sine.
        double idx = index * std::exp(-t * decay * 1.5);
        double y = std::sin(kTau * hz * t + idx * std::sin(kTau * hz * ratio * t));
        v.b->add(s0 + i, float(y * env * tail * gain), float(pan), v.circular);
    }
}

// Additive tone with a few harmonics, vibrato and an ADSR-like envelope.
void tone(Voice v, double t0, double hz, double dur, double gain, double pan,
          std::initializer_list<double> harm, double attack, double release, double vibrato = 0,
          double detune = 0) {
    // dur runs only to the start of the release; the note sounds for dur + release in all.
    long n = at(dur + release);
    long s0 = at(t0);
    std::vector<double> h(harm);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double env =
            t < attack ? t / attack : (t < dur ? 1.0 : std::max(0.0, 1 - (t - dur) / release));
        // Smoothstep rounds the corners of the straight ramps: 0, 0.5 and 1 stay put, while 0.25
        // becomes about 0.156.
        env = env * env * (3 - 2 * env);
        // Vibrato is a fraction of the pitch, so 0.004 swings a 440 Hz note by 1.76 Hz. It grows
        // over the first 0.3 s, which leaves the start of the note steady.
        double vib = vibrato > 0 ? vibrato * std::sin(kTau * 5.2 * t) * std::min(1.0, t / 0.3) : 0;
        double f = hz * (1 + vib + detune);
        // Phase is summed step by step because f changes within the note; computing sin(kTau * f *
        // t) directly would make the pitch swings grow with t.
        phase += kTau * f / kRate;
        double y = 0;
        for (size_t k = 0; k < h.size(); ++k)
            y += h[k] * std::sin(phase * (k + 1));
        v.b->add(s0 + i, float(y * env * gain), float(pan), v.circular);
    }
}

// A soft pad: three detuned voices of a mellow saw (6 harmonics).
void pad(Voice v, double t0, double hz, double dur, double gain, double pan) {
    // Each voice gets a third of the gain, so together they stay within it. With an attack of 0.35
    // dur and a release of 0.45 dur after dur, a pad lasts 1.45 dur, which makes one bar's chord
    // fade out under the rise of the next.
    for (int k = -1; k <= 1; ++k)
        tone(v, t0, hz, dur, gain / 3, pan + k * 0.3, {1, 0.4, 0.22, 0.12, 0.06, 0.03}, dur * 0.35,
             dur * 0.45, 0.0, k * 0.004);
}

void bass(Voice v, double t0, double hz, double dur, double gain) {
    long n = at(dur);
    long s0 = at(t0);
    for (long i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double env =
            std::min(1.0, t / 0.005) * std::exp(-t * 3.0) * (i > n - 300 ? (n - i) / 300.0 : 1);
        // The octave above adds bite at the start and fades faster than the fundamental, leaving a
        // rounder note.
        double y = std::sin(kTau * hz * t) + 0.35 * std::sin(kTau * 2 * hz * t) * std::exp(-t * 8);
        v.b->add(s0 + i, float(y * env * gain), 0.f, v.circular);
    }
}

void kick(Voice v, double t0, double gain) {
    long n = at(0.25), s0 = at(t0);
    double ph = 0;
    for (long i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // The pitch drops from 135 Hz towards 45 Hz; that quick fall is what makes a sine sound
        // like a drum.
        double f = 45 + 90 * std::exp(-t * 30);
        ph += kTau * f / kRate;
        v.b->add(s0 + i, float(std::sin(ph) * std::exp(-t * 14) * gain), 0.f, v.circular);
    }
}

void noiseHit(Voice v, double t0, double dur, double gain, double pan, double decay, double hp,
              uint64_t seed) {
    Noise nz(seed);
    long n = at(dur), s0 = at(t0);
    float prev = 0, lp = 0;
    for (long i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        float x = nz.next();
        float h = x - prev;  // a crude high-pass
        prev = x;
        // Here hp is the smoothing factor of a one-pole low-pass: the smaller it is, the duller
        // the noise, so 0.06 rumbles while 0.5 still hisses.
        lp = lp + float(hp) * (x - lp);
        // hp also selects the filter: 1 or more takes the high-passed difference, as the hats do,
        // and anything below 1 takes the low-pass.
        float y = float(hp) >= 1 ? h : lp;
        v.b->add(s0 + i,
                 float(y * std::exp(-t * decay) * gain * (i > n - 100 ? (n - i) / 100.0 : 1)),
                 float(pan), v.circular);
    }
}

void sweep(Voice v, double t0, double dur, double f0, double f1, double gain, double pan,
           double fmRatio = 0, double fmIndex = 0, bool expEnv = true) {
    long n = at(dur), s0 = at(t0);
    double ph = 0, mph = 0;
    for (long i = 0; i < n; ++i) {
        double t = double(i) / kRate, u = t / dur;
        // The glide is geometric, equal musical intervals in equal times: from 700 to 1250 Hz it
        // passes about 935 Hz halfway. f0 and f1 must both be above zero.
        double f = f0 * std::pow(f1 / f0, u);
        ph += kTau * f / kRate;
        mph += kTau * f * fmRatio / kRate;
        // The exponential form depends on u, not t, so it falls to about 5% by the end whatever
        // dur is; the linear form keeps far more level in the second half.
        double env = std::min(1.0, t / 0.003) * (expEnv ? std::exp(-u * 3) : (1 - u)) *
                     (i > n - 100 ? (n - i) / 100.0 : 1);
        v.b->add(s0 + i, float(std::sin(ph + fmIndex * std::sin(mph)) * env * gain), float(pan),
                 v.circular);
    }
}

// ---- effects -------------------------------------------------------------------------------

// The sounds of every shot (the cannon, its bullet, the net) come several at a time in rapid
// fire, so they are made softer than the rest to leave the mix its headroom.
constexpr float kRapidFirePeak = 0.55f;

// draw writes into an empty, non-circular buffer of the given length, so seconds has to leave room
// for the longest note and its reverb.
Buffer effect(double seconds, const std::function<void(Voice)>& draw, float peak,
              float wet = 0.15f) {
    Buffer b(size_t(seconds * kRate));
    draw({&b, false});
    if (wet > 0)
        reverb(b, wet, 0.5f, false);
    fadeEnds(b, 0.001, 0.02);
    // Normalising comes last so that peak holds for the finished sound, after reverb and fades
    // have changed its level. The gains inside draw therefore matter only relative to each other.
    normalize(b, peak);
    return b;
}

// Two bells 60 ms apart, the second about a fourth higher. The ratio of 3.01 instead of 3 puts the
// partials slightly out of tune, which gives a metallic shimmer.
void coinDing(Voice v, double t, double gain, double pan) {
    fm(v, t, 1976, 0.35, gain, pan, 3.01, 1.2, 9);
    fm(v, t + 0.06, 2637, 0.4, gain * 0.9, pan, 3.01, 1.0, 8);
}

// ---- music -----------------------------------------------------------------------------------

struct Chord {
    int root;  // midi note
    bool minor;
};

// A part of a tune: its chords (one a bar, repeated over its bars) and how it is played.
struct Section {
    int bars;
    // Must not be empty, as bars index it modulo its size. A section shorter than its progression
    // plays only the first chords.
    std::vector<Chord> prog;
    int lead;        // melody voice: -1 none, 0 flute-like, 1 bell, 2 glassy
    int leadOctave;  // melody shift in octaves
    double melodyGain, arpGain, padGain, bassGain, drumGain;
    int arpStyle;    // 0 eighths up and down, 1 broken chord, 2 quarter notes, 3 none
    bool busyDrums;  // sixteenth hats and an off-beat kick
};

// A looping piece: sections played in order, then round again from the first.
struct Tune {
    double bpm;
    int keyRoot;  // the tonic, for the melody's scale
    bool minorKey;
    uint64_t seed;
    // Delay of every second eighth, in beats: 0.04 at 100 bpm is 24 ms.
    double swing;
    std::vector<Section> sections;
};

double tuneSeconds(const Tune& tune) {
    int bars = 0;
    for (const Section& s : tune.sections)
        bars += s.bars;
    // Four beats a bar: the lottery tune's 4 bars at 150 bpm make 4 * 4 * 60 / 150 = 6.4 s.
    return bars * 4 * 60.0 / tune.bpm;
}

// One bar of melody: eighth-note onsets (1) and the moves of the scale degree between notes.
struct MelodyBar {
    int rhythm[8];
    // Steps in scale degrees, not semitones. Entries 0 and 4 go unused, since renderSection picks
    // strong-beat notes from the chord.
    int moves[8];
};

MelodyBar drawMelodyBar(Rng& rng) {
    static const int rhythms[6][8] = {{1, 0, 1, 1, 0, 1, 1, 0}, {1, 0, 0, 1, 1, 0, 1, 0},
                                      {1, 1, 0, 1, 0, 0, 1, 1}, {1, 0, 1, 0, 1, 0, 0, 0},
                                      {1, 0, 0, 0, 1, 1, 1, 0}, {1, 1, 1, 0, 1, 0, 0, 0}};
    MelodyBar m{};
    // One draw for the rhythm, then eight for the moves, even on silent eighths, so each bar uses
    // the same number of draws whatever its rhythm.
    const int* r = rhythms[rng.range(0, 5)];
    for (int e = 0; e < 8; ++e) {
        m.rhythm[e] = r[e];
        m.moves[e] = rng.range(-2, 2);
    }
    return m;
}

// deg is read and updated in place, so the melody enters a section near the note where the
// previous one left off.
void renderSection(Voice v, const Tune& tune, const Section& s, int index, double t0, int& deg,
                   bool lastOfTune) {
    // Each section has its own generator, so a change in how many draws one section makes does not
    // shift the random choices of the others. Inserting a section does reseed those after it,
    // because index moves on.
    Rng rng(tune.seed * 1000 + uint64_t(index) * 17 + 5);
    const double beat = 60.0 / tune.bpm, bar = 4 * beat;
    std::vector<int> scale = tune.minorKey ? std::vector<int>{0, 3, 5, 7, 10}
                                           : std::vector<int>{0, 2, 4, 7, 9};  // pentatonic
    auto scaleNote = [&](int d) {
        // Rounds down for negative degrees too, which plain division would not: degree -1 gives
        // octave -1 and scale index 4, the note just below the tonic. The chord-tone search below
        // needs this, as it reaches down to degree -3.
        int oct = (d >= 0) ? d / 5 : -((-d + 4) / 5);
        return tune.keyRoot + oct * 12 +
               scale[d - oct * 5];  // degrees 0..8: the tonic up to about an octave and a half
    };
    // The section's motif: two bars that come back in its first and third pairs of bars, so
    // the section has a tune of its own; the other bars answer it with fresh material.
    const MelodyBar motif[2] = {drawMelodyBar(rng), drawMelodyBar(rng)};
    for (int bi = 0; bi < s.bars; ++bi) {
        const Chord& c = s.prog[bi % s.prog.size()];
        const double t = t0 + bi * bar;
        const int third = c.minor ? 3 : 4;
        const int tones[3] = {c.root, c.root + third, c.root + 7};
        const bool lastBar = bi == s.bars - 1;
        // The root stays in place while the third and fifth drop an octave, so C major on 60 is
        // voiced 52, 55, 60 and spread from left to right.
        if (s.padGain > 0)
            for (int k = 0; k < 3; ++k)
                pad(v, t, midiHz(tones[k] - 12 + (k == 0 ? 12 : 0)), bar * 0.98, s.padGain,
                    (k - 1) * 0.4);
        // Root two octaves down on beat one; on beat three the root again, or the fifth in every
        // second bar; then a short pick-up an octave higher leads into the next bar.
        if (s.bassGain > 0) {
            bass(v, t, midiHz(c.root - 24), beat * 1.8, s.bassGain);
            bass(v, t + 2 * beat, midiHz(c.root - 24 + (bi % 2 ? 7 : 0)), beat * 1.5,
                 s.bassGain * 0.9);
            bass(v, t + 3.5 * beat, midiHz(c.root - 12), beat * 0.45, s.bassGain * 0.6);
        }
        if (s.arpGain > 0 && s.arpStyle != 3) {
            static const int upDown[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            static const int broken[8] = {0, 2, 1, 2, 0, 2, 1, 0};
            const int steps = s.arpStyle == 2 ? 4 : 8;
            for (int e = 0; e < steps; ++e) {
                const double step = s.arpStyle == 2 ? beat : beat / 2;
                const double te = t + e * step + (e % 2 && steps == 8 ? tune.swing * beat : 0);
                const int* pattern = s.arpStyle == 1 ? broken : upDown;
                // Adding bi starts the pattern one step later in each bar, so repeated chords do
                // not sound identical. The second half of the bar is an octave up: C major with
                // upDown in the first bar gives 60 64 67 64 72 79 76 79.
                const int note = tones[pattern[(e + bi) % 8]] + (e >= steps / 2 ? 12 : 0);
                fm(v, te, midiHz(note), step * 1.8, s.arpGain * (e % 2 ? 0.7 : 1.0),
                   e % 2 ? 0.35 : -0.35, 4.0, 1.6, 7);
            }
        }
        if (s.drumGain > 0) {
            kick(v, t, s.drumGain);
            kick(v, t + 2 * beat, s.drumGain * 0.8);
            if (s.busyDrums)
                kick(v, t + 2.75 * beat, s.drumGain * 0.5);
            // Only eighth-note hats swing; sixteenths stay on the grid.
            const int hats = s.busyDrums ? 16 : 8;
            for (int e = 0; e < hats; ++e) {
                const double step = 4 * beat / hats;
                // The seed is different for each hat of a section, so the hits do not share one
                // noise pattern, which would sound mechanical. In an 8-bar section bi * 16 + e
                // goes up to 127, well below the 1000 that separates sections.
                noiseHit(v, t + e * step + (e % 2 && hats == 8 ? tune.swing * beat : 0), 0.05,
                         s.drumGain * (e % 2 ? 0.16 : 0.26), 0.3, 60, 1.0,
                         tune.seed * 100000 + uint64_t(index) * 1000 + bi * 16 + e);
            }
            noiseHit(v, t + beat, 0.15, s.drumGain * 0.35, -0.1, 25, 0.35,
                     tune.seed * 7 + uint64_t(index) * 100 + bi * 2);
            noiseHit(v, t + 3 * beat, 0.15, s.drumGain * 0.35, -0.1, 25, 0.35,
                     tune.seed * 7 + uint64_t(index) * 100 + bi * 2 + 1);
            // Four sixteenths over the last beat, getting louder from 0.2 to 0.38 of the drum gain
            // and moving from left to right, on top of the regular beat-four hit.
            if (lastBar)  // a fill into the next section
                for (int e = 0; e < 4; ++e)
                    noiseHit(v, t + 3 * beat + e * beat / 4, 0.1, s.drumGain * (0.2 + 0.06 * e),
                             0.2 * (e - 1.5), 30, 0.35, tune.seed * 11 + uint64_t(index) * 10 + e);
        }
        // This skips the rest of the bar's loop body, so anything meant to play in sections
        // without a melody has to come before it.
        if (s.lead < 0)
            continue;
        const int inPhrase = bi % 8;
        // the last bar of every four breathes: half of them rest, the others hold a note
        if (inPhrase % 4 == 3 && rng.uniform() < 0.5)
            continue;
        // Bars 0, 1, 4 and 5 of each eight reuse the motif; the others draw new material. Only
        // rhythm and moves return, so the motif's pitches still follow the current chord and
        // degree.
        const MelodyBar m = (inPhrase < 2 || (inPhrase >= 4 && inPhrase < 6)) ? motif[inPhrase % 2]
                                                                              : drawMelodyBar(rng);
        for (int e = 0; e < 8; ++e) {
            if (!m.rhythm[e])
                continue;
            int len = 1;
            // A note fills the silent eighths after it, up to three eighths in all and never past
            // the bar line. In the rhythm 1 0 0 0 1 1 1 0 the first note gets 3 and the last gets
            // 2.
            while (e + len < 8 && !m.rhythm[e + len] && len < 3)
                ++len;
            const double te = t + e * beat / 2 + (e % 2 ? tune.swing * beat : 0);
            if (e % 4 == 0) {
                // strong beat: the chord tone nearest the current degree
                int best = deg, bestDist = 99;
                // Compares pitch classes, so a chord tone in any octave counts. On a tie the lower
                // degree wins, as the search runs upward and needs a strictly smaller distance.
                // With degree 2 (D) over E major in A minor, only E fits the scale, and degree 3
                // is chosen.
                for (int d = deg - 3; d <= deg + 3; ++d) {
                    int note = ((scaleNote(d) % 12) + 12) % 12;
                    for (int k = 0; k < 3; ++k)
                        if (note == tones[k] % 12 && std::abs(d - deg) < bestDist)
                            best = d, bestDist = std::abs(d - deg);
                }
                deg = best;
            } else {
                deg += m.moves[e];
            }
            // Both branches can leave the range: the search reaches three degrees either way and a
            // move up to two. The clamp keeps the melody in its register and the next search
            // within -3 to 11.
            deg = std::clamp(deg, 0, 8);
            if (lastOfTune && lastBar && e >= 4)
                deg = 5;  // the tune comes home before it starts again
            const double hz = midiHz(scaleNote(deg) + 12 * s.leadOctave);
            const double dur = len * beat / 2 * 0.92;
            // The bells get extra time to ring over the following notes, while the flute-like tone
            // relies on its own 0.25 s release.
            switch (s.lead) {
                case 0:
                    tone(v, te, hz, dur, s.melodyGain, 0.1, {1, 0.25, 0.08, 0.03}, 0.03, 0.25,
                         0.004);
                    break;
                case 1:
                    fm(v, te, hz, dur + 0.8, s.melodyGain, 0.1, 3.5, 2.0, 3.0);
                    break;
                default:
                    fm(v, te, hz, dur + 1.2, s.melodyGain, -0.1, 1.0, 1.4, 2.2);
                    break;
            }
        }
    }
}

// The whole tune into a buffer of exactly its length: notes and reverb that run past the end
// wrap round to the start, so the end flows into the beginning.
Buffer renderTune(const Tune& tune, bool fadeLoops) {
    // The length comes from the same bars and tempo that place the notes, so the last bar ends at
    // the buffer's end to within a sample; any mismatch would be heard as a stumble at the loop.
    Buffer b(size_t(std::lround(tuneSeconds(tune) * kRate)));
    Voice v{&b, true};
    const double bar = 4 * 60.0 / tune.bpm;
    double t = 0;
    int deg = 2;
    for (size_t i = 0; i < tune.sections.size(); ++i) {
        renderSection(v, tune, tune.sections[i], int(i), t, deg, i + 1 == tune.sections.size());
        t += tune.sections[i].bars * bar;
    }
    // The reverb has to wrap as the notes do, or the tail of the last bar would be missing when
    // the tune starts again.
    reverb(b, 0.28f, 0.75f, true);
    normalize(b, 0.8f);
    if (fadeLoops)
        fadeLoopEnds(b);
    return b;
}

// The lottery wheel's short loop.
Tune lotteryTune() {
    const std::vector<Chord> prog = {{60, false}, {65, false}, {67, false}, {60, false}};
    // One pass through the four chords with no melody, just arpeggio, light pad, bass and drums.
    // It starts and ends on C, so the repeat sits on the same chord.
    return Tune{150, 60, false, 31, 0.0, {{4, prog, -1, 0, 0.0, 0.22, 0.05, 0.35, 0.3, 0, false}}};
}

// The three seas' tunes, over two minutes each before they come round again: an opening,
// a theme, a second theme, a quiet passage and the theme again, each with its own chords
// and voices.
Tune seaTune(int index) {
    // Any index other than 0 or 1 gives the third tune.
    switch (index) {
        case 0: {
            // BGMusic0: calm and sunny (the loading screen and the first sea), 100 bpm in F
            const std::vector<Chord> a = {{65, false}, {62, true}, {70, false}, {72, false}};
            const std::vector<Chord> b = {{70, false}, {72, false}, {69, true}, {62, true}};
            const std::vector<Chord> c = {{62, true}, {67, true}, {70, false}, {72, false}};
            const std::vector<Chord> d = {{70, false}, {65, false}, {70, false}, {72, false}};
            // 56 bars at 100 bpm come to 134.4 s. A zero gain drops its part entirely, which is
            // how the quiet section loses both arpeggio and drums.
            return Tune{100,
                        65,
                        false,
                        41,
                        0.04,
                        {{4, a, -1, 0, 0.0, 0.10, 0.07, 0.25, 0.0, 0, false},
                         {8, a, 0, 0, 0.20, 0.10, 0.06, 0.32, 0.0, 0, false},
                         {8, b, 1, 0, 0.20, 0.09, 0.06, 0.32, 0.12, 1, false},
                         {8, a, 0, 1, 0.16, 0.10, 0.05, 0.32, 0.12, 0, false},
                         {8, c, 2, 0, 0.18, 0.0, 0.09, 0.22, 0.0, 3, false},
                         {8, b, 1, 0, 0.20, 0.08, 0.06, 0.32, 0.14, 2, false},
                         {8, d, 0, 0, 0.20, 0.10, 0.06, 0.32, 0.12, 0, false},
                         {4, a, -1, 0, 0.0, 0.10, 0.07, 0.28, 0.0, 1, false}}};
        }
        case 1: {
            // BGMusic1: upbeat adventure (the second sea), 120 bpm in G
            const std::vector<Chord> a = {{67, false}, {64, true}, {60, false}, {62, false},
                                          {67, false}, {71, true}, {60, false}, {62, false}};
            const std::vector<Chord> b = {{60, false}, {62, false}, {59, true}, {64, true}};
            const std::vector<Chord> c = {{64, true}, {60, false}, {67, false}, {62, false}};
            const std::vector<Chord> d = {{60, false}, {67, false}, {62, false}, {64, true},
                                          {60, false}, {62, false}, {67, false}, {67, false}};
            // 64 bars at 120 bpm come to 128 s. In an 8-bar section the eight-chord progressions
            // play once and the four-chord ones twice; the 4-bar opening and ending use only the
            // first half of a.
            return Tune{120,
                        67,
                        false,
                        42,
                        0.0,
                        {{4, a, -1, 0, 0.0, 0.12, 0.05, 0.35, 0.28, 0, false},
                         {8, a, 1, 0, 0.22, 0.12, 0.05, 0.35, 0.32, 0, false},
                         {8, b, 0, 0, 0.22, 0.10, 0.05, 0.35, 0.32, 1, true},
                         {8, a, 1, 1, 0.18, 0.12, 0.05, 0.35, 0.32, 0, false},
                         {8, c, 2, 0, 0.20, 0.06, 0.08, 0.28, 0.0, 2, false},
                         {8, c, 0, 0, 0.22, 0.10, 0.06, 0.35, 0.26, 1, false},
                         {8, b, 1, 0, 0.22, 0.10, 0.05, 0.35, 0.32, 1, true},
                         {8, d, 0, 1, 0.18, 0.12, 0.05, 0.35, 0.32, 0, true},
                         {4, a, -1, 0, 0.0, 0.12, 0.05, 0.35, 0.28, 0, false}}};
        }
        default: {
            // BGMusic2: deep and mysterious (the twilight reef), 90 bpm in A minor
            const std::vector<Chord> a = {{57, true}, {53, false}, {60, false}, {55, false},
                                          {57, true}, {52, true},  {53, false}, {52, false}};
            const std::vector<Chord> b = {{53, false}, {55, false}, {52, true}, {57, true}};
            const std::vector<Chord> c = {{50, true}, {53, false}, {48, false}, {52, true}};
            // 48 bars at 90 bpm come to 128 s. The minor flag changes only the melody's scale;
            // each chord carries its own major or minor third.
            return Tune{90,
                        57,
                        true,
                        43,
                        0.0,
                        {{4, a, -1, 0, 0.0, 0.08, 0.09, 0.30, 0.0, 2, false},
                         {8, a, 2, 0, 0.18, 0.08, 0.08, 0.38, 0.18, 0, false},
                         {8, b, 0, 0, 0.18, 0.07, 0.08, 0.38, 0.18, 1, false},
                         {8, c, 1, 0, 0.16, 0.0, 0.10, 0.28, 0.0, 3, false},
                         {8, a, 2, 1, 0.14, 0.08, 0.08, 0.38, 0.20, 1, true},
                         {8, b, 0, 0, 0.18, 0.07, 0.08, 0.38, 0.18, 0, false},
                         {4, c, -1, 0, 0.0, 0.06, 0.10, 0.30, 0.0, 2, false}}};
        }
    }
}

}  // namespace

// Returns the loop without faded ends; writeSounds applies fadeLoopEnds itself before encoding.
Buffer backgroundMusic(int index) {
    return renderTune(seaTune(index), false);
}

void fadeLoopEnds(Buffer& b) {
    // 5 ms at each end: inaudible in a gapless loop, and no click where a decoder leaves a
    // gap of silence at the loop point
    fadeEnds(b, 0.005, 0.005);
}

// Worked out from the score alone, with no rendering, so it is cheap to call; the buffer's own
// length is this rounded to a whole sample.
double backgroundMusicSeconds(int index) {
    return tuneSeconds(seaTune(index));
}

void writeSounds(const std::string& root) {
    const std::string fish = root + "/music/fish/", bg = root + "/music/bg/",
                      snd = root + "/music/sound/";

    // button: a soft, round "pop"
    writeOgg(effect(
                 0.18,
                 [](Voice v) {
                     sweep(v, 0, 0.09, 700, 1250, 0.8, 0, 2.0, 0.6);
                     fm(v, 0.0, 1250, 0.15, 0.25, 0, 2.0, 0.5, 25);
                 },
                 0.7f, 0.05f),
             1, 0.3f, snd + "sound_button.ogg");
    // the lottery step: a wood-block tick
    writeOgg(effect(
                 0.14, [](Voice v) { fm(v, 0, 1480, 0.12, 1.0, 0, 1.48, 2.5, 40); }, 0.7f, 0.05f),
             1, 0.3f, snd + "prize_select.ogg");
    // cannon shots
    writeMp3(effect(
                 0.4,
                 [](Voice v) {
                     // Three layers: a falling FM zap, a burst of dulled noise and a low thump.
                     // Silo2 uses the same recipe, lower and longer.
                     sweep(v, 0, 0.16, 1400, 260, 0.7, 0, 1.5, 1.2);
                     noiseHit(v, 0, 0.2, 0.5, 0, 25, 0.25, 11);
                     sweep(v, 0, 0.22, 140, 45, 0.8, 0);
                 },
                 kRapidFirePeak, 0.08f),
             1, 64, fish + "Silo1.mp3");
    writeMp3(effect(
                 0.55,
                 [](Voice v) {
                     sweep(v, 0, 0.2, 1100, 180, 0.7, 0, 1.5, 1.6);
                     noiseHit(v, 0, 0.3, 0.6, 0, 16, 0.2, 12);
                     sweep(v, 0, 0.35, 110, 35, 1.0, 0);
                 },
                 kRapidFirePeak, 0.1f),
             1, 64, fish + "Silo2.mp3");
    writeMp3(effect(
                 0.75,
                 [](Voice v) {
                     // The linear envelope keeps the rising sweep audible: halfway through it is
                     // still at 0.5, where the exponential one would be at about 0.22.
                     sweep(v, 0, 0.45, 300, 1200, 0.6, 0, 0.5, 3.0, false);
                     for (int i = 0; i < 6; ++i)
                         fm(v, 0.05 + i * 0.07, 1800 + i * 250, 0.2, 0.25, (i % 2) ? 0.5 : -0.5,
                            3.0, 1.0, 18);
                     sweep(v, 0, 0.3, 160, 60, 0.6, 0);
                 },
                 0.75f, 0.2f),
             1, 64, fish + "Silo3.mp3");
    writeOgg(effect(
                 0.22,
                 [](Voice v) {
                     noiseHit(v, 0, 0.18, 0.7, 0, 20, 0.5, 13);
                     sweep(v, 0, 0.12, 900, 400, 0.3, 0);
                 },
                 0.45f, 0.05f),
             1, 0.3f, fish + "bullet.ogg");
    // the net opens: a splash with bubbles
    writeOgg(effect(
                 0.7,
                 [](Voice v) {
                     noiseHit(v, 0, 0.5, 0.7, 0, 9, 0.18, 14);
                     Rng r(15);
                     for (int i = 0; i < 9; ++i) {
                         // The latest bubble starts by 0.4 s and lasts 0.07 s, so all of them
                         // finish well inside the 0.7 s buffer. Each one glides up to 2.2 times
                         // its starting pitch.
                         double t = r.uniform(0.02, 0.4), f = r.uniform(500, 1100);
                         sweep(v, t, 0.07, f, f * 2.2, 0.3, r.uniform(-0.6, 0.6));
                     }
                 },
                 kRapidFirePeak, 0.2f),
             1, 0.3f, fish + "NetOpen.ogg");
    // explosion
    writeOgg(effect(
                 1.6,
                 [](Voice v) {
                     noiseHit(v, 0, 1.5, 1.0, 0, 3.5, 0.06, 16);
                     noiseHit(v, 0, 0.3, 0.5, 0, 12, 0.4, 17);
                     sweep(v, 0, 0.8, 90, 28, 1.2, 0);
                 },
                 0.85f, 0.25f),
             1, 0.3f, fish + "boom.ogg");
    // coins
    writeMp3(effect(
                 0.55, [](Voice v) { coinDing(v, 0, 0.8, 0); }, 0.6f, 0.15f),
             1, 64, fish + "Coin.mp3");
    writeOgg(effect(
                 1.8,
                 [](Voice v) {
                     Rng r(18);
                     for (int i = 0; i < 22; ++i) {
                         // The jitter of up to 30 ms is less than the 50 ms spacing, so the coins
                         // stay in order but lose their machine-like regularity.
                         double t = i * 0.05 + r.uniform(0, 0.03);
                         double g = 0.7 * std::exp(-i * 0.06);
                         fm(v, t, r.uniform(1800, 3000), 0.35, g, r.uniform(-0.7, 0.7), 3.01, 1.1,
                            9);
                     }
                 },
                 0.75f, 0.25f),
             1, 0.3f, snd + "sound_lotsof_coin.ogg");
    // the super cannon: charging whine, then the beam
    writeMp3(effect(
                 1.2,
                 [](Voice v) {
                     long n = at(1.0);
                     double ph = 0;
                     for (long i = 0; i < n; ++i) {
                         double t = double(i) / kRate, u = t / 1.0;
                         // Rises from 200 Hz to 200 * 6 = 1200 Hz over the second.
                         ph += kTau * (200 * std::pow(6.0, u)) / kRate;
                         // The tremolo speeds up faster than the formula suggests: its phase is 6t
                         // + 20t², so the rate is 6 + 40t, from 6 Hz to 46 Hz, while the level
                         // moves between 0.2 and 1.
                         double trem = 0.6 + 0.4 * std::sin(kTau * (6 + 20 * u) * t);
                         v.b->add(i,
                                  float(std::sin(ph + 0.8 * std::sin(ph * 2)) * trem * 0.5 *
                                        std::min(1.0, t / 0.05)),
                                  0, false);
                     }
                     fm(v, 0.98, 1568, 0.2, 0.5, 0, 3.0, 1.5, 12);
                 },
                 0.75f, 0.2f),
             1, 64, fish + "laserLaunch.mp3");
    writeMp3(effect(
                 1.8,
                 [](Voice v) {
                     long n = at(1.7);
                     double ph = 0;
                     for (long i = 0; i < n; ++i) {
                         double t = double(i) / kRate;
                         double f = 180 + 30 * std::sin(kTau * 7 * t);
                         ph += kTau * f / kRate;
                         double y = 0;
                         // Harmonics at 1/k approximate a sawtooth, which gives the beam its buzz.
                         for (int k = 1; k <= 8; ++k)
                             y += std::sin(ph * k) / k;
                         // Full level until 1.4 s, then a 0.3 s fade that reaches zero at 1.7 s,
                         // just where the loop stops.
                         double env = std::min(1.0, t / 0.02) *
                                      (t > 1.4 ? std::max(0.0, 1 - (t - 1.4) / 0.3) : 1);
                         v.b->add(i, float(y * env * 0.35), 0, false);
                     }
                     sweep(v, 0, 0.25, 2400, 600, 0.5, 0, 1.5, 2.0);
                     noiseHit(v, 0, 1.6, 0.2, 0, 1.0, 0.5, 19);
                 },
                 0.8f, 0.2f),
             1, 64, fish + "Laser.mp3");
    // the shark's bite: a growl and a snap
    writeOgg(effect(
                 0.8,
                 [](Voice v) {
                     long n = at(0.35);
                     double ph = 0;
                     for (long i = 0; i < n; ++i) {
                         double t = double(i) / kRate;
                         // The growl wavers between 50 and 90 Hz nine times a second; the 23 Hz
                         // flutter in its level below adds the roughness.
                         ph += kTau * (70 + 20 * std::sin(kTau * 9 * t)) / kRate;
                         double y = 0;
                         for (int k = 1; k <= 6; ++k)
                             y += std::sin(ph * k) / k;
                         v.b->add(i,
                                  float(y * 0.5 * std::min(1.0, t / 0.05) *
                                        (0.7 + 0.3 * std::sin(kTau * 23 * t))),
                                  0, false);
                     }
                     // The snap comes 10 ms after the growl ends, and 1.0 selects the high-passed
                     // noise for a sharp click.
                     noiseHit(v, 0.36, 0.08, 1.0, 0, 40, 1.0, 20);
                     sweep(v, 0.36, 0.2, 220, 60, 0.9, 0);
                 },
                 0.8f, 0.1f),
             1, 0.3f, fish + "sound_shark.ogg");
    // lottery: the wheel's loop, the win
    writeOgg(renderTune(lotteryTune(), true), 2, 0.2f, snd + "prize_bg_sound.ogg");
    writeMp3(effect(
                 2.2,
                 [](Voice v) {
                     int notes[] = {72, 76, 79, 84, 88};
                     // A run up a C major chord, 90 ms a note, panned from left to right; the last
                     // note starts at 0.36 s, before the full chord arrives at 0.5 s.
                     for (int i = 0; i < 5; ++i)
                         fm(v, i * 0.09, midiHz(notes[i]), 0.5, 0.5, (i - 2) * 0.2, 3.5, 2.0, 5);
                     for (int n : {72, 76, 79, 84})
                         fm(v, 0.5, midiHz(n), 1.6, 0.3, 0, 3.5, 1.5, 2.2);
                     Rng r(21);
                     for (int i = 0; i < 10; ++i)
                         fm(v, 0.5 + r.uniform(0, 1.0), r.uniform(2500, 4000), 0.3, 0.15,
                            r.uniform(-0.8, 0.8), 3.0, 1.0, 12);
                 },
                 0.8f, 0.3f),
             2, 96, snd + "prized.mp3");
    writeOgg(effect(
                 2.0,
                 [](Voice v) {
                     int notes[] = {67, 72, 76, 79};
                     double times[] = {0, 0.12, 0.24, 0.42};
                     // Three short notes lead up to a long fourth at 0.42 s, the moment when the
                     // pads and bells below come in.
                     for (int i = 0; i < 4; ++i)
                         tone(v, times[i], midiHz(notes[i]), i == 3 ? 0.8 : 0.1, 0.45, 0,
                              {1, 0.5, 0.25, 0.12}, 0.01, 0.3, 0.004);
                     for (int n : {60, 64, 67, 72})
                         pad(v, 0.42, midiHz(n), 0.9, 0.18, 0);
                     for (int n : {76, 79, 84})
                         fm(v, 0.42, midiHz(n), 1.2, 0.2, 0, 3.5, 1.5, 3);
                 },
                 0.8f, 0.3f),
             2, 0.3f, snd + "sound_tasksuccess.ogg");

    // background music: about 1 MB a track at 64 kbit/s
    for (int i = 0; i < kBackgroundMusicCount; ++i) {
        Buffer b = backgroundMusic(i);
        fadeLoopEnds(b);
        const std::string name = bg + "BGMusic" + std::to_string(i);
        // From index 2 on, tracks are written as Ogg instead of MP3, so whatever loads them has to
        // expect a different extension.
        i < 2 ? writeMp3(b, 2, 64, name + ".mp3") : writeOgg(b, 2, 0.0f, name + ".ogg");
    }
}

}  // namespace ag
