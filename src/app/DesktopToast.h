#pragma once

#include <string>

// The desktop's short system message: a line of text on a dark band near the bottom of the
// screen that fades after a moment. A newer message replaces the one showing.
namespace DesktopToast {

void show(const std::string& text);

}  // namespace DesktopToast
