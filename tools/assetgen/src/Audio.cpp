/*
 * Mixes mono samples into stereo float buffers, shapes them with peak scaling, end fades and a
 * reverb, and encodes them as Ogg Vorbis or MP3. The effects change a Buffer in place and rely on
 * l and r having the same length, since size() reads l alone. Both writers first pass the buffer
 * through encoderInput, which fills separate vectors, so the caller's samples stay as they were.
 * writeOgg sends pages to the file as they fill, while writeMp3 gathers the stream in memory
 * because its start is overwritten at the end.
 */
#include "Audio.h"

#include "Atlas.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace ag {

// Mixes into what is already there, so voices can overlap. A circular buffer must not be empty,
// because i is taken modulo its length.
void Buffer::add(long i, float v, float pan, bool circular) {
    long n = long(l.size());
    if (circular) {
        // The remainder keeps the sign of i: with n = 100, i = -130 gives -30, which the next step
        // lifts to 70.
        i %= n;
        if (i < 0)
            i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    // The squares of the two gains add up to 1, so loudness holds while panning: pan 0 gives 0.707
    // on both sides, pan -1 gives 1 and 0. A pan outside [-1, 1] would take the root of a negative
    // number.
    float gl = std::sqrt(0.5f * (1 - pan)), gr = std::sqrt(0.5f * (1 + pan));
    l[i] += v * gl;
    r[i] += v * gr;
}

double midiHz(double note) {
    // Note 69 is 440 Hz and 12 steps double the pitch, so note 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void normalize(Buffer& b, float peak) {
    // The tiny floor keeps the division below defined for a silent buffer, which stays silent.
    float m = 1e-9f;
    for (size_t i = 0; i < b.size(); ++i)
        m = std::max({m, std::abs(b.l[i]), std::abs(b.r[i])});
    float k = peak / m;
    for (size_t i = 0; i < b.size(); ++i)
        b.l[i] *= k, b.r[i] *= k;
}

void fadeEnds(Buffer& b, double in, double out) {
    // Half a second is 22050 samples. A zero length skips its loop, so nothing is divided by zero,
    // and in a short buffer the two ramps overlap and multiply.
    size_t ni = size_t(in * kRate), no = size_t(out * kRate), n = b.size();
    for (size_t i = 0; i < ni && i < n; ++i) {
        float g = float(i) / ni;
        b.l[i] *= g, b.r[i] *= g;
    }
    for (size_t i = 0; i < no && i < n; ++i) {
        float g = float(i) / no;
        b.l[n - 1 - i] *= g, b.r[n - 1 - i] *= g;
    }
}

namespace {

struct Comb {
    std::vector<float> buf;
    size_t i = 0;
    float fb, damp, store = 0;
    Comb(size_t n, float f, float d) : buf(n, 0.f), fb(f), damp(d) {}
    float process(float x) {
        float y = buf[i];
        // A one-pole low-pass in the feedback path: with damp 0.3 it takes 70% of the new value
        // and 30% of the old, so high tones die away sooner.
        store = y * (1 - damp) + store * damp;
        buf[i] = x + store * fb;
        if (++i >= buf.size())
            i = 0;
        return y;
    }
};

struct Allpass {
    std::vector<float> buf;
    size_t i = 0;
    explicit Allpass(size_t n) : buf(n, 0.f) {}
    float process(float x) {
        float b = buf[i];
        float y = -x + b;
        // The slot is read before it is overwritten, which makes the delay exactly buf.size()
        // samples.
        buf[i] = x + b * 0.5f;
        if (++i >= buf.size())
            i = 0;
        return y;
    }
};

struct Reverb {
    std::vector<Comb> combs;
    std::vector<Allpass> aps;
    // The combs run side by side and the allpasses in series. Feedback runs from 0.7 at room 0 to
    // 0.98 at room 1; at 1 or more the tail would no longer decay. The spread lengthens the delays
    // so that left and right differ.
    Reverb(float room, int spread) {
        const int c[] = {1116, 1188, 1277, 1356, 1422, 1491};
        for (int d : c)
            combs.emplace_back(size_t(d + spread), 0.7f + 0.28f * room, 0.3f);
        const int a[] = {556, 441, 341};
        for (int d : a)
            aps.emplace_back(size_t(d + spread));
    }
    float process(float x) {
        float s = 0;
        for (auto& c : combs)
            s += c.process(x);
        for (auto& a : aps)
            s = a.process(s);
        return s * 0.12f;
    }
};

}  // namespace

void reverb(Buffer& b, float wet, float room, bool circular) {
    Reverb rl(room, 0), rr(room, 23);
    size_t n = b.size();
    Buffer out(n);
    int passes = circular ? 2 : 1;  // the first pass only fills the tails for a loop
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < n; ++i) {
            float in = (b.l[i] + b.r[i]) * 0.5f;
            // Filter state carries over between passes, so the kept pass of a loop opens with the
            // echoes of its last samples.
            float yl = rl.process(in), yr = rr.process(in);
            if (p == passes - 1)
                out.l[i] = yl, out.r[i] = yr;
        }
    if (!circular) {
        // let the tail ring out inside the buffer's own length (effects are padded)
    }
    for (size_t i = 0; i < n; ++i) {
        // The dry part gives up half of what the wet part gains: wet 0.4 mixes 0.8 dry with 0.4
        // reverb.
        b.l[i] = b.l[i] * (1 - wet * 0.5f) + out.l[i] * wet;
        b.r[i] = b.r[i] * (1 - wet * 0.5f) + out.r[i] * wet;
    }
}

