/*
 * Turns picture files into shared textures, at once or in the background. A background request
 * sits in two queues: one feeds the decoding, the other keeps the order in which completions run.
 * The loader thread fills in the request's image under the mutex, and a scheduled pump then makes
 * the texture, caches it and calls back. The texture and failure maps have no lock, because the
 * loader never touches them; they belong to the main thread. Both routes share these maps, so a
 * file loaded by one is found by the other.
 */
#include "engine/io/TextureCache.h"

#include <SDL.h>

#include <chrono>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

TextureCache* g_cache = nullptr;
const char* const kPumpKey = "TextureCache.async";

}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!g_cache) {
        g_cache = new TextureCache;
    }
    return g_cache;
}

void TextureCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

// The flag is set under the mutex so that the loader cannot miss it between testing its condition
// and going to sleep. The lock must be released before the join, as a loader in the middle of a
// decode needs it once more to finish. Requests still pending are destroyed without their
// completions being run.
TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        _decodeQueue.clear();
    }
    _wake.notify_all();
    if (_loader.joinable()) {
        _loader.join();
    }
    // The scheduled pump holds a bare pointer to this cache, so it must not outlive it.
    if (Director* director = Director::existingInstance()) {
        director->getScheduler()->unschedule(kPumpKey, this);
    }
}

std::string TextureCache::keyFor(const std::string& filename) const {
    return FileUtils::getInstance()->fullPathForFilename(filename);
}

void TextureCache::reportMissing(const std::string& filename, const std::string& why) {
    // The insert succeeds only the first time for a name, which limits the log to one line. The
    // name is as the caller wrote it, so two spellings of one file give two lines.
    if (_reportedMissing.insert(filename).second) {
        log("TextureCache: cannot load %s (%s); it will not show", filename.c_str(), why.c_str());
    }
}

// The image is moved from, so callers must not use it afterwards. When no texture can be made,
// nothing is recorded and nullptr goes back.
Texture2D* TextureCache::textureFromImage(Image& image, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImage(std::move(image));
    if (texture) {
        // Four bytes a pixel: 256 x 128 gives 131072. The cast comes first so that the product is
        // computed as size_t. Decoding the same path again overwrites its entry rather than adding
        // to it, and removing a texture leaves the entry in place.
        _decoded[key] =
            static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
        texture->setSourceFile(key);
        _textures[key] = texture;
        Texture2D::announceReady(texture);
    }
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (filename.empty()) {
        reportMissing(filename, "no file name given");
        return nullptr;
    }
    std::string key = keyFor(filename);
    if (key.empty()) {
        reportMissing(filename, "not found on the search paths");
        return nullptr;
    }
    // The resolved path is the key, so different names that resolve to the same path share one
    // texture.
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        return it->second.get();
    }
    if (_undecodable.count(key)) {
        return nullptr;  // said once already
    }
    Image image;
    std::string error;
    if (!image.loadFile(key, &error)) {
        // Remembered by full path, so later requests, background ones included, do not read the
        // file again. Removing textures does not clear this.
        _undecodable.insert(key);
        reportMissing(filename, error);
        return nullptr;
    }
    return textureFromImage(image, key);
}

size_t TextureCache::getDecodedBytes() const {
    size_t bytes = 0;
    for (const auto& [path, size] : _decoded) {
        bytes += size;
    }
    return bytes;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (texture && !key.empty()) {
        _textures[key] = texture;
    }
}

// The key is tried as given first, because addTexture accepts keys that are not paths; only then
// is it resolved as a file name.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        return it->second.get();
    }
    std::string full = keyFor(key);
    it = full.empty() ? _textures.end() : _textures.find(full);
    return it != _textures.end() ? it->second.get() : nullptr;
}

