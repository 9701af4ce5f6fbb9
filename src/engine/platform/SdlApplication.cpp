#include "engine/platform/SdlApplication.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/base/AppIdentity.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"
#include "engine/core/TextInput.h"
#include "engine/io/TextureCache.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameControllers.h"
#include "engine/platform/QuitSignals.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {
namespace {

// The smallest window, in points.
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 180;

KeyCode keyCodeFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::BACK;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::ENTER;
        case SDLK_SPACE:
            return KeyCode::SPACE;
        case SDLK_BACKSPACE:
            return KeyCode::BACKSPACE;
        case SDLK_DELETE:
            return KeyCode::DELETE;
        case SDLK_LEFT:
            return KeyCode::LEFT;
        case SDLK_RIGHT:
            return KeyCode::RIGHT;
        case SDLK_UP:
            return KeyCode::UP;
        case SDLK_DOWN:
            return KeyCode::DOWN;
        case SDLK_m:
            return KeyCode::M;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_F1:
            return KeyCode::F1;
        default:
            return KeyCode::NONE;
    }
}

// The keys that edit the text of the box with focus: Backspace, Enter, and paste (Ctrl+V,
// Shift+Insert). With Alt held none of them is (Alt+Enter is the fullscreen switch).
std::optional<TextInput::Key> editingKey(const SDL_Keysym& keysym) {
    if (keysym.mod & KMOD_ALT) {
        return std::nullopt;
    }
    const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    switch (keysym.sym) {
        case SDLK_BACKSPACE:
            return TextInput::Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return TextInput::Key::Enter;
        case SDLK_v:
            return ctrl ? std::optional(TextInput::Key::Paste) : std::nullopt;
        case SDLK_INSERT:
            return shift && !ctrl ? std::optional(TextInput::Key::Paste) : std::nullopt;
        default:
            return std::nullopt;
    }
}

// The system clipboard's text; empty when it holds none.
std::string clipboardText() {
    std::string text;
    if (char* clip = SDL_GetClipboardText()) {
        text = clip;
        SDL_free(clip);
    }
    return text;
}

// "<prefix>20240131-142501.png" (AppIdentity's screenshot prefix), with a counter when that
// name is taken.
std::string screenshotName(const std::string& directory) {
    namespace fs = std::filesystem;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path dir = directory.empty() ? fs::path(".") : fs::path(directory);
    const std::string& prefix = AppIdentity::get().screenshotPrefix;
    fs::path path = dir / (prefix + stamp + ".png");
    std::error_code ec;
    for (int n = 2; fs::exists(path, ec); ++n) {
        path = dir / (prefix + stamp + "-" + std::to_string(n) + ".png");
    }
    return path.string();
}

