#pragma once
// The particle files (Particle/*.plist, format of docs/data-formats.md).

#include <string>

namespace ag {

bool writeParticles(const std::string& root);

}  // namespace ag
