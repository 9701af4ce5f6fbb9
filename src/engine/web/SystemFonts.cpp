// The web's system fonts: a page is given no font files of the machine it runs on, so the
// game's own fonts (packed with the page) are all there is; every search finds nothing.
#include "engine/render/SystemFonts.h"

namespace engine {

std::string SystemFonts::find(const std::u32string&, const std::string&) {
    return std::string();
}

}  // namespace engine
