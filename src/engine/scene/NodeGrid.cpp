#include "engine/scene/NodeGrid.h"

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

NodeGrid* NodeGrid::create() {
    auto* grid = new NodeGrid;
    return finishCreate(grid, grid->init());
}

NodeGrid::~NodeGrid() = default;

bool NodeGrid::init() {
    return Node::init();
}

void NodeGrid::setTarget(Node* target) {
    _target = target;
}

void NodeGrid::setGridSize(int columns, int rows) {
    if (columns <= 0 || rows <= 0) {
        columns = rows = 0;
    }
    if (columns == _columns && rows == _rows) {
        return;
    }
    _columns = columns;
    _rows = rows;
    _offsets.assign(hasGrid() ? static_cast<size_t>((columns + 1) * (rows + 1)) : 0, Vec2::ZERO);
}

void NodeGrid::resetGrid() {
    _offsets.assign(_offsets.size(), Vec2::ZERO);
}

Rect NodeGrid::targetArea() const {
    if (!_target) {
        return Rect::ZERO;
    }
    if (auto* sprite = dynamic_cast<const Sprite*>(_target.get()); sprite && sprite->getTexture()) {
        return Rect(sprite->getOffsetPosition(), sprite->getTextureRect().size);
    }
    return Rect(Vec2::ZERO, _target->getContentSize());
}

Vec2 NodeGrid::targetPoint(const Rect& area, int x, int y) const {
    return Vec2(
        area.getMinX() + area.size.width * static_cast<float>(x) / static_cast<float>(_columns),
        area.getMinY() + area.size.height * static_cast<float>(y) / static_cast<float>(_rows));
}

Vec2 NodeGrid::getOriginalVertex(int x, int y) const {
    if (!hasGrid() || !isVertex(x, y) || !_target) {
        return Vec2::ZERO;
    }
    return _target->getNodeToParentTransform().apply(targetPoint(targetArea(), x, y));
}

Vec2 NodeGrid::getVertex(int x, int y) const {
    if (!hasGrid() || !isVertex(x, y)) {
        return Vec2::ZERO;
    }
    return getOriginalVertex(x, y) + _offsets[indexOf(x, y)];
}

void NodeGrid::setVertex(int x, int y, const Vec2& position) {
    if (hasGrid() && isVertex(x, y)) {
        _offsets[indexOf(x, y)] = position - getOriginalVertex(x, y);
    }
}

void NodeGrid::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!_target || !_target->isVisible()) {
        return;
    }
    auto* sprite = dynamic_cast<Sprite*>(_target.get());
    AffineTransform toGrid = _target->getNodeToParentTransform();
    Vertex corners[4];
    if (!hasGrid() || !sprite || !sprite->computeQuad(AffineTransform::identity(), corners)) {
        // Nothing to bend: the target as it is, placed in the grid node.
        VisitState state;
        state.transform = transform;
        state.opacity = _displayedOpacity;
        _target->visit(renderer, state);
        return;
    }
    // The sprite's own quad gives the picture's corners with their texture coordinates and
    // colour; inside it texture coordinates vary linearly.
    Rect area = targetArea();
    Vec2 uvPerX = (corners[1].uv - corners[0].uv) / area.size.width;
    Vec2 uvPerY = (corners[2].uv - corners[0].uv) / area.size.height;
    Color4B color = corners[0].color;
    color.a = static_cast<uint8_t>(color.a * _displayedOpacity / 255);
    auto vertexAt = [&](int x, int y) {
        Vec2 local = targetPoint(area, x, y);
        Vertex v;
        v.position = transform.apply(toGrid.apply(local) + _offsets[indexOf(x, y)]);
        v.color = color;
        v.uv = corners[0].uv + uvPerX * (local.x - area.getMinX()) +
               uvPerY * (local.y - area.getMinY());
        return v;
    };
    for (int y = 0; y < _rows; ++y) {
        for (int x = 0; x < _columns; ++x) {
            Vertex tile[4] = {vertexAt(x, y), vertexAt(x + 1, y), vertexAt(x, y + 1),
                              vertexAt(x + 1, y + 1)};
            renderer->drawQuad(sprite->getTexture(), tile, sprite->getBlendMode());
        }
    }
}

}  // namespace engine
