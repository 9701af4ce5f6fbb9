/*
 * Draws a target node through a mesh of tiles whose vertices can be moved, which bends a sprite's
 * picture. The mesh is stored as one offset per vertex from its rest place, so setGridSize() has
 * to make the vertices before setVertex() has an effect, and draw() adds the offsets to the
 * target's current place. A target that is a sprite also points back to the grid, and
 * coveredPartOfTarget() works out which part of that sprite the mesh surely hides.
 */
#include "engine/scene/NodeGrid.h"

#include <algorithm>
#include <utility>

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

NodeGrid* NodeGrid::create() {
    auto* grid = new NodeGrid;
    return finishCreate(grid, grid->init());
}

NodeGrid::~NodeGrid() {
    // The sprite may outlive the grid, so its pointer back to it is cleared here.
    setTarget(nullptr);
}

bool NodeGrid::init() {
    return Node::init();
}

void NodeGrid::setTarget(Node* target) {
    // Done while _target still holds the old sprite, as the assignment below may drop its last
    // reference. The link is cleared only if it still points here; another grid may have taken the
    // sprite since.
    if (auto* old = dynamic_cast<Sprite*>(_target.get()); old && old->getCoveringGrid() == this) {
        old->setCoveringGrid(nullptr);
    }
    _target = target;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        sprite->setCoveringGrid(this);
    }
}

void NodeGrid::setGridSize(int columns, int rows) {
    // One bad count switches the grid off altogether: (4, 0) becomes (0, 0).
    if (columns <= 0 || rows <= 0) {
        columns = rows = 0;
    }
    // Asking for the present size again keeps the offsets; any real change resets them.
    if (columns == _columns && rows == _rows) {
        return;
    }
    _columns = columns;
    _rows = rows;
    // There is one more vertex than tiles in each direction: 4 columns and 3 rows need 5 * 4 = 20
    // offsets.
    _offsets.assign(hasGrid() ? static_cast<size_t>((columns + 1) * (rows + 1)) : 0, Vec2::kZero);
}

void NodeGrid::resetGrid() {
    _offsets.assign(_offsets.size(), Vec2::kZero);
}

// The area to be divided, in the target's own space. For a sprite with a texture it is the
// picture's rectangle at its offset, which may differ from the content size.
Rect NodeGrid::targetArea() const {
    if (!_target) {
        return Rect::kZero;
    }
    if (auto* sprite = dynamic_cast<const Sprite*>(_target.get()); sprite && sprite->getTexture()) {
        return Rect(sprite->getOffsetPosition(), sprite->getTextureRect().size);
    }
    return Rect(Vec2::kZero, _target->getContentSize());
}

// Needs a grid, as it divides by the counts. With an area starting at x 10, 100 wide and split
// into 4 columns, vertex x = 1 lies at 10 + 100 * 1 / 4 = 35.
Vec2 NodeGrid::targetPoint(const Rect& area, int x, int y) const {
    return Vec2(
        area.getMinX() + area.size.width * static_cast<float>(x) / static_cast<float>(_columns),
        area.getMinY() + area.size.height * static_cast<float>(y) / static_cast<float>(_rows));
}

Vec2 NodeGrid::getOriginalVertex(int x, int y) const {
    if (!hasGrid() || !isVertex(x, y) || !_target) {
        return Vec2::kZero;
    }
    // The result is in the grid node's space, with the target placed as if it were a child of the
    // grid.
    return _target->getNodeToParentTransform().apply(targetPoint(targetArea(), x, y));
}

Vec2 NodeGrid::getVertex(int x, int y) const {
    if (!hasGrid() || !isVertex(x, y)) {
        return Vec2::kZero;
    }
    return getOriginalVertex(x, y) + _offsets[indexOf(x, y)];
}

void NodeGrid::setVertex(int x, int y, const Vec2& position) {
    if (hasGrid() && isVertex(x, y)) {
        // Storing the difference rather than the place lets the bend follow the target when it
        // moves.
        _offsets[indexOf(x, y)] = position - getOriginalVertex(x, y);
    }
}