double secondsNow() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// A point of the window in pixels as SDL reports it (whole numbers, small enough for a
// float to hold exactly).
Vec2 windowPoint(int x, int y) {
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

SdlApplication::SdlApplication(Application* app, SdlApplicationOptions options)
    : _app(app), _options(std::move(options)) {}

SdlApplication::~SdlApplication() {
    shutDown();
}

int SdlApplication::run() {
    // A closed terminal, a kill or Ctrl+C ends the run through the same door as the
    // window's close button: the game saves on its way out.
    QuitSignals::catchAll();
    return runCaught();
}

int SdlApplication::runCaught() {
    if (!start()) {
        return finish();
    }
    loop();
    return finish();
}

bool SdlApplication::start() {
    if (!startUp()) {
        _exitCode = 1;
        return false;
    }
    _running = true;
    _lastFrameAt = secondsNow();
    return true;
}

bool SdlApplication::runFrame() {
    Director* director = Director::getInstance();
    auto over = [&] {
        return !_running || _quit || _timeUp || director->isEndRequested() ||
               QuitSignals::received();
    };
    if (over()) {
        return false;
    }
    double begin = secondsNow();
    pumpEvents();
    if (over()) {
        return false;
    }
    _steps.setStepSeconds(director->getAnimationInterval());
    if (_options.headless || fastForwarding()) {
        frame(1, false);
        ++_frames;
        // Real time starts when the fast part is over.
        _lastFrameAt = secondsNow();
        _steps.reset();
        return !_timeUp;
    }
    double now = secondsNow();
    _longestFrame = std::max(_longestFrame, now - _lastFrameAt);
    int due = _steps.stepsFor(now - _lastFrameAt);
    _lastFrameAt = now;
    int ran = frame(due, true);
    _steps.giveBack(due - ran);
    ++_frames;
    double shown = secondsNow();
    if (_frameLog) {
        logFrame(_lastShownAt < 0 ? 0 : shown - _lastShownAt, shown - begin, ran);
    }
    _lastShownAt = shown;
    return !_timeUp;
}

double SdlApplication::clockNow() const {
    return _options.clock ? _options.clock() : _time;
}

bool SdlApplication::fastForwarding() const {
    return !_options.headless && _options.fastForward > 0 && clockNow() < _options.fastForward;
}

int SdlApplication::finish() {
    if (!_running) {
        shutDown();
        return _exitCode;
    }
    _running = false;
    if (int signal = QuitSignals::received()) {
        log("SdlApplication: %s received; saving and ending", QuitSignals::name(signal));
    }
    _exitCode = std::max(_exitCode, Director::getInstance()->getExitCode());
    if (!_options.headless && _time > 0) {
        log("SdlApplication: %ld frames in %.1f s (%.1f a second), the longest %.1f ms", _frames,
            _time, static_cast<double>(_frames) / _time, _longestFrame * 1000);
    }
    if (!_options.screenshotPath.empty() && !_shotDone) {
        log("SdlApplication: the run ended at %.2f s, before the screenshot at %.2f s; no %s "
            "written",
            clockNow(), _options.screenshotAt, _options.screenshotPath.c_str());
        _exitCode = 1;
    }
    if (_app) {
        _app->applicationWillTerminate();
    }
    shutDown();
    // Scenes that saved on their way out (their exit comes with the shut-down) are written
    // too, and the store is left closed: the file alone is the whole save.
    // What the store could not write it has said itself.
    if (UserDefault* store = UserDefault::existingInstance()) {
        (void)store->flushAndClose();
    }
    return _exitCode;
}

bool SdlApplication::startUp() {
#ifdef __GLIBC__
    // Pictures pass through memory in large blocks (decoded, uploaded, let go). glibc moves
    // its threshold for giving such blocks straight back to the system up after the first
    // one is freed, and the later ones then stay in the heap: a fixed threshold keeps the
    // run's memory to what it holds.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // The quit signals are ours (QuitSignals), not turned into SDL's quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (_options.headless ? 0 : SDL_INIT_VIDEO);
    // The desktop's sound mixer names the stream after the program.
    if (!_options.appName.empty()) {
        SDL_SetHint(SDL_HINT_APP_NAME, _options.appName.c_str());
    }
    if (SDL_Init(systems) != 0) {
        log("SdlApplication: SDL does not start (%s)%s", SDL_GetError(),
            _options.headless ? "" : "; without a display, run with --headless");
        writeLogHeader("renderer none (SDL does not start)");
        return false;
    }
    _started = true;
    Director* director = Director::getInstance();
    if (_options.headless) {
        TextureCache::setLoadsCompleteNextFrame(true);
        int w = std::max(1, _options.width), h = std::max(1, _options.height);
        _offscreen = OffscreenRenderer::create(w, h);
        if (!_offscreen) {
            return false;
        }
        _renderer.reset(_offscreen);
        Size window(static_cast<float>(w), static_cast<float>(h));
        _mapping = ViewMapping(window, window, director->getDesignResolutionSize());
        AudioEngine::setInstance(std::make_unique<NullAudioEngine>());
        director->setDrawingEnabled(false);
        writeLogHeader("renderer offscreen (software, " + std::to_string(w) + "x" +
                       std::to_string(h) + "), audio device none (headless)");
    } else {
        if (!openWindow()) {
            writeLogHeader("renderer none (no window), audio device none");
            return false;
        }
        std::unique_ptr<AudioEngine> audio = SdlMixerAudioEngine::create();
        std::string device = audio ? SdlMixerAudioEngine::describeDevice() : "none (no device)";
        AudioEngine::setInstance(std::move(audio));  // null backend when there is no device
        writeLogHeader("renderer " + _rendererName + ", audio device " + device);
    }
    _renderer->setSavingFill(!_options.drawAll);
    if (!_options.headless && !_options.frameLog.empty()) {
        _frameLog = std::fopen(_options.frameLog.c_str(), "w");
        if (!_frameLog) {
            log("SdlApplication: cannot write the frame log %s", _options.frameLog.c_str());
            return false;
        }
        std::fprintf(_frameLog,
                     "# clock_s frame_ms busy_ms steps quads batches fill_screens on_screen\n");
        _renderer->setMeasuringFill(true);
    }
    director->setRenderer(_renderer.get());
    updateMapping();
    WindowControl::setInstance(this);
    if (!_options.headless && _options.gameControllers) {
        GameControllers::getInstance()->start();
    }
    // Typed text reaches an edit box only while one has focus.
    SDL_StopTextInput();
    TextInput::getInstance()->setActivationHook(
        [](bool active) { active ? SDL_StartTextInput() : SDL_StopTextInput(); });
    TextInput::getInstance()->setClipboardReader(clipboardText);
    if (_app && !_app->applicationDidFinishLaunching()) {
        log("SdlApplication: the game did not start; see the lines above");
        return false;
    }
    // The game may have set its own design resolution: map again.
    updateMapping();
    return true;
}

bool SdlApplication::openWindow() {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int w = std::max(1, _options.width), h = std::max(1, _options.height);
    if (_options.placement) {
        w = std::max(kMinimumWidth, _options.placement->width);
        h = std::max(kMinimumHeight, _options.placement->height);
        // The display it was on may be gone: then it opens centred, in its size.
        if (auto onScreen = DesktopWindow::onSomeDisplay(
                {_options.placement->x, _options.placement->y, w, h})) {
            x = onScreen->x;
            y = onScreen->y;
        }
    }
    _window = SDL_CreateWindow(_options.title.c_str(), x, y, w, h, flags);
    if (!_window) {
        log("SdlApplication: cannot open a window (%s); without a display, run with --headless",
            SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(_window, kMinimumWidth, kMinimumHeight);
    _desktop = std::make_unique<DesktopWindow>(_window);
    _desktop->setPlacementListener(_options.placementChanged);
    if (_options.fullscreen) {
        _desktop->setFullscreen(true);
    }
    Uint32 rendererFlags =
        SDL_RENDERER_ACCELERATED | (_options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(_window, -1, rendererFlags);
    if (!renderer) {
        log("SdlApplication: no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log("SdlApplication: cannot draw into the window (%s)", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        _rendererName = std::string(info.name) +
                        ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " (vsync)" : " (paced frames)");
    }
    _windowRenderer = renderer;
    _renderer = std::make_unique<SdlRenderer>(renderer);
    return true;
}

void SdlApplication::shutDown() {
    if (!_started) {
        return;
    }
    _started = false;
    if (_frameLog) {
        std::fclose(_frameLog);
        _frameLog = nullptr;
    }
    if (WindowControl::getInstance() == this) {
        WindowControl::setInstance(nullptr);
    }
    GameControllers::getInstance()->closeAll();
    // Scenes first (their nodes may still reach the caches), then what they used.
    Director::destroyInstance();
    TextureCache* textures = TextureCache::getInstance();
    logVerbose("SdlApplication: %zu pictures decoded in the run, %.1f MiB",
               textures->getDecodedCount(),
               static_cast<double>(textures->getDecodedBytes()) / (1024 * 1024));
    TextInput::getInstance()->setActivationHook(nullptr);
    TextInput::getInstance()->setClipboardReader(nullptr);
    TextureCache::destroyInstance();
    _renderer.reset();  // lets go of its uploaded textures
    _offscreen = nullptr;
    if (_windowRenderer) {
        SDL_DestroyRenderer(static_cast<SDL_Renderer*>(_windowRenderer));
        _windowRenderer = nullptr;
    }
    _desktop.reset();
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    AudioEngine::destroyInstance();
    TextRenderer::destroyInstance();
    SDL_Quit();
}

void SdlApplication::updateMapping() {
    Director* director = Director::getInstance();
    const Size& design = director->getDesignResolutionSize();
    if (_window) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(_window, &w, &h);
        SDL_GetRendererOutputSize(static_cast<SDL_Renderer*>(_windowRenderer), &pw, &ph);
        _mapping = ViewMapping(Size(static_cast<float>(w), static_cast<float>(h)),
                               Size(static_cast<float>(pw), static_cast<float>(ph)), design);
    } else {
        _mapping = ViewMapping(_mapping.getWindowSize(), _mapping.getDrawableSize(), design);
    }
    // The Director sees the view, not the bars: its visible size is the design size.
    Rect view = _mapping.getViewInWindow();
    director->setFrameSize(view.size.width, view.size.height);
    if (_renderer) {
        _renderer->setViewport(_mapping.getViewport());
    }
    TextRenderer::getInstance()->setPixelScale(std::max(1.0f, _mapping.getPixelsPerUnit()));
}

void SdlApplication::loop() {
    Director* director = Director::getInstance();
    double nextFrame = secondsNow();
    while (runFrame()) {
        double interval = director->getAnimationInterval();
        if (fastForwarding()) {
            nextFrame = secondsNow();
        } else if (!_options.headless) {
            // Vsync may be missing or faster than the frame interval: pace the rest.
            nextFrame = std::max(nextFrame + interval, secondsNow() - interval);
            double wait = nextFrame - secondsNow();
            if (wait > 0.002) {
                SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
            }
            while (secondsNow() < nextFrame) {
                SDL_Delay(0);
            }
        }
    }
}

int SdlApplication::frame(int steps, bool show) {
    Director* director = Director::getInstance();
    const double interval = director->getAnimationInterval();
    const bool shotWanted = !_options.screenshotPath.empty() && !_shotDone;
    auto shotReached = [&] { return shotWanted && clockNow() >= _options.screenshotAt - 1e-9; };
    int ran = 0;
    bool shotDue = false;
    while (ran < steps) {
        // Stopped frames (in the background) pass no game time.
        if (director->isAnimating()) {
            director->step(static_cast<float>(interval));
        }
        ++ran;
        _time += interval;
        if (_options.seconds && clockNow() >= *_options.seconds - 1e-9) {
            _timeUp = true;
        }
        shotDue = shotReached();
        // The frame of the last step, or of a screenshot's, shows now; steps still due are
        // owed to the next frame.
        if (_timeUp || shotDue || director->isEndRequested()) {
            break;
        }
    }
    std::string shot = shotDue ? _options.screenshotPath : _pendingShot;
    _pendingShot.clear();
    if (!shot.empty()) {
        _renderer->requestScreenshot(shot);
    }
    if (!shot.empty() || (show && director->isAnimating())) {
        // Stopped frames still show what is there when a screenshot asks.
        director->drawScene();
    }
    if (!shot.empty()) {
        std::optional<bool> ok = _renderer->takeScreenshotResult();
        if (shotDue) {
            _shotDone = true;
            if (!ok.value_or(false)) {
                _exitCode = 1;
            }
        }
    }
    AudioEngine::getInstance()->update();
    if (_options.headless) {
        // A headless run is played faster than real time; the disk keeps pace with its
        // game time, as it does with a real-time one, so that what it saves and when is
        // what a player's run would save.
        if (UserDefault* store = UserDefault::existingInstance()) {
            store->waitForBackgroundWrites();
        }
    }
    return ran;
}

void SdlApplication::logFrame(double frameSeconds, double busySeconds, int steps) {
    double screen = static_cast<double>(_renderer->getOutputWidth()) * _renderer->getOutputHeight();
    std::string label = _options.frameLabel ? _options.frameLabel() : std::string();
    std::fprintf(_frameLog, "%.4f %.3f %.3f %d %zu %zu %.3f %s\n", clockNow(), frameSeconds * 1000,
                 busySeconds * 1000, steps, _renderer->getQuadCount(), _renderer->getBatchCount(),
                 screen > 0 ? _renderer->getFillPixels() / screen : 0.0,
                 label.empty() ? "-" : label.c_str());
}

void SdlApplication::pumpEvents() {
    SDL_Event event;
    if (!_options.headless && _inBackground && _options.sleepInBackground) {
        // Nothing to draw: sleep until something happens (or a tenth of a second passes).
        if (SDL_WaitEventTimeout(&event, 100)) {
            handleEvent(event);
        }
    }
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
}

void SdlApplication::touch(int phase, const Vec2& designPoint) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(static_cast<TouchPhase>(phase), 0,
                                                                 designPoint);
}

void SdlApplication::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _minimised = true;
            updateBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _minimised = false;
            updateBackground();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            _renderer->discardUploads();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event);
            break;
        case SDL_TEXTINPUT:
            TextInput::getInstance()->feedText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            mouseButton(event);
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                touch(static_cast<int>(TouchPhase::Moved),
                      _mapping.windowToDesign(windowPoint(event.motion.x, event.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && _mouseDown &&
                event.button.which != SDL_TOUCH_MOUSEID) {
                _mouseDown = false;
                touch(static_cast<int>(TouchPhase::Ended),
                      _mapping.windowToDesign(windowPoint(event.button.x, event.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
            if (!_mouseDown && !_fingerDown) {
                _fingerDown = true;
                _fingerId = event.tfinger.fingerId;
                touch(static_cast<int>(TouchPhase::Began),
                      _mapping.normalizedToDesign(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (_fingerDown && event.tfinger.fingerId == _fingerId) {
                touch(static_cast<int>(TouchPhase::Moved),
                      _mapping.normalizedToDesign(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (_fingerDown && event.tfinger.fingerId == _fingerId) {
                _fingerDown = false;
                touch(static_cast<int>(TouchPhase::Ended),
                      _mapping.normalizedToDesign(event.tfinger.x, event.tfinger.y));
            }
            break;
        default:
            GameControllers::getInstance()->handleEvent(event);
            break;
    }
}

void SdlApplication::mouseButton(const SDL_Event& event) {
    if (event.button.which == SDL_TOUCH_MOUSEID) {
        return;  // the finger events carry it
    }
    Vec2 point = windowPoint(event.button.x, event.button.y);
    // A press on a bar beside the view touches nothing.
    if (!_mapping.isOnView(point) || _mouseDown || _fingerDown) {
        return;
    }
    Vec2 design = _mapping.windowToDesign(point);
    if (event.button.button == SDL_BUTTON_LEFT) {
        _mouseDown = true;
        touch(static_cast<int>(TouchPhase::Began), design);
    } else if (event.button.button == SDL_BUTTON_RIGHT) {
        Director::getInstance()->getEventDispatcher()->dispatchSecondaryClick(design);
    }
}

void SdlApplication::redraw() {
    if (_renderer && Director::getInstance()->getRunningScene()) {
        Director::getInstance()->drawScene();
    }
}

void SdlApplication::handleWindowEvent(const SDL_Event& event) {
    if (_desktop) {
        _desktop->handleWindowEvent(event);
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            updateMapping();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            _minimised = true;
            updateBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            _minimised = false;
            updateBackground();
            // Still in the background (no focus yet), the window shows what is there at once
            // rather than staying black until it gets the focus.
            if (_inBackground) {
                redraw();
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (_inBackground) {
                redraw();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _unfocused = true;
            updateBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _unfocused = false;
            updateBackground();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            _quit = true;
            break;
        default:
            break;
    }
}

void SdlApplication::updateBackground() {
    bool background = _minimised || (_options.backgroundOnFocusLoss && _unfocused);
    if (background == _inBackground) {
        return;
    }
    _inBackground = background;
    Director* director = Director::getInstance();
    if (background) {
        // A finger or button held while the window goes away never comes up here.
        director->getEventDispatcher()->cancelAllTouches();
        _mouseDown = false;
        _fingerDown = false;
        AudioEngine::getInstance()->pauseAllEffects();
        if (_app) {
            _app->applicationDidEnterBackground();
        }
        // What the game put up for the pause shows while frames are stopped.
        if (!_minimised) {
            redraw();
        }
    } else {
        // Before the game's own call, which may keep effects paused (a paused game).
        AudioEngine::getInstance()->resumeAllEffects();
        if (_app) {
            _app->applicationWillEnterForeground();
        }
    }
}

void SdlApplication::setHidden(bool hidden) {
    if (!_running) {
        return;
    }
    _minimised = hidden;
    updateBackground();
}

void SdlApplication::handleKey(const SDL_Event& event) {
    bool pressed = event.type == SDL_KEYDOWN;
    SDL_Keycode key = event.key.keysym.sym;
    bool repeat = event.key.repeat != 0;
    bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (pressed && !repeat) {
            toggleFullscreen();
        }
        return;
    }
    if (key == SDLK_F12) {
        if (pressed && !repeat) {
            requestScreenshot();
        }
        return;
    }
    TextInput* text = TextInput::getInstance();
    std::optional<TextInput::Key> editing = editingKey(event.key.keysym);
    if (text->isActive() && editing) {
        // Editing keys go to the edit box with focus, not to the key listeners.
        if (pressed) {
            text->feedKey(*editing);
        }
        return;
    }
    KeyCode code = keyCodeFor(key);
    if (code == KeyCode::NONE || (repeat && code == KeyCode::BACK)) {
        return;
    }
    Director::getInstance()->getEventDispatcher()->dispatchKey(code, pressed);
}

bool SdlApplication::isFullscreen() const {
    return _desktop && _desktop->isFullscreen();
}

void SdlApplication::setFullscreen(bool fullscreen) {
    if (!_desktop) {
        return;  // headless: there is no window to change
    }
    bool was = _desktop->isFullscreen();
    if (_desktop->setFullscreen(fullscreen)) {
        updateMapping();
    }
    if (_desktop->isFullscreen() != was) {
        fullscreenChanged(_desktop->isFullscreen());
    }
}

void SdlApplication::setPauseOnFocusLoss(bool pause) {
    _options.backgroundOnFocusLoss = pause;
    updateBackground();
}

void SdlApplication::requestScreenshot() {
    std::error_code ec;
    if (!_options.screenshotDirectory.empty()) {
        std::filesystem::create_directories(_options.screenshotDirectory, ec);
    }
    _pendingShot = screenshotName(_options.screenshotDirectory);
}

}  // namespace engine
