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
// that design y points up, and nothing is drawn outside it (the bars stay the clear colour).
// Each batch is one SDL_RenderGeometry call. It saves fill unless told otherwise
// (Renderer::setSavingFill).
//
// Textures are uploaded when a picture read from a file is ready, or on first use, and kept
// until the texture goes away or changes. Once uploaded, a texture read from a file lets go
// of its pixels in memory; they are read from the file again if the upload is lost. A
// picture read from a file and uploaded ahead (a loading scene's atlas) that has still not
// been drawn after a minute of frames is let go as well: it is read again when first drawn.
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

    // Reads the whole frame drawn so far (bars included); call it after the last quad and before
    // the present (endFrame does this itself for a requested screenshot).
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
    // Frames after which an uploaded, never drawn picture read from a file is let go (3600:
    // a minute at 60 frames a second); 0 keeps them all.
    void setUnusedUploadFrames(unsigned long frames) { _unusedUploadFrames = frames; }

    void textureDestroyed(const Texture2D* texture) override;
    void textureReady(Texture2D* texture) override;
    // Bytes of the buffer that converts pixels for an upload (0 when the renderer takes
    // them as they are).
    size_t getConvertBufferBytes() const { return _convertBuffer.capacity(); }

protected:
    void onBeginFrame(const Color4B& clearColor) override;
    void flushBatch(const Batch& batch) override;
    void onEndFrame() override;
    // Shows the frame: SDL_RenderPresent for a window; a surface only needs a flush.
    virtual void present();

private:
    struct Upload {
        SDL_Texture* handle = nullptr;
        unsigned int version = 0;
        int width = 0;
        int height = 0;
        TextureFilter filter = TextureFilter::Linear;  // the handle's scale mode
        bool drawn = false;                            // since it was uploaded
        unsigned long uploadedAt = 0;                  // frame
    };
    // Lets go of the uploads of pictures read from files that were never drawn for
    // _unusedUploadFrames frames.
    void releaseUnusedUploads();
    SDL_Texture* uploadedCopy(Texture2D* texture);
    // Copies the pixels into the handle (converting them in bands when the renderer's format
    // is not RGBA); false when the pixels are gone for good.
    bool copyPixels(Texture2D* texture, SDL_Texture* handle);
    void useFilter(Upload& upload, TextureFilter filter);
    bool readWholeFrame(Image& out);
    const int* indicesFor(size_t quadCount);

    SDL_Renderer* _renderer;
    uint32_t _textureFormat;  // the renderer's preferred pixel format
    std::unordered_map<const Texture2D*, Upload> _uploads;
    std::vector<int> _indices;            // 0 1 2 2 1 3 for each quad
    std::vector<uint8_t> _convertBuffer;  // a band of rows, when uploads need converting
    unsigned long _unusedUploadFrames = 3600;
    Rect _viewport;  // pixels; empty: the whole output
    std::string _screenshotPath;
    std::optional<bool> _screenshotResult;
};

}  // namespace engine
