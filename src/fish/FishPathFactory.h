#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "fish/Fish.h"

class OPoint;

// Turns fish into paths across the screen. A path is placed just outside one edge and made
// of one or two FishBezierTo stretches that carry the fish just outside the opposite edge,
// taking the fish's frame speed time to cross. The factory has no state: every operation is
// class-wide and draws from GameRandom.
//
// The families: A swings on two arcs through a point above the middle, B is an S-curve
// through a point a third, a half or two thirds of the way, C is one arc bulging to the top
// edge or sagging to the lower end, E a straight crossing that slows in the middle. Each
// operation that builds a path replaces the fish's path list and places the fish at the
// start; the fish's goFish() runs it.
class FishPathFactory {
public:
    // The family numbers getFishPathType returns.
    enum PathType {
        PATH_A = 0,
        PATH_B = 1,
        PATH_C = 2,
        PATH_E = 4,
    };

    // --- single fish ---
    // Draws one of the families the kind may swim.
    static int getFishPathType(Fish::FishType kind);
    // Draws the family of the fish's kind and builds its path.
    static void createFishPath(Fish* fish);
    // Start and end (0, 0) draw a left-to-right crossing; side picks the side of the first
    // arc's control point.
    static void generateFishPathA(Fish* fish, engine::Vec2 start, engine::Vec2 end, bool side);
    // variant -1 draws one of 0..3; start and end (0, 0) draw a crossing.
    static void generateFishPathB(Fish* fish, int variant, engine::Vec2 start, engine::Vec2 end);
    static void generateFishPathC(Fish* fish);
    static void generateFishPathE(Fish* fish);
    static void generateMultiBezierFishPath(Fish* fish, engine::Vec2 start, engine::Vec2 end,
                                            int variant);
    static void generateBezierFishPath(Fish* fish);

    // --- groups: related paths, so that a school crosses side by side ---
    // The family is drawn once, from the first fish's kind. Nothing for a missing or empty
    // list.
    static void generateFishesPath(engine::RefVector<Fish>* fishes);
    static void generateFishesPathA(engine::RefVector<Fish>* fishes);
    static void generateFishesPathB(engine::RefVector<Fish>* fishes);
    static void generateFishesPathC(engine::RefVector<Fish>* fishes);
    static void generateFishesPathE(engine::RefVector<Fish>* fishes);

    // --- bait: one stretch from where the fish is; the fish is not moved ---
    // To the bait in a third of the crossing time.
    static void generateFishPathByBait(Fish* fish, const engine::Vec2& target);
    // Away to a random edge in half the crossing time.
    static void generateFishPathByNoBait(Fish* fish);
    // Just outside the left or right edge (two in five each) or the top (one in five).
    static engine::Vec2 getRandEdgePoint(Fish* fish);

    // --- the screen-bounce line ---
    // The corners, after the start, of a straight line from start that reflects off the
    // screen edges until `length` units of travel run out. angle: degrees,
    // counter-clockwise from +x.
    static engine::RefVector<OPoint>* generateMoveLineAllScreen(const engine::Vec2& start,
                                                                int angle, int length);
    // One stretch of the line: the wall point the ray from position at angle meets (or the
    // point where remaining runs out first). angle is brought into 0..359; outAngle is the
    // direction after the reflection.
    static engine::Vec2 generateNextPoint(engine::Vec2& position, int& angle, int& remaining,
                                          int& outAngle);
};
