#pragma once
// Contact sheets of atlases and pictures of the layouts with their art (written to a
// folder outside the repository, for looking at; never committed).

#include "Atlas.h"

#include <string>

namespace ag {

void contactSheet(const Atlas& atlas, const std::string& path, double scale = 1.0);
// Renders ccsResources/<name> from the assets root with the frames of the index.
// The layout is drawn over a play-scene background when overPlay is true.
void layoutPreview(const std::string& root, const std::string& layout, const FrameIndex& index,
                   const std::string& path, bool overPlay);

// The frames of one kind of fish (0..13), bigger, each over the sea colour.
void fishKindSheet(int kind, const std::string& path);

// A mock play screen: the play layout with fish, shots, a net, coins and the numbers the
// game adds, to judge how the art works together.
void playScenePreview(const std::string& root, const FrameIndex& index, const std::string& path);

// A scaled PNG copy of a JPEG picture (the file view shows PNGs).
void jpegPreview(const std::string& jpeg, const std::string& png, double scale);

}  // namespace ag
