/*
 * Checks how particle settings are read from property lists, both from data files and from small
 * documents built in the tests. The built ones go through Plist::parse() first and then
 * ParticleConfig::fromPlist(), so well-formed text with unusable values reaches the second step.
 * Bad values make it return false, while too large a particle count is cut and accepted; either
 * way exactly one line is logged.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "engine/scene/ParticleConfig.h"

using namespace engine;
using engine::test::countLines;

namespace {

// TEST_F takes the suite name from the fixture class, so this one gives DataTest's set-up to the
// tests under their own name.
class ParticleConfigTest : public test::DataTest {};

}  // namespace

TEST_F(ParticleConfigTest, ReadsGravityAndRadialFiles) {
    ParticleConfig burst;
    // Stops here on failure, so that the checks below never compare fields of a config that was
    // not loaded.
    ASSERT_TRUE(ParticleConfig::loadFile("particle/burst.plist", burst));
    EXPECT_EQ(burst.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(burst.maxParticles, 20);
    EXPECT_FLOAT_EQ(burst.duration, 0.5f);
    EXPECT_FLOAT_EQ(burst.life, 0.4f);
    // Derived, not read from the file: 20 particles over a life of 0.4 s make 50 a second.
    EXPECT_FLOAT_EQ(burst.emissionRate(), 50);
    EXPECT_FLOAT_EQ(burst.angle, 90);
    EXPECT_FLOAT_EQ(burst.speedVariance, 20);
    EXPECT_EQ(burst.gravity, Vec2(0, -50));
    EXPECT_EQ(burst.sourcePositionVariance, Vec2(5, 0));
    EXPECT_FLOAT_EQ(burst.startSize, 16);
    EXPECT_FLOAT_EQ(burst.endSize, -1);
    EXPECT_FLOAT_EQ(burst.startColor.g, 0.8f);
    EXPECT_FLOAT_EQ(burst.endColor.a, 0);
    EXPECT_FLOAT_EQ(burst.endSpin, 90);
    EXPECT_TRUE(burst.isAdditive());
    EXPECT_EQ(burst.textureFileName, "atlas/small.png");

    ParticleConfig orbit;
    ASSERT_TRUE(ParticleConfig::loadFile("particle/orbit.plist", orbit));
    EXPECT_EQ(orbit.mode, ParticleConfig::Mode::Radius);
    // A negative duration marks an endless emitter.
    EXPECT_FLOAT_EQ(orbit.duration, -1);
    EXPECT_FLOAT_EQ(orbit.startRadius, 100);
    EXPECT_FLOAT_EQ(orbit.endRadius, 10);
    EXPECT_FLOAT_EQ(orbit.rotatePerSecond, 180);
    EXPECT_FALSE(orbit.isAdditive());
}

TEST_F(ParticleConfigTest, MalformedFilesGiveOneLine) {
    struct Case {
        const char* body;
        const char* expected;
    };
    // A missing lifespan counts as 0 and is refused like a written 0. In the <dict/> case the
    // lifespan is missing too, yet only the first problem is reported. The speed 1e300 fits a
    // double but not a float, hence "not a finite number". The emitterType 1e30 is first clamped
    // to the largest 32-bit int, 2147483647, and then refused as an unknown type.
    const Case cases[] = {
        {"<key>maxParticles</key><integer>0</integer>"
         "<key>particleLifespan</key><real>1</real>",
         "maxParticles 0"},
        {"<key>maxParticles</key><integer>5</integer>", "particleLifespan 0"},
        {"<key>maxParticles</key><integer>5</integer><key>particleLifespan</key><real>1</real>"
         "<key>speed</key><string>fast</string>",
         "speed: expected a number"},
        {"<key>maxParticles</key><integer>5</integer><key>particleLifespan</key><real>1</real>"
         "<key>emitterType</key><integer>2</integer>",
         "emitterType 2"},
        {"<key>maxParticles</key><dict/>", "maxParticles: expected a number"},
        {"<key>maxParticles</key><real>nan</real><key>particleLifespan</key><real>1</real>",
         "maxParticles nan"},
        {"<key>maxParticles</key><integer>5</integer><key>particleLifespan</key><real>1</real>"
         "<key>speed</key><real>1e300</real>",
         "speed: 1e+300 is not a finite number"},
        {"<key>maxParticles</key><integer>5</integer><key>particleLifespan</key><real>1</real>"
         "<key>emitterType</key><real>1e30</real>",
         "emitterType 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Plist plist;
        // Every body must parse as a property list, or the failure would come from the parser
        // instead of fromPlist(). The capture starts afterwards, so the counted line is
        // fromPlist()'s own.
        ASSERT_TRUE(Plist::parse(std::string("<plist><dict>") + c.body + "</dict></plist>",
                                 "bad.plist", plist));
        startLogCapture();
        ParticleConfig config;
        EXPECT_FALSE(ParticleConfig::fromPlist(plist, "bad.plist", config));
        std::string logged = stopLogCapture();
        EXPECT_EQ(countLines(logged), 1) << logged;
        EXPECT_NE(logged.find("bad.plist"), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.expected), std::string::npos) << logged;
    }
}

TEST_F(ParticleConfigTest, AHugeParticleCountIsCutToWhatASystemHolds) {
    // The first count fits a 32-bit int and the second is far beyond any integer type, so the
    // limit has to hold for both.
    for (const char* count : {"<integer>2000000000</integer>", "<real>1e300</real>"}) {
        SCOPED_TRACE(count);
        Plist plist;
        ASSERT_TRUE(Plist::parse(std::string("<plist><dict><key>maxParticles</key>") + count +
                                     "<key>particleLifespan</key><real>0.5</real></dict></plist>",
                                 "many.plist", plist));
        startLogCapture();
        ParticleConfig config;
        // Cutting the count is only a warning: the config stays usable.
        EXPECT_TRUE(ParticleConfig::fromPlist(plist, "many.plist", config));
        std::string logged = stopLogCapture();
        EXPECT_EQ(countLines(logged), 1) << logged;
        EXPECT_NE(logged.find("10000 are used"), std::string::npos) << logged;
        EXPECT_EQ(config.maxParticles, ParticleConfig::kMaxParticles);
        // The rate uses the cut count: 10000 / 0.5 s = 20000 a second, where the first count uncut
        // would give 4000000000.
        EXPECT_FLOAT_EQ(config.emissionRate(), 20000);
    }
}