namespace {
// The samples an encoder gets: the stereo pair, or a mono mix; either kept under 0.85 so
// that the codec's overshoot does not clip.
void encoderInput(const Buffer& b, int channels, std::vector<float>& left,
                  std::vector<float>& right) {
    left.resize(b.size());
    right.resize(b.size());
    float peak = 1e-9f;
    for (size_t i = 0; i < b.size(); ++i) {
        if (channels == 1) {
            // A centred sample from Buffer::add holds 0.7071 of its value on both sides, so this
            // mix gives the full value back.
            left[i] = right[i] = (b.l[i] + b.r[i]) * 0.7071f;
        } else {
            left[i] = b.l[i];
            right[i] = b.r[i];
        }
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    }
    float k = peak > 0.85f ? 0.85f / peak : 1.0f;
    for (size_t i = 0; i < b.size(); ++i)
        left[i] *= k, right[i] *= k;
}
}  // namespace

bool writeOgg(const Buffer& b, int channels, float quality, const std::string& path) {
    makeDirs(std::filesystem::path(path).parent_path().string());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0) {
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "tidecatch assetgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x71dec47c);  // fixed serial: the output is deterministic
    ogg_packet h, hc, hcode;
    // A decoder needs the three headers in this order before audio. Flushing them at once makes
    // the audio start on a new page.
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }
    auto drain = [&]() {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // pageout hands over a page once enough data has gathered; the rest waits for a
                // later packet or the closing flush.
                while (ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, og.header_len, f);
                    std::fwrite(og.body, 1, og.body_len, f);
                }
            }
        }
    };
    std::vector<float> left, right;
    encoderInput(b, channels, left, right);
    const size_t chunk = 4096;
    for (size_t pos = 0; pos < b.size(); pos += chunk) {
        size_t n = std::min(chunk, b.size() - pos);
        float** buf = vorbis_analysis_buffer(&vd, int(n));
        for (size_t i = 0; i < n; ++i) {
            buf[0][i] = left[pos + i];
            if (channels == 2)
                buf[1][i] = right[pos + i];
        }
        vorbis_analysis_wrote(&vd, int(n));
        drain();
    }
    // A count of zero tells the encoder that the input has ended, so the next drain gets the last
    // blocks.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    std::fclose(f);
    return true;
}

bool writeMp3(const Buffer& b, int channels, int kbps, const std::string& path) {
    lame_t l = lame_init();
    lame_set_in_samplerate(l, kRate);
    lame_set_out_samplerate(l, kRate);
    lame_set_num_channels(l, channels);
    lame_set_mode(l, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(l, kbps);
    lame_set_quality(l, 2);
    lame_set_bWriteVbrTag(l, 1);  // the Info frame carries delay and padding for gapless decoders
    if (lame_init_params(l) < 0) {
        lame_close(l);
        return false;
    }
    std::vector<unsigned char> out;
    std::vector<float> left, right;
    encoderInput(b, channels, left, right);
    const size_t chunk = 8192;
    // LAME asks for up to 1.25 times the samples plus 7200 bytes, 17440 for a full chunk; this
    // gives 23584.
    std::vector<unsigned char> tmp(chunk * 2 + 7200);
    for (size_t pos = 0; pos < b.size(); pos += chunk) {
        int n = int(std::min(chunk, b.size() - pos));
        int k = lame_encode_buffer_ieee_float(l, left.data() + pos, right.data() + pos, n,
                                              tmp.data(), int(tmp.size()));
        if (k < 0) {
            lame_close(l);
            return false;
        }
        out.insert(out.end(), tmp.begin(), tmp.begin() + k);
    }
    int k = lame_encode_flush(l, tmp.data(), int(tmp.size()));
    if (k > 0)
        out.insert(out.end(), tmp.begin(), tmp.begin() + k);
    unsigned char tag[4096];
    // The tag's figures are complete after the flush, and it replaces the placeholder frame at the
    // start of the stream. It must be fetched before lame_close.
    size_t tn = lame_get_lametag_frame(l, tag, sizeof tag);
    if (tn > 0 && tn <= out.size())
        std::memcpy(out.data(), tag, tn);
    lame_close(l);
    return writeBytes(path, out);
}

}  // namespace ag
