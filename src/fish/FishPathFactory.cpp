#include "fish/FishPathFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "fish/FishBezierTo.h"
#include "fish/FishCurve.h"
#include "fish/GameRandom.h"
#include "fish/OPoint.h"

using engine::Vec2;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The angle between the fish of a group A or B, radians.
constexpr double kGroupAngleStep = kPi / 6;
// Where the fish of a group B start around the group's points, radians.
constexpr float kGroupBFirstAngle = 0.5235988f;
// Degrees to radians, as the bounce line has always turned them.
constexpr float kRadiansPerDegree = 0.017453292f;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// A new, empty path for the fish, which replaces the one it had.
Fish::ActionList* newPath(Fish* fish) {
    Fish::ActionList* path = Fish::ActionList::create();
    fish->setPathActions(path);
    return path;
}

void appendStretch(Fish::ActionList* path, const Vec2& from, const Vec2& c1, const Vec2& c2,
                   const Vec2& to, float seconds) {
    path->pushBack(generateBezierPath(from, c1, c2, to, seconds));
}

// A height in a band of the screen: (r mod (int(H) - margin)) + low.
float drawHeight(int margin, int low) {
    const int screenHigh = static_cast<int>(visibleSize().height);
    return static_cast<float>(GameRandom::below(screenHigh - margin) + low);
}

bool drawBit() {
    return (GameRandom::next() & 1) != 0;
}

// The fish of a group A or B start at their own angle on a ring of radius d to 2d around
// the group's start point and aim at the same angle around its end point, d being the first
// fish's diagonal.
struct GroupRing {
    Vec2 start;
    Vec2 end;
    int radius = 1;
};

GroupRing groupRing(Fish* first, float startHeight, float endHeight) {
    const engine::Size body = first->getContentSize();
    GroupRing ring;
    ring.start = Vec2(-3 * body.height, startHeight);
    ring.end = Vec2(visibleSize().width + 3 * body.height, endHeight);
    ring.radius = static_cast<int>(std::sqrt(body.width * body.width + body.height * body.height));
    return ring;
}

// The start and end of one fish of the group at `angle` (radians); three draws.
void placeOnRing(const GroupRing& ring, float angle, Vec2* start, Vec2* end) {
    const float startRadius = static_cast<float>(GameRandom::below(ring.radius) + ring.radius);
    const float endRadius = static_cast<float>(GameRandom::below(ring.radius) + ring.radius);
    GameRandom::next();  // a draw that has always been made here and never used
    const Vec2 direction(std::cos(angle), std::sin(angle));
    *start = ring.start + direction * startRadius;
    *end = ring.end + direction * endRadius;
}

float nextGroupAngle(float angle) {
    return static_cast<float>(angle + kGroupAngleStep);
}

// The bait and flight stretch: from where the fish is to the target, bent to the side the
// fish is turned away from when the target lies up and to the left.
void generateStretchTo(Fish* fish, const Vec2& target, float seconds) {
    const Vec2 position = fish->getPosition();
    const float facing = 90 - fish->getRotation();
    const float product = std::atan2(target.y - position.y, target.x - position.x) * 180.0f;
    const float heading = static_cast<float>(product / 3.1415926);
    Vec2 control = getMDCurvePointRate(position, target, 0.4f, true);
    if (heading >= 90 && heading <= 180) {
        const bool turnedAway = facing >= heading && facing <= heading + 180;
        control += turnedAway ? Vec2(-100, -100) : Vec2(100, 100);
    }
    appendStretch(newPath(fish), position, control, control, target, seconds);
}

}  // namespace

// --- single fish ---

int FishPathFactory::getFishPathType(Fish::FishType kind) {
    switch (kind) {
        case Fish::FISH_7:
        case Fish::SHARK_PURPLE:
        case Fish::FISH_5:
        case Fish::SHARK_BLUE:
        case Fish::GOLD_FISH: {
            static constexpr int byDraw[] = {PATH_C, PATH_A, PATH_E};
            return byDraw[GameRandom::below(3)];
        }
        case Fish::FISH_4:
        case Fish::FISH_8:
        case Fish::FISH_10:
        case Fish::RICHES_FISH:
            return drawBit() ? PATH_B : PATH_C;
        case Fish::FISH_6:
        case Fish::FISH_2:
        case Fish::FISH_9:
        case Fish::FISH_3:
        case Fish::FISH_1:
            return drawBit() ? PATH_A : PATH_B;
        default:
            return PATH_C;
    }
}

