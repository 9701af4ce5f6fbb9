/*
 * Shows a single picture stretched over the whole widget. Loading by name finds the frame and
 * hands it to the frame version, which then updates the widget's size from the content. The
 * nine-slice settings are kept by the picture itself, so init must have made it before they are
 * read or set.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/Create.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine::ui {

ImageView* ImageView::create() {
    auto* image = new ImageView;
    return finishCreate(image, image->init());
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* image = create();
    if (image) {
        image->loadTexture(name, type);
    }
    return image;
}

ImageView::~ImageView() = default;

bool ImageView::init() {
    if (!Widget::init()) {
        return false;
    }
    _picture = Scale9Sprite::create();
    if (!_picture) {
        return false;
    }
    addRenderer(_picture);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    loadTexture(pictureFrame(name, type));
}

void ImageView::loadTexture(SpriteFrame* frame) {
    _picture->setSpriteFrame(frame);
    // Runs after the frame is set, because the natural size is read from the picture.
    updateSizeFromContent();
}

void ImageView::setScale9Enabled(bool enabled) {
    _picture->setScale9Enabled(enabled);
}

bool ImageView::isScale9Enabled() const {
    return _picture->isScale9Enabled();
}

void ImageView::setCapInsets(const Rect& insets) {
    _picture->setCapInsets(insets);
}

const Rect& ImageView::getCapInsets() const {
    return _picture->getCapInsets();
}

Size ImageView::getNaturalSize() const {
    return _picture->getOriginalSize();
}

void ImageView::onSizeChanged() {
    // The picture takes the widget's size, whatever its original one: a 50 by 50 picture in a 200
    // by 80 widget is drawn 200 by 80, centred at (100, 40).
    _picture->setContentSize(_contentSize);
    _picture->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
}

}  // namespace engine::ui
