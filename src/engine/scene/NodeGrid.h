#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that draws a target through a grid of tiles whose corners grid actions (Ripple3D)
// move, so that the target's picture bends: the water ripple on the sea background.
//
// The target is drawn as if it were a child of the grid node (its own position, scale and
// rotation inside the grid node's space), and only its picture goes through the grid; it is
// not taken from its parent, which still draws it as usual, so the grid's picture lies over
// the plain one. A target that is a sprite bends; any other node is drawn as it is. The
// grid node's opacity multiplies the target's. Vertices are in the grid node's space, from
// the bottom-left corner of the target's picture (0, 0) to its top-right (columns, rows).
//
// A target sprite drawn before its grid (an earlier sibling) asks the grid what it covers:
// while the grid's copy is opaque, the sprite draws only the edges of its picture that the
// bent copy leaves open, not the whole picture under it.
class NodeGrid : public Node {
public:
    static NodeGrid* create();
    bool init() override;

    // Retained; nullptr draws nothing.
    void setTarget(Node* target);
    Node* getTarget() const { return _target.get(); }

    // Tiles across and up (16 x 12 in the game); an empty size removes the grid. A new size
    // starts with the vertices in their places.
    void setGridSize(int columns, int rows);
    int getGridColumns() const { return _columns; }
    int getGridRows() const { return _rows; }
    bool hasGrid() const { return _columns > 0 && _rows > 0; }
    // Puts every vertex back in its place.
    void resetGrid();

    // Where vertex (x, y), 0 <= x <= columns and 0 <= y <= rows, lies undisplaced, and where
    // it is now. Both follow the target if it moves.
    Vec2 getOriginalVertex(int x, int y) const;
    Vec2 getVertex(int x, int y) const;
    void setVertex(int x, int y, const Vec2& position);

    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // The rectangle of the target's own space (inside its picture) that this grid will
    // paint over with opaque tiles later in the frame; false when it covers nothing for
    // sure (not drawn after the target, translucent, the tiles fold over).
    bool coveredPartOfTarget(Rect& covered) const;

protected:
    NodeGrid() = default;
    ~NodeGrid() override;

private:
    // The part of the target the grid covers, in the target's own space.
    Rect targetArea() const;
    // The grid corner (x, y) in the target's space.
    Vec2 targetPoint(const Rect& area, int x, int y) const;
    size_t indexOf(int x, int y) const { return static_cast<size_t>(y * (_columns + 1) + x); }
    bool isVertex(int x, int y) const { return x >= 0 && y >= 0 && x <= _columns && y <= _rows; }

    RefPtr<Node> _target;
    int _columns = 0;
    int _rows = 0;
    std::vector<Vec2> _offsets;  // each vertex's displacement, grid node space
};

}  // namespace engine