void FishPathFactory::createFishPath(Fish* fish) {
    if (!fish) {
        return;
    }
    switch (getFishPathType(fish->getFishType())) {
        case PATH_A:
            generateFishPathA(fish, Vec2::kZero, Vec2::kZero, true);
            break;
        case PATH_B:
            generateFishPathB(fish, -1, Vec2::kZero, Vec2::kZero);
            break;
        case PATH_E:
            generateFishPathE(fish);
            break;
        default:
            generateFishPathC(fish);
            break;
    }
}

void FishPathFactory::generateFishPathA(Fish* fish, Vec2 start, Vec2 end, bool side) {
    const engine::Size screen = visibleSize();
    const engine::Size body = fish->getContentSize();
    if (start == Vec2::kZero) {
        start = Vec2(-body.width, drawHeight(0, 0));
        end = Vec2(screen.width + body.width, drawHeight(0, 0));
    }
    const Vec2 wayPoints[] = {start, getMDCurvePointRate(start, end, 0.3f, false), end};
    const float seconds = fish->getFishFrameSpeedTime() * 0.5f;

    Fish::ActionList* path = newPath(fish);
    Vec2 control = getMDCurvePointRate(wayPoints[0], wayPoints[1], 0.4f, side);
    const float shiftX = static_cast<float>(GameRandom::below(100));
    const float shiftY = static_cast<float>(GameRandom::below(100));
    control += Vec2(shiftX, shiftY);
    appendStretch(path, wayPoints[0], control, control, wayPoints[1], seconds);
    // Each further arc mirrors the previous control point through the junction, so the fish
    // passes it without a kink.
    for (size_t j = 1; j + 1 < std::size(wayPoints); ++j) {
        control = getReflectPoint(control, wayPoints[j], 0.7f);
        appendStretch(path, wayPoints[j], control, control, wayPoints[j + 1], seconds);
    }
    fish->setPosition(start);
}

void FishPathFactory::generateFishPathB(Fish* fish, int variant, Vec2 start, Vec2 end) {
    generateMultiBezierFishPath(fish, start, end, variant);
}

void FishPathFactory::generateFishPathC(Fish* fish) {
    generateBezierFishPath(fish);
}

void FishPathFactory::generateMultiBezierFishPath(Fish* fish, Vec2 start, Vec2 end, int variant) {
    const engine::Size body = fish->getContentSize();
    if (start == Vec2::kZero) {
        start = Vec2(-body.width, drawHeight(100, 100));
        end = Vec2(visibleSize().width + body.width, drawHeight(100, 100));
    }
    if (variant == -1) {
        variant = static_cast<int>(GameRandom::below(4));
    }
    Fish::ActionList* path = newPath(fish);
    if (variant < 0 || variant > 3) {
        engine::log("FishPathFactory: no S-curve variant %d; the fish gets no path", variant);
        return;
    }
    const Vec2 middle = genRandMDPoint(start, end);
    // Variants 0 and 1 make a hump, then a dip; 2 and 3 a dip, then a hump.
    const bool humpFirst = variant < 2;
    const float y1 = humpFirst ? std::max(start.y, middle.y) : std::min(start.y, middle.y);
    const float y2 = humpFirst ? std::min(end.y, middle.y) : std::max(end.y, middle.y);
    const Vec2 c1(start.x + (middle.x - start.x) * 0.25f, y1);
    const Vec2 c2(start.x + (middle.x - start.x) * 0.75f, y1);
    const Vec2 c3(middle.x + (end.x - middle.x) * 0.25f, y2);
    const Vec2 c4(middle.x + (end.x - middle.x) * 0.75f, y2);
    const float seconds = fish->getFishFrameSpeedTime() * 0.5f;
    if (variant % 2 == 0) {
        appendStretch(path, start, c1, c2, middle, seconds);
        appendStretch(path, middle, c3, c4, end, seconds);
        fish->setPosition(start);
    } else {
        appendStretch(path, end, c4, c3, middle, seconds);
        appendStretch(path, middle, c2, c1, start, seconds);
        fish->setPosition(end);
    }
}