// Walks the whole map, since addTexture can put one texture under several keys and all of them
// have to go.
void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end();) {
        it = it->second.get() == texture ? _textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (_textures.erase(key) == 0) {
        std::string full = keyFor(key);
        if (!full.empty()) {
            _textures.erase(full);
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference. Pointers handed out by the cache are plain
        // ones, so a caller that has not retained its texture does not count as a user here.
        it = it->second->getReferenceCount() == 1 ? _textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    _textures.clear();
}

// --- background loading ---

TextureCache::AsyncId TextureCache::addImageAsync(const std::string& filename,
                                                  Completion completion) {
    // An empty weak_ptr always reads as expired; the false flag is what keeps this completion from
    // being dropped.
    return enqueue(filename, std::move(completion), std::weak_ptr<const void>(), false);
}

TextureCache::AsyncId TextureCache::addImageAsync(const std::string& filename,
                                                  Completion completion,
                                                  std::weak_ptr<const void> receiver) {
    return enqueue(filename, std::move(completion), std::move(receiver), true);
}

// Both queues share one Request object, so what the decoder writes is seen by the pump. Even a
// request with nothing to decode goes through the pending queue, which keeps completions in order.
// Ids start at 1, so 0 is never handed out at first use.
TextureCache::AsyncId TextureCache::enqueue(const std::string& filename, Completion completion,
                                            std::weak_ptr<const void> receiver,
                                            bool watchReceiver) {
    auto request = std::make_shared<Request>();
    request->name = filename;
    request->fullPath = filename.empty() ? std::string() : keyFor(filename);
    request->completion = std::move(completion);
    request->watchReceiver = watchReceiver;
    request->receiver = std::move(receiver);
    // Nothing to decode for a file that is cached, missing or known to be broken.
    request->cached = request->fullPath.empty() || _textures.count(request->fullPath) > 0 ||
                      _undecodable.count(request->fullPath) > 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        request->id = _nextId++;
        _requests.push_back(request);
        if (!request->cached) {
            _decodeQueue.push_back(request);
        }
    }
    if (!request->cached && s_loaderThread) {
        startLoader();
        _wake.notify_one();
    }
    scheduleCompletions();
    return request->id;
}

void TextureCache::startLoader() {
    // The thread starts with the first file that needs decoding and stays joinable until the
    // destructor joins it, so there is never a second one.
    if (!_loader.joinable()) {
        _loader = std::thread([this] { loaderMain(); });
    }
}

void TextureCache::loaderMain() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_decodeQueue.empty(); });
        if (_stopping) {
            lock.unlock();
            SDL_TLSCleanup();  // SDL keeps per-thread error text for threads it did not start
            return;
        }
        std::shared_ptr<Request> request = _decodeQueue.front();
        _decodeQueue.pop_front();
        // Set under the same lock as the pop: with the last picture in work the queue is already
        // empty, and waitForLoader would otherwise report that all is done.
        _decoding = true;
        lock.unlock();
        // Decoding goes into a private Request because the lock is not held; the shared one is
        // changed only after locking again. Its fullPath can be read unlocked, as it is not
        // changed after queueing.
        Request decoded;
        decoded.fullPath = request->fullPath;
        decode(decoded);
        lock.lock();
        request->image = std::move(decoded.image);
        request->error = std::move(decoded.error);
        request->decoded = true;
        _decoding = false;
        _drained.notify_all();
    }
}

void TextureCache::decode(Request& request) {
    auto image = std::make_shared<Image>();
    if (image->loadFile(request.fullPath, &request.error)) {
        request.image = std::move(image);
    }
}

bool TextureCache::decodeNextHere() {
    std::shared_ptr<Request> request;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_decodeQueue.empty()) {
            return false;
        }
        request = _decodeQueue.front();
        _decodeQueue.pop_front();
    }
    decode(*request);
    request->decoded = true;
    return true;
}

// Without a loader thread this decodes the whole queue on the spot and ignores the timeout. With
// one, the condition is tested before any waiting, so an idle loader returns true at once.
bool TextureCache::waitForLoader(double timeoutSeconds) {
    if (!s_loaderThread) {
        while (decodeNextHere()) {
        }
        return true;
    }
    std::unique_lock<std::mutex> lock(_mutex);
    auto limit = std::chrono::duration<double>(timeoutSeconds);
    return _drained.wait_for(lock, limit, [this] { return _decodeQueue.empty() && !_decoding; });
}

