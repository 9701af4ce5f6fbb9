#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The container node that the overlays' scene() hands out: callers add the container,
// and the overlay takes it away with itself when it is done, so nothing empty is left in
// the play scene.
namespace OverlayContainer {

// A new container holding `overlay` (nullptr when there is no overlay).
engine::Node* wrap(engine::Node* overlay);
// Removes `overlay` and, when it was the last child of a container made by wrap(), the
// container too. Safe from the overlay's own action call-backs.
void removeWithContainer(engine::Node* overlay);
// Adds the sprite frame `frame` to `parent` at (x, y); a missing frame is logged with the
// overlay's name `owner` and gives nullptr (the overlay shows without it).
engine::Sprite* addPicture(engine::Node* parent, const char* frame, float x, float y,
                           const char* owner);

}  // namespace OverlayContainer
