#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "fish/FishKindTable.h"
#include "fish/FishParams.h"

// A fish in the sea: a sprite of one kind that follows the path it was given. The class
// also holds what is shared by all fish: the kinds, and the spawn weights and locks that
// the sea is refilled from.
class Fish : public engine::Sprite {
public:
    // The kinds, in the order of the kind table. ANY_KIND asks the group factory to draw one.
    enum FishType {
        FISH_7 = 0,
        FISH_6 = 1,
        FISH_2 = 2,
        FISH_9 = 3,
        FISH_3 = 4,
        FISH_1 = 5,
        FISH_4 = 6,
        FISH_8 = 7,
        SHARK_PURPLE = 8,
        FISH_10 = 9,
        RICHES_FISH = 10,
        FISH_5 = 11,
        SHARK_BLUE = 12,
        GOLD_FISH = 13,
        ANY_KIND = 14,
    };

    enum SpecialAttr {
        SPEC_COIN_CIRCLE = 1,
        SPEC_TELEPHONE_FARE = 2,
        SPEC_NONE = 3,
    };

    // --- kinds and the spawn draw, shared by all fish ---
    // The name of the kind's frames in the fish atlas; empty (and logged) for no kind.
    static std::string getFishFilePrefix(FishType kind);
    // Draws a kind for the sea by spawn weight among the unlocked kinds FISH_7..SHARK_BLUE;
    // the gift fish is never drawn.
    static FishType getRefreshFishType();
    // Draws how many fish of the kind come together.
    static int getRefreshFishNum(FishType kind);
    // A locked kind is left out of the draw; kinds past GOLD_FISH are ignored.
    static void lockFish(FishType kind, bool locked);
    static bool isFishLocked(FishType kind);
    // Puts the locks back as a run starts: only the gift fish locked (tests).
    static void resetFishLocks();

    // --- this fish ---
    FishType getFishType() const { return _fishType; }
    FishParams* getFishParams() const { return _params.get(); }
    int getFishCoins() const { return _params->getCoins(); }
    // Seconds to cross the screen.
    float getFishFrameSpeedTime() const { return _params->getFrameSpeedTime(); }
    // Scales the kind's crossing time, cut to whole seconds (15 s x 1.2 is 18 s).
    void setFishFrameSpeedTime(float factor);
    // Kinds whose picture is mirrored rather than turned upside down when they swim right.
    bool isFlipType() const;

    // Where the fish was at the previous step of an orienting path action; the actions
    // turn the fish along the line from there to where it is now. Starts at (0, 0);
    // formations use (-500, -500) for a fish that has not entered its figure yet.
    const engine::Vec2& getLastPosition() const { return _lastPosition; }
    void setLastPosition(const engine::Vec2& position) { _lastPosition = position; }

    SpecialAttr getSpecialAttr() const { return _specialAttr; }
    // Keeps the gift picture over the fish's back while the picture is mirrored or not.
    void resetTelephoneFare(bool flipped);

protected:
    explicit Fish(FishType kind);
    ~Fish() override;

    engine::Vec2 _lastPosition;
    FishType _fishType;
    SpecialAttr _specialAttr = SPEC_NONE;
    engine::RefPtr<engine::Sprite> _specialSprite;  // the ring or the gift picture, a child
    engine::RefPtr<FishParams> _params;             // the kind's parameters, owned

private:
    static constexpr int DRAWN_KIND_COUNT = SHARK_BLUE + 1;  // the draw looks at 0..12

    // Spawn weight of each kind: the weight column of the kind table.
    static constexpr std::array<int, FISH_KIND_COUNT> _freshRateArray = [] {
        std::array<int, FISH_KIND_COUNT> weights{};
        for (int kind = 0; kind < FISH_KIND_COUNT; ++kind) {
            weights[kind] = FISH_KIND_TABLE[kind].spawnWeight;
        }
        return weights;
    }();
    // Kinds left out of the draw for now; only SHARK_BLUE changes during play.
    static std::array<bool, FISH_KIND_COUNT> _freshLockArray;
};
