#include "fish/FishMatrixEllipse.h"

#include "engine/actions/ActionInterval.h"
#include "fish/EllipseBy.h"

namespace {

struct EllipseGroup {
    Fish::FishType kind;
    float tilt;  // radians
};

// The groups and how far each ellipse is turned: 0, 120 and 240 degrees.
constexpr EllipseGroup GROUPS[] = {
    {Fish::FISH_10, 0},
    {Fish::FISH_9, 2.0943952f},
    {Fish::FISH_1, 4.1887903f},
};

constexpr int FISH_PER_GROUP = 10;
constexpr engine::Vec2 CENTRE{480, 270};
// Semi-axes before tilting: across and up.
constexpr float SEMI_AXIS_A = 120;
constexpr float SEMI_AXIS_B = 300;
constexpr float REVOLUTION_SECONDS = 20;
constexpr unsigned int REVOLUTIONS = 40;
// Seconds between one fish of a group and the next.
constexpr float ENTRY_GAP = 2;
constexpr float RELEASE_SECONDS = 10;

}  // namespace

FishMatrixEllipse* FishMatrixEllipse::create(IFishSea* layer) {
    return createMatrix<FishMatrixEllipse>(layer);
}

bool FishMatrixEllipse::initMatrix(IFishSea* layer) {
    if (!FishMatrix::initMatrix(layer)) {
        return false;
    }
    for (const EllipseGroup& group : GROUPS) {
        const _ccEllipseConfig ellipse{CENTRE, SEMI_AXIS_A, SEMI_AXIS_B, group.tilt};
        for (int i = 0; i < FISH_PER_GROUP; ++i) {
            makeFigureFish(group.kind, ENTRY_GAP * i,
                           engine::Repeat::create(EllipseBy::create(REVOLUTION_SECONDS, ellipse),
                                                  REVOLUTIONS));
        }
    }
    return true;
}

void FishMatrixEllipse::stop(float /*dt*/) {
    releaseSeaFish(RELEASE_SECONDS, false);
    removeFromParent();
}
