/*
 * Draws one picture over the node's content rectangle, either as a single stretched quad or as a
 * grid of up to nine quads. Setting a frame resets the content size to the picture's size, and a
 * later size change is what causes stretching. All cutting is worked out in draw from the frame,
 * insets and content size, so the setters can be called in any order except that a custom size
 * must follow the frame.
 */
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameGeometry.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

Scale9Sprite* Scale9Sprite::create() {
    return createWithSpriteFrame(nullptr);
}

Scale9Sprite* Scale9Sprite::create(const std::string& name) {
    // A cached frame wins over an image file of the same name; the file is tried when the cache
    // has none.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name);
    if (!frame) {
        frame = Widget::pictureFrame(name, Widget::TextureResType::LOCAL);
    }
    return createWithSpriteFrame(frame);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Scale9Sprite;
    if (!finishCreate(sprite, sprite->init())) {
        return nullptr;
    }
    sprite->setSpriteFrame(frame);
    return sprite;
}

Scale9Sprite::~Scale9Sprite() = default;

bool Scale9Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::kAnchorMiddle);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    _frame = frame;
    // Replaces any size set earlier, and with a null frame the size becomes zero.
    setContentSize(getOriginalSize());
}

Size Scale9Sprite::getOriginalSize() const {
    return _frame ? FrameGeometry(_frame.get()).getSize() : Size::kZero;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    FrameGeometry geometry(_frame.get());
    if (!geometry.isValid() || _contentSize.width <= 0 || _contentSize.height <= 0) {
        return;
    }
    Color4B color(_displayedColor, _displayedOpacity);
    Size source = geometry.getSize();
    Vertex quad[4];
    if (!_scale9Enabled) {
        if (geometry.makeQuad(Rect(Vec2::kZero, source), Rect(Vec2::kZero, _contentSize), transform,
                              color, quad)) {
            renderer->drawQuad(geometry.getTexture(), quad, _blend);
        }
        return;
    }
    Rect insets = _capInsets;
    // Either side being empty replaces the whole rect: a 90x60 picture gets a centre of 30x20 at
    // (30, 20).
    if (insets.size.width <= 0 || insets.size.height <= 0) {
        insets = Rect(source.width / 3, source.height / 3, source.width / 3, source.height / 3);
    }
    // Column and row edges of the picture (y up: the insets count from the top).
    float left = std::clamp(insets.getMinX(), 0.0f, source.width);
    // Limited to what the left cap leaves, so the two caps never overlap in the picture and the
    // clamp's bounds stay in order. Width 100 with insets from 20 to 70 gives left 20 and right
    // 30.
    float right = std::clamp(source.width - insets.getMaxX(), 0.0f, source.width - left);
    float top = std::clamp(insets.getMinY(), 0.0f, source.height);
    float bottom = std::clamp(source.height - insets.getMaxY(), 0.0f, source.height - top);
    const float sx[4] = {0, left, source.width - right, source.width};
    // Rows run from the bottom up, so the bottom cap comes first although the insets count from
    // the top.
    const float sy[4] = {0, bottom, source.height - top, source.height};
    // The caps keep their size unless the node is smaller than both together.
    float capScaleX = std::min(1.0f, _contentSize.width / std::max(left + right, 1e-6f));
    // The small floor avoids dividing by zero when there are no caps. Caps of 20 and 30 on a node
    // 25 high scale by 0.5 to 10 and 15.
    float capScaleY = std::min(1.0f, _contentSize.height / std::max(bottom + top, 1e-6f));
    // Inner cuts on whole units: renderers that round quad edges leave no seam between cells.
    const float dx[4] = {0, std::round(left * capScaleX),
                         std::round(_contentSize.width - right * capScaleX), _contentSize.width};
    // The outer edges stay unrounded so that the grid ends exactly at the content size.
    const float dy[4] = {0, std::round(bottom * capScaleY),
                         std::round(_contentSize.height - top * capScaleY), _contentSize.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect from(sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]);
            Rect to(dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]);
            // Cells without area are skipped: when the caps fill the node, both inner cuts meet
            // and the middle row or column vanishes.
            if (to.size.width > 0 && to.size.height > 0 &&
                geometry.makeQuad(from, to, transform, color, quad)) {
                renderer->drawQuad(geometry.getTexture(), quad, _blend);
            }
        }
    }
}

}  // namespace engine::ui
