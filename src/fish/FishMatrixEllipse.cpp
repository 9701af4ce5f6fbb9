#include "fish/FishMatrixEllipse.h"

#include "engine/actions/ActionInterval.h"
#include "fish/EllipseBy.h"

namespace {

struct EllipseGroup {
    Fish::FishType kind;
    float tilt;  // radians
};

// The groups and how far each ellipse is turned: 0, 120 and 240 degrees.
constexpr EllipseGroup kGroups[] = {
    {Fish::FISH_10, 0},
    {Fish::FISH_9, 2.0943952f},
    {Fish::FISH_1, 4.1887903f},
};

constexpr int kFishPerGroup = 10;
constexpr engine::Vec2 kCentre{480, 270};
// Semi-axes before tilting: across and up.
constexpr float kSemiAxisA = 120;
constexpr float kSemiAxisB = 300;
constexpr float kRevolutionSeconds = 20;
constexpr unsigned int kRevolutions = 40;
// Seconds between one fish of a group and the next.
constexpr float kEntryGap = 2;
constexpr float kReleaseSeconds = 10;

}  // namespace

FishMatrixEllipse* FishMatrixEllipse::create(IFishSea* layer) {
    return createMatrix<FishMatrixEllipse>(layer);
}

bool FishMatrixEllipse::initMatrix(IFishSea* layer) {
    if (!FishMatrix::initMatrix(layer)) {
        return false;
    }
    for (const EllipseGroup& group : kGroups) {
        const _ccEllipseConfig ellipse{kCentre, kSemiAxisA, kSemiAxisB, group.tilt};
        for (int i = 0; i < kFishPerGroup; ++i) {
            makeFigureFish(group.kind, kEntryGap * i,
                           engine::Repeat::create(EllipseBy::create(kRevolutionSeconds, ellipse),
                                                  kRevolutions));
        }
    }
    return true;
}

void FishMatrixEllipse::stop(float /*dt*/) {
    releaseSeaFish(kReleaseSeconds, false);
    removeFromParent();
}
