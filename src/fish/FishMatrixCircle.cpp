#include "fish/FishMatrixCircle.h"

#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "fish/Circle.h"

namespace {

struct Ring {
    Fish::FishType kind;
    float radius;
};

// The rings, inside out.
constexpr Ring kRings[] = {
    {Fish::FISH_4, 120},
    {Fish::FISH_1, 180},
    {Fish::FISH_9, 220},
    {Fish::FISH_2, 260},
};

constexpr engine::Vec2 kCentre{480, 270};
// Seconds per revolution, and revolutions: more than the formation lasts.
constexpr float kRevolutionSeconds = 30;
constexpr unsigned int kRevolutions = 40;
// Seconds the released fish take to fly 700 units on.
constexpr float kReleaseSeconds = 10;

}  // namespace

FishMatrixCircle* FishMatrixCircle::create(IFishSea* layer) {
    return createMatrix<FishMatrixCircle>(layer);
}

bool FishMatrixCircle::initMatrix(IFishSea* layer) {
    if (!FishMatrix::initMatrix(layer)) {
        return false;
    }
    for (const Ring& ring : kRings) {
        // A fish of the kind made only to measure it: the ring holds as many as fit nose to
        // tail along its circumference.
        Fish* probe = Fish::createSpecificFish(layer, ring.kind, false, 1.0f);
        const float high = probe ? probe->getContentSize().height : 0;
        if (high <= 0) {
            engine::log("FishMatrixCircle: kind %d has no picture; its ring stays empty",
                        static_cast<int>(ring.kind));
            continue;
        }
        const int count = static_cast<int>(2 * M_PI * ring.radius / high);
        const float gap = kRevolutionSeconds / count;
        for (int i = 0; i < count; ++i) {
            makeFigureFish(
                ring.kind, i * gap,
                engine::Repeat::create(Circle::create(kRevolutionSeconds, kCentre, ring.radius, 0),
                                       kRevolutions));
        }
    }
    return true;
}

void FishMatrixCircle::stop(float /*dt*/) {
    releaseSeaFish(kReleaseSeconds, false);
    removeFromParent();
}