void FishPathFactory::generateBezierFishPath(Fish* fish) {
    const engine::Size screen = visibleSize();
    const engine::Size body = fish->getContentSize();
    const int variant = static_cast<int>(GameRandom::below(4));
    const Vec2 left(-body.width, drawHeight(100, 100));
    const Vec2 right(screen.width + body.width, drawHeight(100, 100));
    // The control points sit at these x whatever the start: d and 3d, not added to it.
    const float quarter = (right.x - left.x) * 0.25f;
    // Variants 0 and 1 bulge up to the top edge, 2 and 3 sag to the lower end.
    const float y = variant < 2 ? screen.height : std::min(left.y, right.y);
    const Vec2 c1(quarter, y);
    const Vec2 c2(3 * quarter, y);
    const float seconds = fish->getFishFrameSpeedTime();
    Fish::ActionList* path = newPath(fish);
    if (variant % 2 == 0) {
        appendStretch(path, left, c1, c2, right, seconds);
        fish->setPosition(left);
    } else {
        appendStretch(path, right, c2, c1, left, seconds);
        fish->setPosition(right);
    }
}

void FishPathFactory::generateFishPathE(Fish* fish) {
    const engine::Size screen = visibleSize();
    const engine::Size body = fish->getContentSize();
    const bool toTheRight = drawBit();
    const float y = drawHeight(400, 300);
    const Vec2 left(-body.width, y);
    const Vec2 right(screen.width + body.width, y);
    const Vec2 start = toTheRight ? left : right;
    const Vec2 end = toTheRight ? right : left;
    // Both control points at the middle: a straight line, slower in the middle.
    const Vec2 middle = (start + end) / 2;
    appendStretch(newPath(fish), start, middle, middle, end, fish->getFishFrameSpeedTime());
    fish->setPosition(start);
}

// --- groups ---

void FishPathFactory::generateFishesPath(engine::RefVector<Fish>* fishes) {
    if (!fishes || fishes->empty()) {
        return;
    }
    switch (getFishPathType(fishes->at(0)->getFishType())) {
        case PATH_A:
            generateFishesPathA(fishes);
            break;
        case PATH_B:
            generateFishesPathB(fishes);
            break;
        case PATH_E:
            generateFishesPathE(fishes);
            break;
        default:
            generateFishesPathC(fishes);
            break;
    }
}

void FishPathFactory::generateFishesPathA(engine::RefVector<Fish>* fishes) {
    if (!fishes || fishes->empty()) {
        return;
    }
    const float startHeight = drawHeight(0, 0);
    const float endHeight = drawHeight(0, 0);
    const GroupRing ring = groupRing(fishes->at(0), startHeight, endHeight);
    // A whole number of radians, 0 to 6.
    float angle = static_cast<float>(GameRandom::below(6283) / 1000);
    const bool side = drawBit();
    for (Fish* fish : *fishes) {
        Vec2 start;
        Vec2 end;
        placeOnRing(ring, angle, &start, &end);
        generateFishPathA(fish, start, end, side);
        angle = nextGroupAngle(angle);
    }
}

void FishPathFactory::generateFishesPathB(engine::RefVector<Fish>* fishes) {
    if (!fishes || fishes->empty()) {
        return;
    }
    // One S-curve for the whole group, drawn before anything else.
    const int variant = static_cast<int>(GameRandom::below(4));
    const float startHeight = drawHeight(100, 100);
    const float endHeight = drawHeight(100, 100);
    const GroupRing ring = groupRing(fishes->at(0), startHeight, endHeight);
    float angle = kGroupBFirstAngle;
    for (Fish* fish : *fishes) {
        Vec2 start;
        Vec2 end;
        placeOnRing(ring, angle, &start, &end);
        generateFishPathB(fish, variant, start, end);
        angle = nextGroupAngle(angle);
    }
}

void FishPathFactory::generateFishesPathC(engine::RefVector<Fish>* fishes) {
    if (!fishes) {
        return;
    }
    for (Fish* fish : *fishes) {
        generateFishPathC(fish);
    }
}

void FishPathFactory::generateFishesPathE(engine::RefVector<Fish>* fishes) {
    if (!fishes) {
        return;
    }
    for (Fish* fish : *fishes) {
        generateFishPathE(fish);
    }
}

// --- bait ---

void FishPathFactory::generateFishPathByBait(Fish* fish, const Vec2& target) {
    generateStretchTo(fish, target, fish->getFishFrameSpeedTime() / 3);
}

void FishPathFactory::generateFishPathByNoBait(Fish* fish) {
    generateStretchTo(fish, getRandEdgePoint(fish), fish->getFishFrameSpeedTime() * 0.5f);
}

Vec2 FishPathFactory::getRandEdgePoint(Fish* fish) {
    const engine::Size screen = visibleSize();
    const engine::Size body = fish->getContentSize();
    const long edge = GameRandom::below(5);
    if (edge == 2) {
        const float x = static_cast<float>(GameRandom::below(static_cast<int>(screen.width)));
        return Vec2(x, static_cast<float>(static_cast<int>(screen.height + body.height)));
    }
    const float x = edge == 0 || edge == 3
                        ? static_cast<float>(static_cast<int>(-body.width))
                        : static_cast<float>(static_cast<int>(screen.width + body.width));
    return Vec2(x, drawHeight(0, 0));
}