void TextureCache::scheduleCompletions() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // One pump serves all requests: three loads asked in one frame schedule it once.
    if (!scheduler->isScheduled(kPumpKey, this)) {
        scheduler->schedule([this](float) { processAsyncCompletions(); }, this, 0, false, kPumpKey);
    }
}

void TextureCache::processAsyncCompletions() {
    constexpr double kLongestDecodeSeconds = 10;
    // This wait must come before the completions are handled, so that everything queued before
    // this frame is decoded by then. On a timeout the unfinished loads simply stay pending.
    if (s_loadsCompleteNextFrame && !waitForLoader(kLongestDecodeSeconds)) {
        log("TextureCache: the loader is still busy after %.0f s; going on without it",
            kLongestDecodeSeconds);
    }
    if (!s_loaderThread) {
        decodeNextHere();  // one picture a frame
    }
    while (true) {
        std::shared_ptr<Request> request;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_requests.empty()) {
                break;
            }
            const auto& front = _requests.front();
            // If A is still decoding and B, asked later, is ready, B waits until A is done. A
            // cancelled request does not hold up the queue.
            if (!front->cached && !front->decoded && !front->cancelled) {
                break;  // keep the order: later loads wait for this one
            }
            request = front;
            _requests.pop_front();
        }
        // From here on the lock is free and the request is out of the queue, so a completion may
        // start or cancel other loads without deadlocking.
        if (request->cancelled) {
            continue;  // dropped whole: no completion, nothing cached
        }
        Texture2D* texture = nullptr;
        if (request->fullPath.empty()) {
            reportMissing(request->name, request->name.empty() ? "no file name given"
                                                               : "not found on the search paths");
        } else if (auto it = _textures.find(request->fullPath); it != _textures.end()) {
            texture = it->second.get();  // cached, or loaded meanwhile by another request
        } else if (_undecodable.count(request->fullPath)) {
            reportMissing(request->name, "not a picture");
        } else if (request->image) {
            texture = textureFromImage(*request->image, request->fullPath);
        } else {
            _undecodable.insert(request->fullPath);
            reportMissing(request->name, request->error);
        }
        // Tested after the texture is made, so the picture stays cached even though nobody is
        // told; a cancelled request stops before that.
        if (request->watchReceiver && request->receiver.expired()) {
            continue;  // the receiver has gone: complete into nothing
        }
        if (request->completion) {
            request->completion(texture);
        }
    }
    // Looked at afresh, because a completion may have asked for more loads; they found the pump
    // still scheduled and depend on it staying so.
    bool idle;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        idle = _requests.empty();
    }
    if (idle) {
        if (Director* director = Director::existingInstance()) {
            director->getScheduler()->unschedule(kPumpKey, this);
        }
    }
}

// Requests are only marked here and leave the pending queue when the pump reaches them. One
// already being decoded is finished and its image dropped. The match runs with the mutex held, so
// it must not call anything that locks it.
void TextureCache::cancelWhere(const std::function<bool(const Request&)>& match) {
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& request : _requests) {
        if (match(*request)) {
            request->cancelled = true;
        }
    }
    // What the loader has not started yet need not be decoded at all.
    std::erase_if(_decodeQueue, [](const std::shared_ptr<Request>& r) { return r->cancelled; });
}

void TextureCache::cancelImageAsync(AsyncId id) {
    cancelWhere([id](const Request& r) { return r.id == id; });
}

void TextureCache::unbindImageAsync(const std::string& filename) {
    // Compares the name as asked, not the resolved path, so a load of the same file under another
    // spelling goes on.
    cancelWhere([&filename](const Request& r) { return r.name == filename; });
}

void TextureCache::unbindAllImageAsync() {
    cancelWhere([](const Request&) { return true; });
}

size_t TextureCache::getPendingAsyncCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t count = 0;
    for (const auto& request : _requests) {
        // Cancelled requests stay queued until the pump removes them, so the queue's size would
        // count too many.
        count += request->cancelled ? 0 : 1;
    }
    return count;
}

}  // namespace engine
