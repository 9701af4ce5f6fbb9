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

} // namespace ag
