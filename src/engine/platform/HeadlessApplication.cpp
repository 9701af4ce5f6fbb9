/*
 * Replaces the window's loop with calls from the owner: start launches the application, then
 * advance or step drives the Director's main loop one animation interval at a time.
 */
#include "engine/platform/HeadlessApplication.h"

#include "engine/core/Director.h"
#include "engine/io/TextureCache.h"
#include "engine/platform/Application.h"

namespace engine {

HeadlessApplication::HeadlessApplication() {
    TextureCache::setLoadsCompleteNextFrame(true);
}

HeadlessApplication::HeadlessApplication(Application* app) : _app(app) {
    TextureCache::setLoadsCompleteNextFrame(true);
}

bool HeadlessApplication::start() {
    return _app ? _app->applicationDidFinishLaunching() : true;
}

void HeadlessApplication::step() {
    Director* director = Director::getInstance();
    float dt = director->getAnimationInterval();
    if (director->isAnimating()) {
        director->mainLoop(dt);
    }
    // Time passes even while the Director is not animating.
    _time += dt;
}

void HeadlessApplication::advance(double seconds) {
    // With a frame of 1/60 s, a first advance(0.01) runs nothing; a second brings the carry to
    // 0.02, runs one frame and leaves about 0.0033.
    _carry += seconds;
    double frame = Director::getInstance()->getAnimationInterval();
    // A small tolerance so that advance(1.0) makes exactly 60 frames despite rounding.
    while (_carry >= frame - 1e-9) {
        _carry -= frame;
        step();
    }
}

void HeadlessApplication::enterBackground() {
    if (_app) {
        _app->applicationDidEnterBackground();
    }
}

void HeadlessApplication::enterForeground() {
    if (_app) {
        _app->applicationWillEnterForeground();
    }
}

}  // namespace engine
