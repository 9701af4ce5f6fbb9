/*
 * Draws a rectangle in a single colour and keeps that fill in the node's own colour, opacity and
 * content size. The create() overloads and init() all end in the three-argument initWithColor,
 * which stores the values through the node setters. draw() then reads the displayed colour and
 * opacity, so a tint or fade cascaded from a parent shows in the fill as well.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/core/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    auto* l = new LayerColor;
    return finishCreate(l, l->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor;
    return finishCreate(l, l->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor;
    return finishCreate(l, l->initWithColor(color, width, height));
}

bool LayerColor::init() {
    return initWithColor(Color4B::kTransparentBlack);
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, _contentSize.height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(_contentSize.width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& t) {
    // A fully transparent or empty layer submits no quad; a layer made by plain create() stays in
    // this case until it gets an opacity.
    if (_displayedOpacity == 0 || _contentSize.width <= 0 || _contentSize.height <= 0) {
        return;
    }
    Color4B color(_displayedColor, _displayedOpacity);
    float w = _contentSize.width, h = _contentSize.height;
    // Corners go bottom-left, bottom-right, top-left, top-right. The position's y grows upwards
    // while the texture's v grows downwards, so the bottom corners carry v = 1.
    Vertex quad[4] = {{t.apply(Vec2(0, 0)), color, Vec2(0, 1)},
                      {t.apply(Vec2(w, 0)), color, Vec2(1, 1)},
                      {t.apply(Vec2(0, h)), color, Vec2(0, 0)},
                      {t.apply(Vec2(w, h)), color, Vec2(1, 0)}};
    renderer->drawQuad(nullptr, quad, _blend);
}

}  // namespace engine
