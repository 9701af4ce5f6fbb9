/*
 * Drives each frame: step() runs timers and actions, then advances a scene change, then empties
 * the autorelease pool; drawFrame() draws the running scene with any fade on top. While a scene is
 * running, a replacement is only recorded and is carried out by a later part of step(), after the
 * timers, so a callback can replace the scene it belongs to. A replacement given as a function is
 * made only after the old scene has been let go, so the two need not be in memory together.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <climits>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) {
        g_director = new Director;
    }
    return g_director;
}

void Director::destroyInstance() {
    // Pooled objects go while the Director can still be reached. The pointer is cleared only after
    // the delete, so code run by the destructor still gets this instance instead of making a
    // second one.
    AutoreleasePool::getInstance()->clear();
    delete g_director;
    g_director = nullptr;
}

// Unlike getInstance(), this gives null rather than creating a Director.
Director* Director::existingInstance() {
    return g_director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    ActionManager* actions = _actionManager.get();
    // Actions step first in every frame, before the timers.
    _scheduler->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions, INT_MIN,
                               false);
}

Director::~Director() {
    // The scenes go first, so every node's timers and actions are cleaned up while the
    // scheduler and the action manager still exist.
    if (_fade) {
        if (_fade->incoming) {
            // Before the swap the incoming scene was never entered, so it gets no onExit(). After
            // it, the same scene is also _runningScene, hence the isRunning() test below.
            if (_fade->swapped) {
                _fade->incoming->onExit();
            }
            _fade->incoming->cleanup();
        }
        _fade.reset();
    }
    if (_runningScene) {
        if (_runningScene->isRunning()) {
            _runningScene->onExit();
        }
        _runningScene->cleanup();
        _runningScene.reset();
    }
    _nextScene.reset();
    AutoreleasePool::getInstance()->clear();
    _actionManager->removeAllActions();
    // Cleared a second time for whatever removing the actions put into the pool.
    AutoreleasePool::getInstance()->clear();
}

void Director::runWithScene(Scene* scene) {
    // For the first scene only: the call is ignored once a scene is running.
    if (!scene || _runningScene) {
        return;
    }
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene, float fadeDuration) {
    if (!scene) {
        return;
    }
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    _nextScene = scene;
    // The latest request wins, whichever form it has, so each overload drops what the other
    // stored.
    _nextSceneMaker = nullptr;
    // A negative duration counts as zero, which means a change without a fade.
    _nextFadeDuration = std::max(0.0f, fadeDuration);
}

void Director::replaceScene(std::function<Scene*()> makeScene, float fadeDuration) {
    if (!makeScene) {
        return;
    }
    if (!_runningScene) {
        runWithScene(makeScene());
        return;
    }
    _nextScene.reset();
    _nextSceneMaker = std::move(makeScene);
    _nextFadeDuration = std::max(0.0f, fadeDuration);
}

bool Director::isInTransition() const {
    // True from the request on, not just once the fade has begun.
    return _fade != nullptr || _nextScene || _nextSceneMaker;
}

void Director::pause() {
    _paused = true;
}

void Director::resume() {
    _paused = false;
}

void Director::setDesignResolutionSize(float width, float height) {
    _designSize = Size(width, height);
}

void Director::setFrameSize(float widthPixels, float heightPixels) {
    // Empty sizes are ignored and the last one stays, because the width is a divisor in
    // getVisibleSize() and getDesignScale().
    if (widthPixels > 0 && heightPixels > 0) {
        _frameSize = Size(widthPixels, heightPixels);
    }
}

Size Director::getVisibleSize() const {
    // The design width is fixed and the height follows the frame's shape: width 1000 in a 2000 x
    // 1000 frame gives 1000 x 500. The design height plays no part.
    return Size(_designSize.width, _designSize.width * _frameSize.height / _frameSize.width);
}

float Director::getDesignScale() const {
    return _designSize.width / _frameSize.width;
}

Vec2 Director::convertToGL(const Vec2& pixel) const {
    float s = getDesignScale();
    // Pixel y counts down from the top, so it is flipped. In that frame the scale is 0.5 and pixel
    // (100, 200) becomes (50, 400).
    return Vec2(pixel.x * s, (_frameSize.height - pixel.y) * s);
}

void Director::exitRunningScene(bool release) {
    // Without `release`, _runningScene goes on holding the exited scene until enterScene()
    // replaces it.
    RefPtr<Scene> outgoing = _runningScene;
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    if (release) {
        // The old scene and whatever the pool still keeps of it go now. Nothing outside the
        // Director holds on to this step's objects by this point of the step.
        _runningScene.reset();
        outgoing.reset();
        AutoreleasePool::getInstance()->clear();
    }
}

void Director::enterScene(RefPtr<Scene> incoming, const std::function<Scene*()>& make) {
    if (make) {
        incoming = make();
        if (!incoming) {
            log("Director: the next scene could not be made; showing an empty one");
            incoming = Scene::create();
        }
        if (_fade) {
            // The fade had no scene until now; stepTransition() needs it here to send the final
            // onEnterTransitionDidFinish().
            _fade->incoming = incoming;
        }
    }
    _runningScene = incoming;
    incoming->onEnter();
}

void Director::stepTransition(float dt) {
    if (_nextScene || _nextSceneMaker) {
        // The request is taken into locals and cleared before any scene hook runs, so a scene
        // asked for inside a hook is kept as a new request.
        RefPtr<Scene> incoming = _nextScene;
        std::function<Scene*()> make = std::move(_nextSceneMaker);
        _nextScene.reset();
        _nextSceneMaker = nullptr;
        _runningScene->onExitTransitionDidStart();
        if (_nextFadeDuration <= 0) {
            exitRunningScene(static_cast<bool>(make));
            enterScene(incoming, make);
            _runningScene->onEnterTransitionDidFinish();
            return;
        }
        _fade = std::make_unique<Fade>();
        _fade->incoming = incoming;
        _fade->make = std::move(make);
        _fade->duration = _nextFadeDuration;
        // The fade's clock starts with the next step; this step's dt is not counted.
        return;
    }
    if (!_fade) {
        return;
    }
    _fade->elapsed += dt;
    // With a one-second fade, a maker and steps of 0.25, the old scene goes at 0.5, the new one is
    // made at 0.75 and the fade ends at 1.0.
    if (_fade->makePending) {
        // A black frame has been drawn since the old scene went, so that the drawing backend
        // is done with what it showed: the new scene is made now.
        _fade->makePending = false;
        enterScene(nullptr, _fade->make);
    }
    if (!_fade->swapped && _fade->elapsed >= _fade->duration / 2) {
        _fade->swapped = true;
        exitRunningScene(static_cast<bool>(_fade->make));
        if (_fade->make) {
            _fade->makePending = true;
        } else {
            enterScene(_fade->incoming, nullptr);
        }
    }
    // One long step can pass both the middle and the end. A ready scene then enters and finishes
    // at once; one still to be made holds the end back until the next step.
    if (_fade->elapsed >= _fade->duration && !_fade->makePending) {
        RefPtr<Scene> incoming = _fade->incoming;
        // The fade is gone before the hook runs, so it no longer counts in isInTransition() there;
        // the local reference keeps the scene.
        _fade.reset();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::step(float dt) {
    // Pausing stops timers, actions and scene changes, while the totals and the pool carry on.
    if (!_paused) {
        _scheduler->update(dt);
        stepTransition(dt);
    }
    _totalTime += dt;
    ++_totalFrames;
    AutoreleasePool::getInstance()->clear();
}

void Director::drawFrame() {
    if (_drawingEnabled) {
        drawScene();
        // Objects autoreleased while drawing go now instead of waiting for the next step.
        AutoreleasePool::getInstance()->clear();
    }
}

void Director::mainLoop(float dt) {
    step(dt);
    drawFrame();
}

void Director::drawScene() {
    if (!_renderer) {
        return;
    }
    _renderer->beginFrame(_clearColor);
    if (_runningScene) {
        _runningScene->visit(_renderer, VisitState{});
    }
    if (_fade && _fade->duration > 0) {
        // Black rises over the old scene, then falls away from the new one.
        float half = _fade->duration / 2;
        // For a one-second fade, 0.25 gives 0.25 / 0.5 = 0.5, alpha 127; 0.75 after the swap gives
        // 1 - 0.25 / 0.5, the same. Beyond either end the clamp holds it in range.
        float f = _fade->swapped ? 1 - (_fade->elapsed - half) / half : _fade->elapsed / half;
        auto alpha = static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255);
        Size visible = getVisibleSize();
        Color4B black(0, 0, 0, alpha);
        Vertex quad[4] = {{Vec2(0, 0), black, Vec2(0, 1)},
                          {Vec2(visible.width, 0), black, Vec2(1, 1)},
                          {Vec2(0, visible.height), black, Vec2(0, 0)},
                          {Vec2(visible.width, visible.height), black, Vec2(1, 0)}};
        _renderer->drawQuad(nullptr, quad, BlendMode::Alpha);
    }
    _renderer->endFrame();
}

}  // namespace engine
