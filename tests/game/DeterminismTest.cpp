// A whole seeded run, checked against a fixed hash: ten minutes of game time on the headless
// clock, with a scripted shooter firing five shots a second at the fish, the play scene's
// dump taken at every minute. Any change in what the game does (a fish's path, a catch, a
// payout, a timer) changes the hash, so behaviour changes are seen and made on purpose.
//
// When the test fails after a change that was meant to change the game, read the dumps it
// wrote (the path is in the failure), make sure the new behaviour is the intended one, and
// set kExpectedHash to the hash the failure names. When the change was not meant to change
// the game, the failure found a fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "PlaySceneFixture.h"
#include "ShootAtTheSea.h"
#include "fish/GameRandom.h"
#include "harness/GameDump.h"
#include "play/SpecialFishCycle.h"

namespace {

constexpr std::uint64_t kExpectedHash = 0x9e50ba0cf9d0001f;

constexpr long kSeed = 20240307;
constexpr int kShots = 3000;  // ten minutes, one shot every kShotInterval
constexpr double kShotInterval = 0.2;
constexpr int kShotsBetweenDumps = 300;  // one game minute
// The shooter's purse: topped up when it runs low, so that the whole run is played.
constexpr int kCoinFloor = 1000;
constexpr int kCoinRefill = 100000;

// FNV-1a, 64 bits: the same on every platform and build.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 0x100000001b3ull;
    }
    return hash;
}

std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

class DeterminismTest : public PlaySceneFixture {
protected:
    DeterminismTest() : PlaySceneFixture(kSeed) {}

    void SetUp() override {
        PlaySceneFixture::SetUp();
        // What earlier scenes of this process may have left.
        SpecialFishCycle::getInstance()->reset();
        GameRandom::clearQueue();
    }

    // The run's dumps, one a game minute.
    std::string playTheRun() {
        GameLayer* sea = startPlayScene();
        EXPECT_NE(sea, nullptr);
        if (!sea) {
            return {};
        }
        std::string dumps;
        for (int shot = 1; shot <= kShots; ++shot) {
            if (GameData::getInstance()->getGameScore() < kCoinFloor) {
                GameData::getInstance()->setGameScore(kCoinRefill);
            }
            shootAtTheSea(sea, shot);
            app.advance(kShotInterval);
            if (shot % kShotsBetweenDumps == 0) {
                dumps += GameDump::toJson(sea) + "\n";
            }
        }
        return dumps;
    }
};

TEST_F(DeterminismTest, TenSeededMinutesOfPlayGiveTheFixedDump) {
    const std::string dumps = playTheRun();
    ASSERT_FALSE(dumps.empty());
    const std::uint64_t hash = fnv1a(dumps);
    const std::string file = testing::TempDir() + "tidecatch-determinism-dumps.json";
    std::ofstream(file) << dumps;
    EXPECT_EQ(hex(hash), hex(kExpectedHash))
        << "the seeded run played differently; its dumps are in " << file
        << ". If the game was meant to change, set kExpectedHash to " << hex(hash)
        << " (see the top of this file).";
}

}  // namespace
