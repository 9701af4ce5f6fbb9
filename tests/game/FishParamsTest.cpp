/*
 * Constructs the parameters of a fish from its kind number and reads them back through the
 * getters, for known kinds, for numbers outside the table and after a setter call.
 */
#include "fish/FishParams.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace {

// Owns one reference to a FishParams for the length of a test.
struct Params {
    explicit Params(int kind) : p(new FishParams(kind)) {}
    // The object is reference counted, so the reference gained by new is given back with release
    // instead of delete.
    ~Params() { p->release(); }
    FishParams* operator->() const { return p; }
    FishParams* p;
};

// One count serves for both the active and the dead frames, which are equal in these rows. The
// dead frame delay has no field because it is 0.02 throughout.
struct KindCase {
    int kind;
    int frames;
    float delay;
    int coins;
    float rate;
    float time;
    bool deadPic;
};

TEST(FishParamsTest, AKindSetsItsRow) {
    const KindCase cases[] = {
        {0, 6, 0.1f, 15, 400, 10, true},      // FISH_7
        {4, 10, 0.15f, 80, 100, 15, true},    // FISH_3
        {7, 9, 0.25f, 50, 150, 30, false},    // FISH_8
        {12, 12, 0.15f, 200, 50, 30, false},  // SHARK_BLUE
        {13, 5, 0.3f, 0, 150, 20, false},     // GOLD_FISH
    };
    for (const KindCase& c : cases) {
        Params params(c.kind);
        EXPECT_EQ(params->getActiveFrameCount(), c.frames) << c.kind;
        EXPECT_EQ(params->getDeadFrameCount(), c.frames) << c.kind;
        EXPECT_FLOAT_EQ(params->getActiveFrameDelay(), c.delay) << c.kind;
        EXPECT_FLOAT_EQ(params->getDeadFrameDelay(), 0.02f) << c.kind;
        EXPECT_EQ(params->getCoins(), c.coins) << c.kind;
        EXPECT_FLOAT_EQ(params->getCatchRate(), c.rate) << c.kind;
        EXPECT_FLOAT_EQ(params->getFrameSpeedTime(), c.time) << c.kind;
        EXPECT_EQ(params->hasDeadPic(), c.deadPic) << c.kind;
    }
}

TEST(FishParamsTest, AnUnknownKindKeepsTheDefaults) {
    // Covers a negative number, the first one past GOLD_FISH (13) and one far beyond.
    for (int kind : {-1, 14, 99}) {
        // The message is written by the constructor, so capturing has to begin before the object
        // is made.
        engine::startLogCapture();
        Params params(kind);
        std::string logged = engine::stopLogCapture();
        EXPECT_NE(logged.find("FishParams: no fish kind " + std::to_string(kind)),
                  std::string::npos)
            << logged;
        EXPECT_FLOAT_EQ(params->getActiveFrameDelay(), 0.1f);
        EXPECT_FLOAT_EQ(params->getDeadFrameDelay(), 0.02f);
        EXPECT_FALSE(params->hasDeadPic());
        EXPECT_EQ(params->getActiveFrameCount(), 0);
        EXPECT_EQ(params->getCoins(), 0);
        EXPECT_FLOAT_EQ(params->getCatchRate(), 0);
    }
}

TEST(FishParamsTest, FrameSpeedTimeIsWholeSeconds) {
    Params params(4);
    // Replaces the 15 s that kind 4 gets from its row.
    params->setFrameSpeedTime(18);
    EXPECT_FLOAT_EQ(params->getFrameSpeedTime(), 18.0f);
}

}  // namespace
