#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/base/Threads.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Image;

// Loads pictures (PNG, JPEG) found on the search paths into textures and keeps them by
// full path, so each file is decoded once. Background loading decodes on one loader thread
// and makes the texture on the main thread, where the completion runs (from the Director's
// scheduler, once a frame while loads are pending). Where there are no threads (the web),
// the main thread decodes one picture a frame instead, so the frames between go on. A file
// that cannot be loaded is logged once by name.
class TextureCache {
public:
    using Completion = std::function<void(Texture2D*)>;
    using AsyncId = uint64_t;

    static TextureCache* getInstance();
    // Stops the loader thread (dropping loads in flight) and frees every texture.
    static void destroyInstance();

    // The cached texture, or a new one; nullptr when the file is missing or unreadable.
    Texture2D* addImage(const std::string& filename);
    // Keeps an existing texture under a key of the caller's choice.
    void addTexture(Texture2D* texture, const std::string& key);
    // Decodes `filename` on the loader thread; `completion` then runs on the main thread
    // with the texture (nullptr when it could not be loaded). A cached file completes on
    // the next frame too, never inside this call. Completions run in request order.
    AsyncId addImageAsync(const std::string& filename, Completion completion);
    // The same, but the completion is dropped when `receiver` has gone by then.
    AsyncId addImageAsync(const std::string& filename, Completion completion,
                          std::weak_ptr<const void> receiver);
    // That load is dropped: no completion, and nothing is cached for it.
    void cancelImageAsync(AsyncId id);
    // Drops the completions of every pending load of this file, or of every file.
    void unbindImageAsync(const std::string& filename);
    void unbindAllImageAsync();
    size_t getPendingAsyncCount() const;

    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }
    // The files decoded into textures since the cache was made (each once, however often
    // it was read), and their bytes of RGBA.
    size_t getDecodedCount() const { return _decoded.size(); }
    size_t getDecodedBytes() const;

    // Runs the completions of finished background loads, in request order; the scheduler
    // calls this every frame while loads are pending.
    void processAsyncCompletions();
    // Blocks until the loader thread has decoded everything asked so far (tests, shut-down);
    // false when `timeoutSeconds` ran out first. Completions still run in the next frame.
    bool waitForLoader(double timeoutSeconds);
    // Runs on a manual clock (tests, headless runs): every frame first waits for the loader,
    // so a background load asked in one frame completes in the next, however fast the
    // frames go, and a run plays the same way every time.
    static void setLoadsCompleteNextFrame(bool enabled) { s_loadsCompleteNextFrame = enabled; }
    static bool loadsCompleteNextFrame() { return s_loadsCompleteNextFrame; }
    // Whether a loader thread decodes (the default where the platform has threads) or the
    // main thread decodes one picture a frame. Set before the first background load.
    static void setLoaderThreadEnabled(bool enabled) { s_loaderThread = enabled; }
    static bool loaderThreadEnabled() { return s_loaderThread; }

private:
    static inline bool s_loadsCompleteNextFrame = false;
    static inline bool s_loaderThread = kPlatformHasThreads;

    struct Request {
        AsyncId id = 0;
        std::string name;      // as asked, for log lines and unbind
        std::string fullPath;  // "" when not found on the search paths
        Completion completion;
        std::weak_ptr<const void> receiver;
        bool watchReceiver = false;
        bool cached = false;  // already in the cache when asked: nothing to decode
        bool cancelled = false;
        std::shared_ptr<Image> image;  // decoded by the loader thread
        std::string error;             // why it could not be decoded
        bool decoded = false;
    };

    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    std::string keyFor(const std::string& filename) const;
    // The decoded pixels move into the texture.
    Texture2D* textureFromImage(Image& image, const std::string& key);
    void reportMissing(const std::string& filename, const std::string& why);
    AsyncId enqueue(const std::string& filename, Completion completion,
                    std::weak_ptr<const void> receiver, bool watchReceiver);
    void cancelWhere(const std::function<bool(const Request&)>& match);
    void startLoader();
    void loaderMain();
    // Decodes the picture of a request into it (any thread; touches nothing shared).
    static void decode(Request& request);
    // Without a loader thread: decodes the oldest waiting picture on the main thread; false
    // when none was waiting.
    bool decodeNextHere();
    void scheduleCompletions();

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;  // full path -> texture
    std::set<std::string> _reportedMissing;
    std::set<std::string> _undecodable;                // full paths that failed: not tried again
    std::unordered_map<std::string, size_t> _decoded;  // full path -> bytes of RGBA

    // Shared with the loader thread, under _mutex.
    mutable std::mutex _mutex;
    std::condition_variable _wake;                   // the loader waits for work
    std::condition_variable _drained;                // waitForLoader waits for the queue to empty
    std::deque<std::shared_ptr<Request>> _requests;  // all pending, in request order
    std::deque<std::shared_ptr<Request>> _decodeQueue;  // what the loader has still to do
    bool _decoding = false;  // the loader is busy with one outside the lock
    bool _stopping = false;
    std::thread _loader;
    AsyncId _nextId = 1;
};

}  // namespace engine