// --- the screen-bounce line ---

Vec2 FishPathFactory::generateNextPoint(Vec2& position, int& angle, int& remaining, int& outAngle) {
    const engine::Size screen = visibleSize();
    const float W = screen.width;
    const float H = screen.height;
    const Vec2 p = position;
    int a = angle % 360;
    // A negative angle means the same direction as its positive turn.
    if (a < 0) {
        a += 360;
    }
    angle = a;
    const float length = static_cast<float>(remaining);
    auto whole = [](float v) { return static_cast<float>(static_cast<int>(v)); };

    switch (a) {
        case 0:
            outAngle = 180;
            return length >= W - p.x ? Vec2(W, p.y) : Vec2(p.x + length, p.y);
        case 180:
            outAngle = 0;
            return length >= p.x ? Vec2(0, p.y) : Vec2(p.x - length, p.y);
        case 90:
            outAngle = 270;
            return length >= H - p.y ? Vec2(p.x, H) : Vec2(p.x, p.y + length);
        case 270:
            outAngle = 90;
            return length >= p.y ? Vec2(p.x, 0) : Vec2(p.x, p.y - length);
        default:
            break;
    }

    // beta: the angle to the nearest horizontal direction; sx, sy: the quadrant's signs.
    int beta;
    float sx;
    float sy;
    Vec2 wall;
    if (a < 90) {
        beta = a;
        sx = 1;
        sy = 1;
    } else if (a < 180) {
        beta = 180 - a;
        sx = -1;
        sy = 1;
    } else if (a < 270) {
        beta = a - 180;
        sx = -1;
        sy = -1;
    } else {
        beta = 360 - a;
        sx = 1;
        sy = -1;
    }
    const float t = std::tan(beta * kRadiansPerDegree);
    if (a < 90) {
        const float y = whole(t * (W - p.x) + p.y);
        if (y <= H) {
            wall = Vec2(W, y);
            outAngle = 180 - a;
        } else {
            wall = Vec2(whole((H - p.y) / t + p.x), H);
            outAngle = 360 - a;
        }
    } else if (a < 180) {
        const float y = whole(t * p.x + p.y);
        if (y <= H) {
            wall = Vec2(0, y);
            outAngle = 180 - a;
        } else {
            wall = Vec2(whole(p.x - (H - p.y) / t), H);
            outAngle = 360 - a;
        }
    } else if (a < 270) {
        const float y = whole(p.y - t * p.x);
        if (y >= 0) {
            wall = Vec2(0, y);
            outAngle = 540 - a;
        } else {
            wall = Vec2(whole(p.x - p.y / t), 0);
            outAngle = 360 - a;
        }
    } else {
        const float y = whole(p.y - (W - p.x) * t);
        if (y > 0) {
            wall = Vec2(W, y);
            outAngle = 540 - a;
        } else {
            wall = Vec2(whole(p.y / t + p.x), 0);
            outAngle = 360 - a;
        }
    }
    if (p.distance(wall) > length) {
        const float radians = beta * kRadiansPerDegree;
        return Vec2(p.x + sx * length * std::cos(radians), p.y + sy * length * std::sin(radians));
    }
    return wall;
}

engine::RefVector<OPoint>* FishPathFactory::generateMoveLineAllScreen(const Vec2& start, int angle,
                                                                      int length) {
    // Every stretch but the turn at a corner covers ground; this only stops a line that
    // somehow stands still.
    constexpr int kMaxStretches = 1000;
    auto* corners = engine::RefVector<OPoint>::create();
    Vec2 position = start;
    int remaining = length;
    int total = 0;
    int outAngle = 0;
    for (int stretch = 0; total < length; ++stretch) {
        if (stretch == kMaxStretches) {
            engine::log(
                "FishPathFactory: the bounce line from (%.0f, %.0f) at %d degrees "
                "stopped after %d stretches",
                start.x, start.y, angle, kMaxStretches);
            break;
        }
        const Vec2 next = generateNextPoint(position, angle, remaining, outAngle);
        corners->pushBack(OPoint::create(next));
        const int covered = static_cast<int>(position.distance(next));
        total += covered;
        if (total >= length - 10) {
            break;
        }
        remaining -= covered;
        position = next;
        angle = outAngle;
    }
    return corners;
}
