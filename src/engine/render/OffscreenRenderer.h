#pragma once

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

// Draws into a surface in memory with SDL's software renderer: screenshots and pixel
// checks with no display at all.
class OffscreenRenderer : public SdlRenderer {
public:
    // nullptr (and a log line) when the surface or the renderer cannot be made.
    static OffscreenRenderer* create(int widthPixels, int heightPixels);
    ~OffscreenRenderer() override;

    int getWidth() const;
    int getHeight() const;
    // The colour at pixel (x, y) of the last frame, origin top-left.
    Color4B pixelAt(int x, int y) const;
    // The last frame as a picture.
    [[nodiscard]] bool capture(Image& out);
    [[nodiscard]] bool savePng(const std::string& path);

protected:
    void present() override;

private:
    OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer);
    SDL_Surface* _surface;
};

}  // namespace engine
