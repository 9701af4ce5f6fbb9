/*
 * Draws a picture cut to a percent of the bar's width. The setters store only the frame, percent
 * and direction; draw works out the filled rectangle from them and the content size, then maps it
 * back into picture coordinates, so a change needs no cached geometry updated.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameGeometry.h"
#include "engine/scene/SpriteFrame.h"

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    auto* bar = new LoadingBar;
    return finishCreate(bar, bar->init());
}

LoadingBar* LoadingBar::create(const std::string& name, float percent, TextureResType type) {
    LoadingBar* bar = create();
    if (bar) {
        bar->loadTexture(name, type);
        bar->setPercent(percent);
    }
    return bar;
}

LoadingBar::~LoadingBar() = default;

bool LoadingBar::init() {
    return Widget::init();
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    loadTexture(pictureFrame(name, type));
}

void LoadingBar::loadTexture(SpriteFrame* frame) {
    // Stored before the size update because getNaturalSize reads the frame.
    _frame = frame;
    updateSizeFromContent();
}

Size LoadingBar::getNaturalSize() const {
    return _frame ? FrameGeometry(_frame.get()).getSize() : Size::kZero;
}

void LoadingBar::setPercent(float percent) {
    _percent = std::clamp(percent, 0.0f, 100.0f);
}

Rect LoadingBar::getFilledRect() const {
    float filled = _contentSize.width * _percent / 100;
    // RIGHT fills towards the left: width 200 at 25 percent gives filled 50 and x 150.
    float x = _direction == Direction::LEFT ? 0 : _contentSize.width - filled;
    return Rect(x, 0, filled, _contentSize.height);
}

void LoadingBar::draw(Renderer* renderer, const AffineTransform& transform) {
    FrameGeometry geometry(_frame.get());
    Rect filled = getFilledRect();
    // A filled area above zero also means a content size above zero, which the divisions below
    // rely on.
    if (!geometry.isValid() || filled.size.width <= 0 || filled.size.height <= 0) {
        return;
    }
    // The same share of the picture as of the bar: the picture is cut, not squeezed.
    Size picture = geometry.getSize();
    // Picture units per bar unit: a picture 100 wide on a bar 200 wide gives 0.5, so the bar's
    // 150..200 shows the picture's 75..100.
    float sx = picture.width / _contentSize.width;
    float sy = picture.height / _contentSize.height;
    Rect source(filled.origin.x * sx, filled.origin.y * sy, filled.size.width * sx,
                filled.size.height * sy);
    Vertex quad[4];
    if (geometry.makeQuad(source, filled, transform, Color4B(rendererColor(), _displayedOpacity),
                          quad)) {
        renderer->drawQuad(geometry.getTexture(), quad, BlendMode::Alpha);
    }
}

}  // namespace engine::ui
