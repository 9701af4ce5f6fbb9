#pragma once
// The layout files of the game (ccsResources/*.csb).

#include <string>
#include <vector>

namespace ag {

const std::vector<std::string>& layoutNames();
// Writes all layout files under <root>/ccsResources/.
bool writeLayouts(const std::string& root);

}  // namespace ag
