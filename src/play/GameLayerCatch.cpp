// The bullet check of the frame loop: flying bullets open their nets on fish, open nets and
// the super cannon's beam settle the fish they cover.
#include <cmath>
#include <vector>

#include "engine/base/RefPtr.h"
#include "fish/Fish.h"
#include "play/GameLayer.h"
#include "weapons/Bullet.h"
#include "weapons/Cannon.h"

namespace {

// A flying bullet opens on the middle half of a fish, a net settles nine tenths of it.
constexpr float kFlyingBoxFactor = 0.5f;
constexpr float kNetBoxFactor = 0.9f;
// The beam pays double and tests two points a fifth of the fish's width either side.
constexpr float kBeamFactor = 2.0f;
constexpr int kBeamSideDivisor = 5;
constexpr float kBeamTolerance = 10;

// The entries of a list, each kept alive while the walk runs even if the list lets it go.
template <typename T>
std::vector<engine::RefPtr<T>> keepAll(const engine::RefVector<T>& list) {
    std::vector<engine::RefPtr<T>> kept;
    kept.reserve(list.size());
    for (T* item : list) {
        kept.emplace_back(item);
    }
    return kept;
}

}  // namespace

engine::Rect shrinkRect(const engine::Rect& rect, float fx, float fy) {
    const float w = rect.size.width;
    const float h = rect.size.height;
    return engine::Rect(rect.origin.x + w * (1 - fx) / 2, rect.origin.y + h * (1 - fy) / 2, w * fx,
                        h * fy);
}

bool GameLayer::isNearLine(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b,
                           float tolerance) {
    const float around = std::trunc(p.distance(a) + p.distance(b));
    return around <= std::trunc(a.distance(b)) + tolerance;
}

void GameLayer::checkBullet() {
    if (!_bullets || !_fishes) {
        return;
    }
    if (_cannon && _cannon->isSuperPowerFire()) {
        settleBeam();
        return;
    }
    // Opening a net or a burst may add bullets (the burst's fragments) or remove some; the
    // walk goes over the list as it was, skipping entries that have left it meanwhile.
    for (const engine::RefPtr<Bullet>& bullet : keepAll(*_bullets)) {
        if (!_bullets->contains(bullet.get())) {
            continue;
        }
        switch (bullet->getState()) {
            case Bullet::STATE_FLYING:
                openOnFish(bullet.get());
                break;
            case Bullet::STATE_NET_OPEN:
                settleNet(bullet.get());
                bullet->setState(Bullet::STATE_SETTLED);
                break;
            default:
                break;
        }
    }
}

void GameLayer::openOnFish(Bullet* bullet) {
    const engine::Rect bulletBox = bullet->getBoundingBox();
    // Every fish it touches opens it once more: a second net animation beside the first, or
    // a second burst replacing the first one's fragments.
    for (const engine::RefPtr<Fish>& fish : keepAll(*_fishes)) {
        engine::Rect fishBox =
            shrinkRect(fish->getBoundingBox(), kFlyingBoxFactor, kFlyingBoxFactor);
        if (!fishBox.intersectsRect(bulletBox)) {
            continue;
        }
        if (bullet->isSpecialBullet()) {
            bullet->showSpecialAnim();
        } else {
            bullet->showNet();
        }
    }
}

void GameLayer::settleNet(Bullet* bullet) {
    engine::Sprite* net = bullet->getSpriteNet();
    if (!net) {
        return;
    }
    const engine::Rect netBox = net->getBoundingBox();
    for (const engine::RefPtr<Fish>& fish : keepAll(*_fishes)) {
        engine::Rect fishBox = shrinkRect(fish->getBoundingBox(), kNetBoxFactor, kNetBoxFactor);
        if (!fishBox.intersectsRect(netBox)) {
            continue;
        }
        catchFish(fish.get(), bullet);
        // Each fish is credited at once; the gauge and experience grow by its base value.
        const int total = bullet->getCatchTotal();
        updateScoreUI(total, false);
        if (total > 0) {
            ++_tally.fishCaught;
            _tally.coinsWon += total;
            updateMinePower(fish->getFishCoins());
            updateUIExp(fish->getFishCoins());
        }
        bullet->setCatchTotal(0);
    }
}

void GameLayer::settleBeam() {
    for (const engine::RefPtr<Fish>& fish : keepAll(*_fishes)) {
        if (!isSuperPowerShoot(fish.get())) {
            continue;
        }
        const int coins = catchFish(fish.get(), kBeamFactor);
        if (coins > 0) {
            // The beam does not charge the power gauge.
            ++_tally.fishCaught;
            _tally.coinsWon += coins;
            updateScoreUI(coins, false);
            updateUIExp(fish->getFishCoins());
        }
    }
}

int GameLayer::catchFish(Fish* fish, Bullet* bullet) {
    const int coins = fish->attackFish(bullet);
    bullet->addCatchTotal(coins);
    if (coins > 0) {
        countCatchForTask(fish);
    }
    return coins;
}

int GameLayer::catchFish(Fish* fish, float factor) {
    const int coins = fish->attackFish(static_cast<int>(factor));
    if (coins >= 0) {
        countCatchForTask(fish);
    }
    return coins;
}

bool GameLayer::isSuperPowerShoot(Fish* fish) const {
    if (!_cannon) {
        return false;
    }
    const float side = std::trunc(fish->getContentSize().width / kBeamSideDivisor);
    const engine::Vec2 p1 = fish->getPosition() + engine::Vec2(side, 0);
    const engine::Vec2 p2 = fish->getPosition() - engine::Vec2(side, 0);
    const engine::Vec2 source = _cannon->getSuperPowerSrcPos();
    const engine::Vec2 target = _cannon->getSuperPowerDstPos();
    return isNearLine(p1, source, target, kBeamTolerance) ||
           isNearLine(p2, source, target, kBeamTolerance);
}
