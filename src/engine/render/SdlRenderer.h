#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/BatchRenderer.h"
#include "engine/render/Texture2D.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Image;

// Draws through an SDL renderer (a window's, or a software one on a surface). Design units
// map to pixels inside the viewport the platform sets (the letterboxed view; the whole
// output until one is set): the design width fills the viewport's width, y is flipped so
// that design y points up, and nothing is drawn outside it (the bars stay the clear colour). Each batch is one SDL_RenderGeometry call. Textures
// are uploaded on first use and kept until the texture goes away or changes.
class SdlRenderer : public BatchRenderer, public TextureObserver {
public:
    // Draws through `renderer`, which the caller keeps (and destroys after this object).
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return _renderer; }
    // The output in pixels (on a HiDPI screen the drawable, larger than the window).
    int getOutputWidth() const;
    int getOutputHeight() const;

    // Where the design area goes, in output pixels (origin top-left); an empty rectangle
    // means the whole output.
    void setViewport(const Rect& pixels) { _viewport = pixels; }
    const Rect& getViewport() const { return _viewport; }

    // Reads the whole frame drawn so far (bars included); call it after the last quad and before the present
    // (endFrame does this itself for a requested screenshot).
    [[nodiscard]] bool readPixels(Image& out);
    // The next endFrame writes its frame to `path` as PNG before showing it.
    void requestScreenshot(const std::string& path);
    bool isScreenshotPending() const { return !_screenshotPath.empty(); }
    // Whether the last requested screenshot was written; empty while none has finished.
    // Reading it clears it.
    std::optional<bool> takeScreenshotResult();

    // Forgets every uploaded copy (after the device lost them); they upload again on use.
    void discardUploads();
    size_t getUploadCount() const { return _uploads.size(); }

    void textureDestroyed(const Texture2D* texture) override;

protected:
    void onBeginFrame(const Color4B& clearColor) override;
    void flushBatch(Texture2D* texture, BlendMode blend, const Vertex* vertices,
                    size_t quadCount) override;
    void onEndFrame() override;
    // Shows the frame: SDL_RenderPresent for a window; a surface only needs a flush.
    virtual void present();

private:
    struct Upload {
        SDL_Texture* handle = nullptr;
        unsigned int version = 0;
        int width = 0;
        int height = 0;
    };
    SDL_Texture* uploadedCopy(Texture2D* texture);
    bool readWholeFrame(Image& out);
    const int* indicesFor(size_t quadCount);

    SDL_Renderer* _renderer;
    uint32_t _textureFormat;  // the renderer's preferred pixel format
    std::unordered_map<const Texture2D*, Upload> _uploads;
    std::vector<Vertex> _pixelVertices;  // a batch mapped to pixels; same layout as SDL_Vertex
    std::vector<int> _indices;           // 0 1 2 2 1 3 for each quad
    std::vector<uint8_t> _convertBuffer;
    Rect _viewport;           // pixels; empty: the whole output
    float _scale = 1;         // pixels per design unit this frame
    float _outputHeight = 0;  // pixels of the viewport's height this frame
    std::string _screenshotPath;
    std::optional<bool> _screenshotResult;
};

}  // namespace engine
