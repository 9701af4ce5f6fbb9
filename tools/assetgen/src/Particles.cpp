// "paopao.plist": a column of bubbles rising from the sea floor for a few seconds.
// "lotsofgolds.plist": a fountain of gold coins bursting out and falling back.

#include "Particles.h"

#include "Atlas.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace ag {

namespace {

using Fields = std::vector<std::pair<const char*, double>>;

// Writes the fields in the order given and the texture name last. Keys are not checked for
// repeats, and neither keys nor texture are escaped, so both must be plain text without XML's
// special characters.
std::string plist(const Fields& f, const std::string& texture) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (auto& [k, v] : f) {
        char buf[160];
        // Whole numbers become integer elements and the rest reals with four decimals: 90 gives
        // <integer>90</integer>, 4.5 gives <real>4.5000</real>. Anything finer than four decimals
        // is rounded away.
        if (v == double(long(v)))
            std::snprintf(buf, sizeof buf, "  <key>%s</key><integer>%ld</integer>\n", k, long(v));
        else
            std::snprintf(buf, sizeof buf, "  <key>%s</key><real>%.4f</real>\n", k, v);
        s += buf;
    }
    s += "  <key>textureFileName</key><string>" + texture + "</string>\n</dict>\n</plist>\n";
    return s;
}

// The settings both effects share. None of these keys may appear in the lists below as well, since
// plist() would then write it twice.
Fields common() {
    return {{"emitterType", 0},
            {"radialAcceleration", 0},
            {"radialAccelVariance", 0},
            {"tangentialAcceleration", 0},
            {"tangentialAccelVariance", 0},
            {"maxRadius", 0},
            {"maxRadiusVariance", 0},
            {"minRadius", 0},
            {"rotatePerSecond", 0},
            {"rotatePerSecondVariance", 0},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 771}};
}

}  // namespace

bool writeParticles(const std::string& root) {
    Fields bubbles = common();
    // The last bubbles outlive the emitter: it runs for 5 seconds and a bubble lasts up to 4.5 +
    // 1.2, so the effect can take 10.7 seconds to clear. Gravity points the same way as the 90
    // degree launch, so bubbles speed up: an average one rises 70 * 4.5 + 18 * 4.5 * 4.5 / 2,
    // about 497 units. They grow from about 14 to 26 while fading to nothing. The starting alpha
    // of 0.85 with a variance of 0.15 just reaches 1 at its highest.
    Fields b2 = {{"maxParticles", 36},
                 {"duration", 5},
                 {"particleLifespan", 4.5},
                 {"particleLifespanVariance", 1.2},
                 {"angle", 90},
                 {"angleVariance", 12},
                 {"speed", 70},
                 {"speedVariance", 25},
                 {"gravityx", 4},
                 {"gravityy", 18},
                 {"sourcePositionVariancex", 36},
                 {"sourcePositionVariancey", 8},
                 {"startParticleSize", 14},
                 {"startParticleSizeVariance", 10},
                 {"finishParticleSize", 26},
                 {"finishParticleSizeVariance", 8},
                 {"startColorRed", 1},
                 {"startColorGreen", 1},
                 {"startColorBlue", 1},
                 {"startColorAlpha", 0.85},
                 {"startColorVarianceRed", 0},
                 {"startColorVarianceGreen", 0},
                 {"startColorVarianceBlue", 0},
                 {"startColorVarianceAlpha", 0.15},
                 {"finishColorRed", 0.85},
                 {"finishColorGreen", 0.95},
                 {"finishColorBlue", 1},
                 {"finishColorAlpha", 0},
                 {"finishColorVarianceRed", 0},
                 {"finishColorVarianceGreen", 0},
                 {"finishColorVarianceBlue", 0},
                 {"finishColorVarianceAlpha", 0},
                 {"rotationStart", 0},
                 {"rotationStartVariance", 0},
                 {"rotationEnd", 0},
                 {"rotationEndVariance", 0}};
    // Puts the effect's own fields ahead of the shared ones; without this step the file would hold
    // the shared settings alone.
    bubbles.insert(bubbles.begin(), b2.begin(), b2.end());
    Fields golds = common();
    // Here gravity works against the launch. A coin sent straight up at 430 stops after 430 / 720,
    // about 0.6 seconds and 128 units up, and is back near its starting height after 1.2 seconds,
    // which is its average life. Changing speed, gravity or lifespan alone breaks that match. The
    // angle of 90 with a variance of 65 spreads coins from 25 to 155 degrees, so none is launched
    // downwards. The differing start and end rotations make the coins spin.
    Fields g2 = {{"maxParticles", 120},
                 {"duration", 0.6},
                 {"particleLifespan", 1.2},
                 {"particleLifespanVariance", 0.4},
                 {"angle", 90},
                 {"angleVariance", 65},
                 {"speed", 430},
                 {"speedVariance", 140},
                 {"gravityx", 0},
                 {"gravityy", -720},
                 {"sourcePositionVariancex", 20},
                 {"sourcePositionVariancey", 10},
                 {"startParticleSize", 34},
                 {"startParticleSizeVariance", 10},
                 {"finishParticleSize", 24},
                 {"finishParticleSizeVariance", 6},
                 {"startColorRed", 1},
                 {"startColorGreen", 1},
                 {"startColorBlue", 1},
                 {"startColorAlpha", 1},
                 {"startColorVarianceRed", 0},
                 {"startColorVarianceGreen", 0.1},
                 {"startColorVarianceBlue", 0.1},
                 {"startColorVarianceAlpha", 0},
                 {"finishColorRed", 1},
                 {"finishColorGreen", 0.9},
                 {"finishColorBlue", 0.6},
                 {"finishColorAlpha", 0},
                 {"finishColorVarianceRed", 0},
                 {"finishColorVarianceGreen", 0},
                 {"finishColorVarianceBlue", 0},
                 {"finishColorVarianceAlpha", 0},
                 {"rotationStart", 0},
                 {"rotationStartVariance", 180},
                 {"rotationEnd", 360},
                 {"rotationEndVariance", 360}};
    golds.insert(golds.begin(), g2.begin(), g2.end());
    // The second file is tried only if the first was written, and a failure there leaves the first
    // in place. The texture names go into the files as bare file names, with no folder.
    return writeText(root + "/Particle/paopao.plist", plist(bubbles, "paopao_bubble.png")) &&
           writeText(root + "/Particle/lotsofgolds.plist", plist(golds, "lotsofgolds_coin.png"));
}

}  // namespace ag
