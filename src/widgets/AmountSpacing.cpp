#include "widgets/AmountSpacing.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "widgets/NumSprite.h"

namespace {

// Two amounts whose boxes share less than this part of the new one's height stay readable:
// the digit pictures have a margin above and below.
constexpr float kReadableOverlap = 0.25f;
constexpr float kSmallestScale = 0.01f;

// The box of a node of `size` with `anchor` at `position`, drawn at `scale`.
engine::Rect boxAt(const engine::Vec2& position, const engine::Vec2& anchor,
                   const engine::Size& size, float scale) {
    const float w = size.width * scale, h = size.height * scale;
    return engine::Rect(position.x - anchor.x * w, position.y - anchor.y * h, w, h);
}

bool covers(const engine::Rect& shown, const engine::Rect& box) {
    const float width =
        std::min(shown.getMaxX(), box.getMaxX()) - std::max(shown.getMinX(), box.getMinX());
    const float height =
        std::min(shown.getMaxY(), box.getMaxY()) - std::max(shown.getMinY(), box.getMinY());
    return width > 0 && height > kReadableOverlap * box.size.height;
}

}  // namespace

void AmountSpacing::place(const engine::Node* parent, NumSprite* amount,
                          const engine::Vec2& position, float largestScale) {
    amount->setTag(kAmountTag);
    engine::Vec2 at = position;
    if (parent) {
        // The amounts on one parent share their animation: one still growing (as this one
        // will from its scale now) is judged by the size it is growing to.
        const float growth = largestScale / std::max(amount->getScaleY(), kSmallestScale);
        auto footprint = [&](const engine::Node* n, const engine::Vec2& p, float scale) {
            return boxAt(p, n->getAnchorPoint(), n->getContentSize(), scale);
        };
        const float step = amount->getContentSize().height * largestScale;
        for (int i = 0; i < kMaxSteps; ++i) {
            const engine::Rect box = footprint(amount, at, largestScale);
            const auto& children = parent->getChildren();
            const bool blocked =
                std::any_of(children.begin(), children.end(), [&](const engine::Node* n) {
                    if (n == amount || n->getTag() != kAmountTag) {
                        return false;
                    }
                    const float scale = std::min(n->getScaleY() * growth, largestScale);
                    return covers(footprint(n, n->getPosition(), scale), box);
                });
            if (!blocked) {
                break;
            }
            at.y += step;
        }
    }
    amount->setPosition(at);
}