// Answers false whenever full cover cannot be shown, and writes the output rectangle only when it
// returns true.
bool NodeGrid::coveredPartOfTarget(Rect& covered) const {
    auto* sprite = dynamic_cast<const Sprite*>(_target.get());
    if (!sprite || !hasGrid() || !_running || !_visible || !sprite->getTexture() ||
        !sprite->getTexture()->isOpaque()) {
        return false;
    }
    // Drawn later in the same frame: a sibling after the target.
    Node* parent = sprite->getParent();
    // Pairs compare z-order first and arrival second: a grid at (0, 7) is drawn after a sprite at
    // (0, 5), one at (0, 3) before it.
    if (!parent || parent != _parent ||
        std::make_pair(_localZOrder, _orderOfArrival) <=
            std::make_pair(sprite->getLocalZOrder(), sprite->getOrderOfArrival())) {
        return false;
    }
    // Opaque tiles: the target's own alpha, times the grid's, is full.
    BlendMode blend = sprite->getBlendMode();
    if ((blend != BlendMode::Alpha && blend != BlendMode::Opaque) ||
        sprite->getDisplayedOpacity() != 255 || _displayedOpacity != 255) {
        return false;
    }
    // Every vertex in the target's space: the grid draws target point p at
    // grid(toGrid(p) + offset), the target draws it at parent(toParent(p)).
    AffineTransform toGrid = _target->getNodeToParentTransform();
    // Both nodes have the same parent, so its transform cancels out and the two local transforms
    // are enough.
    AffineTransform gridToTarget = toGrid.inverted().after(getNodeToParentTransform());
    Rect area = targetArea();
    const int stride = _columns + 1;
    std::vector<Vec2> local(_offsets.size());
    for (int y = 0; y <= _rows; ++y) {
        for (int x = 0; x <= _columns; ++x) {
            size_t i = indexOf(x, y);
            local[i] = gridToTarget.apply(toGrid.apply(targetPoint(area, x, y)) + _offsets[i]);
        }
    }
    // Tiles all turned the same way (none folded over) cover exactly what their outline
    // encloses.
    bool positive = false, negative = false;
    for (int y = 0; y < _rows; ++y) {
        for (int x = 0; x < _columns; ++x) {
            const Vec2& bl = local[y * stride + x];
            const Vec2& br = local[y * stride + x + 1];
            const Vec2& tl = local[(y + 1) * stride + x];
            const Vec2& tr = local[(y + 1) * stride + x + 1];
            // Tests the two triangles of the tile, split along the line from bottom-right to
            // top-left. A zero turn counts as negative, so a tile squashed flat also rules the
            // mesh out.
            for (float turn : {(br - bl).cross(tl - bl), (br - tl).cross(tr - tl)}) {
                positive = positive || turn > 0;
                negative = negative || turn <= 0;
            }
        }
    }
    if (negative || !positive) {
        return false;
    }
    // The outline keeps out of the rectangle between its innermost edge points.
    float left = local[0].x, right = local[_columns].x;
    float bottom = local[0].y, top = local[_rows * stride].y;
    for (int y = 0; y <= _rows; ++y) {
        // Takes the furthest inward point of each edge: left edge points at x 0, 3 and -2 give
        // left = 3.
        left = std::max(left, local[y * stride].x);
        right = std::min(right, local[y * stride + _columns].x);
    }
    for (int x = 0; x <= _columns; ++x) {
        bottom = std::max(bottom, local[x].y);
        top = std::min(top, local[_rows * stride + x].y);
    }
    // The middle vertex lies inside the outline; the rectangle is inside with it.
    const Vec2& middle = local[indexOf(_columns / 2, _rows / 2)];
    // The tests are strict, so a grid with a single column or row fails here: its middle index
    // rounds down to 0, which is on the edge. Written as a negation, it also turns away NaN
    // coordinates.
    if (!(left < middle.x && middle.x < right && bottom < middle.y && middle.y < top)) {
        return false;
    }
    covered = Rect(left, bottom, right - left, top - bottom);
    return true;
}

void NodeGrid::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!_target || !_target->isVisible()) {
        return;
    }
    auto* sprite = dynamic_cast<Sprite*>(_target.get());
    AffineTransform toGrid = _target->getNodeToParentTransform();
    Vertex corners[4];
    // The identity transform gives the corners in the target's own space, the one targetPoint()
    // works in.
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
    // Corners 0, 1 and 2 are bottom-left, bottom-right and top-left, so these are the texture
    // steps per unit along x and y.
    Vec2 uvPerX = (corners[1].uv - corners[0].uv) / area.size.width;
    Vec2 uvPerY = (corners[2].uv - corners[0].uv) / area.size.height;
    Color4B color = corners[0].color;
    // The grid's own opacity is multiplied in: an alpha of 200 under a grid at 128 becomes 25600 /
    // 255 = 100.
    color.a = static_cast<uint8_t>(color.a * _displayedOpacity / 255);
    auto vertexAt = [&](int x, int y) {
        Vec2 local = targetPoint(area, x, y);
        Vertex v;
        // The offset is added after the target's transform, so it is measured along the grid's
        // axes and not turned or scaled with the target.
        v.position = transform.apply(toGrid.apply(local) + _offsets[indexOf(x, y)]);
        v.color = color;
        // Texture coordinates come from the rest place, not the moved one; this is what makes the
        // picture stretch with the mesh.
        v.uv = corners[0].uv + uvPerX * (local.x - area.getMinX()) +
               uvPerY * (local.y - area.getMinY());
        return v;
    };
    for (int y = 0; y < _rows; ++y) {
        for (int x = 0; x < _columns; ++x) {
            // Neighbouring tiles compute a shared vertex from the same inputs, so their edges meet
            // without gaps.
            Vertex tile[4] = {vertexAt(x, y), vertexAt(x + 1, y), vertexAt(x, y + 1),
                              vertexAt(x + 1, y + 1)};
            renderer->drawQuad(sprite->getTexture(), tile, sprite->getBlendMode());
        }
    }
}

}  // namespace engine
