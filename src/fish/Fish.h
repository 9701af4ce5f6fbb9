#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Sprite.h"
#include "fish/FishKindTable.h"
#include "fish/FishParams.h"

namespace engine {
class Action;
class Animation;
class FiniteTimeAction;
}  // namespace engine

class FatherBullet;
class IFishSea;

// A fish in the sea: a sprite of one kind that plays its swim frames, follows the path it
// was given and hands itself back to the play scene when the path ends or it is caught. A
// caught fish plays its death, throws its coins and its number, and removes itself. The
// coin-circle fish wears a golden ring behind it, the gift fish a phone-credit gift picture
// over its back. A fish near a thrown bait swims to it and waits there, and flees to an
// edge when the bait is gone.
//
// The class also holds what is shared by all fish: the kinds, and the spawn weights and
// locks that the sea is refilled from.
//
// The fish keeps its play scene (retained) while it is in the sea and lets it go when it
// leaves the scene graph, so a sea torn down with fish in it frees both.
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

    // The timed actions of a path, run one after another.
    using ActionList = engine::RefVector<engine::FiniteTimeAction>;

    // --- making fish: autoreleased, not yet in the scene. The caller adds the fish to the
    // play scene's fish batch, calls goFish() and appends it to the play scene's fishes. ---
    // With a path, the crossing time is first scaled by speedFactor (whole seconds).
    static Fish* createSpecificFish(IFishSea* layer, FishType kind, bool withPath,
                                    float speedFactor);
    // A FISH_3 or FISH_4 (an even or odd draw) in a golden ring, 1.2 times slower.
    static Fish* createCoinCircleFish(IFishSea* layer);
    // The gold fish with the phone-credit gift, 1.2 times slower.
    static Fish* createTelephoneFareFish(IFishSea* layer);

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
    // How many coin sprites a catch of `coins` throws (the coin widget's count).
    static int getCoinSpriteCount(int coins);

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
    IFishSea* getGameLayer() const { return _gameLayer; }
    // The colour the fish had when it was made; the hit flash returns to it.
    const engine::Color3B& getBaseColor() const { return _baseColor; }

    // Where the fish was at the previous step of an orienting path action; the actions
    // turn the fish along the line from there to where it is now. Starts at (0, 0);
    // formations use (-500, -500) for a fish that has not entered its figure yet.
    const engine::Vec2& getLastPosition() const { return _lastPosition; }
    void setLastPosition(const engine::Vec2& position) { _lastPosition = position; }

    // --- look: the ring or gift picture takes the value first, then the fish ---
    void setOpacity(uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;

    // --- the path ---
    // Asks the path factory for a path of the fish's kind.
    virtual void generateFishPath();
    // The path last given (or none); the fish keeps it.
    ActionList* getPathActions() const { return _pathActions.get(); }
    void setPathActions(ActionList* actions) { _pathActions = actions; }

    // --- swimming ---
    // Swims the path (or in place, without one) with the swim frames, then leaves.
    void goFish();
    // Swims the bait path and stays at its end.
    void goFishByBait();
    // Swims the flight path, then leaves.
    void goFishByNoBait();
    // Heads for the bait at `bait`, unless it follows one already.
    void resetPathByBait(const engine::Vec2& bait);
    // Flees to a random edge.
    void resetPathByNoBait();
    // Reacts to the bait in the water, if any: heads for it within 200 units, flees when the
    // bait it follows is gone.
    void dealBait();
    // The same with the bait's position given (none: no bait in the water).
    void dealBait(const engine::Vec2* bait);
    bool isFollowingBait() const { return _followingBait; }
    // The swim action now running (or last run), or none.
    engine::Action* getCurrentAction() const { return _currentAction.get(); }

    // --- catching: each returns the coins won (0 for an escape) ---
    // A net's hit: bombs and energy balls always catch, other bullets by the catch rate
    // times the bullet's bitrate; the coins are the bullet's payout times the kind's.
    int attackFish(FatherBullet* bullet);
    // A hit that always catches, paying multiplier x the kind's coins.
    int attackFish(int multiplier);
    // The catch roll: a draw of 0..999 at most the catch rate x multiplier (at least 1 for
    // the coin-circle and gift fish).
    bool willDead(float multiplier);
    // A bomb or an energy ball.
    bool directCatchFish(FatherBullet* bullet);
    // Leaves the sea's list at once, plays the death and removes itself.
    int killFish(int multiplier);
    int killFish(FatherBullet* bullet);

    // --- call-backs of the fish's own actions and timers ---
    // The path is over: out of the play scene's list and out of the scene.
    void fishStopCBK();
    // The death is over.
    void fishDeadCBK();
    // One step of the red hit flash.
    void updateShine(float dt);
    void playShareBiteVoice();

    // --- special attributes ---
    SpecialAttr getSpecialAttr() const { return _specialAttr; }
    // 1 shows the ring, 2 the gift picture; anything else is stored and logged.
    void setSpec(SpecialAttr attr);
    void showCoinCircle();
    void showTelephoneFare();
    // Keeps the gift picture over the fish's back while the picture is mirrored or not.
    void resetTelephoneFare(bool flipped);
    // Drops the ring or gift picture.
    void clearSpecSprite();
    engine::Sprite* getSpecialSprite() const { return _specialSprite.get(); }

    // Lets the play scene go: the fish has left the scene graph.
    void cleanup() override;

protected:
    explicit Fish(FishType kind);
    ~Fish() override;

    // An empty sprite with the kind's animations and its first swim frame.
    bool initFish();
    void generateFrameAnimation();
    // Unlocks the kind if it is locked, and removes the fish from the scene.
    void unLockAndRelease();
    // The catch ending shared by both hits: the gift's popup, the coins and the number.
    int afterKill(int coins);
    // Throws coins towards the counter (coin type 0 flies there).
    void generateCoin(int coins, int coinType);
    // Shows the amount rising from the fish in the coin-number style and tells the play
    // scene. The second value is the catch's own tag (0); it does not change the style.
    void generateNum(int coins, int tag);
    // The swim frames played `times` times.
    engine::FiniteTimeAction* swimFrames(unsigned int times) const;
    // The gold fish's bite in the middle of its swim.
    engine::FiniteTimeAction* biteThenSwim();
    void runSwim(engine::Action* action);
    void stopSwim();
    void toggleSpecialSprite();

    engine::Vec2 _lastPosition;
    engine::Color3B _baseColor;
    engine::RefPtr<ActionList> _pathActions;
    FishType _fishType;
    SpecialAttr _specialAttr = SPEC_NONE;
    engine::RefPtr<engine::Animation> _swimAnimation;
    engine::RefPtr<engine::Animation> _biteAnimation;  // only for a gift fish that bites
    engine::RefPtr<engine::Animation> _deathAnimation;
    engine::RefPtr<engine::Sprite> _specialSprite;  // the ring or the gift picture, a child
    IFishSea* _gameLayer = nullptr;                 // the sea, while the fish is in it
    engine::RefPtr<engine::Node> _seaNode;          // the sea's node, kept as long
    engine::RefPtr<FishParams> _params;             // the kind's parameters, owned
    engine::RefPtr<engine::Action> _currentAction;
    bool _followingBait = false;

private:
    static constexpr int kDrawnKindCount = SHARK_BLUE + 1;  // the draw looks at 0..12

    // Spawn weight of each kind: the weight column of the kind table.
    static constexpr std::array<int, kFishKindCount> _freshRateArray = [] {
        std::array<int, kFishKindCount> weights{};
        for (int kind = 0; kind < kFishKindCount; ++kind) {
            weights[kind] = kFishKindTable[kind].spawnWeight;
        }
        return weights;
    }();
    // Kinds left out of the draw for now; only SHARK_BLUE changes during play.
    static std::array<bool, kFishKindCount> _freshLockArray;
};
