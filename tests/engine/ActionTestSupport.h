#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/platform/HeadlessApplication.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::test {

// An interval action that records what it is told, as a game action deriving from the
// engine's would see it.
class ProbeAction : public ActionInterval {
public:
    static ProbeAction* create(float duration) {
        auto* probe = new ProbeAction;
        return engine::finishCreate(probe, probe->initWithDuration(duration));
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    void update(float t) override { updates.push_back(t); }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }
    ProbeAction* clone() const override { return create(_duration); }

    int starts = 0;
    int stops = 0;
    std::vector<float> updates;
};

// A running scene with one node in it, on a headless clock of 1/60 s frames; every case
// starts from a fresh Director.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override {
        Director::destroyInstance();
        _kept.clear();
    }

    // Keeps an object for the whole case, to look at it after the engine has let it go.
    template <typename T>
    T* keep(T* object) {
        _kept.emplace_back(object);
        return object;
    }

    // Runs `frames` frames of 1/60 s.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            app.step();
        }
    }
    // One frame of any length, through the Director as the platform would run it.
    void frameOf(float seconds) { Director::getInstance()->mainLoop(seconds); }

    HeadlessApplication app;
    Scene* scene = nullptr;
    Node* node = nullptr;

private:
    std::vector<RefPtr<Ref>> _kept;
};

// Captures the log while a case runs a bad input.
class LogCapture {
public:
    LogCapture() {
        setLogToStderr(false);
        startLogCapture();
    }
    ~LogCapture() {
        if (!_stopped) {
            stop();
        }
    }
    std::string stop() {
        _stopped = true;
        std::string text = stopLogCapture();
        setLogToStderr(true);
        return text;
    }

private:
    bool _stopped = false;
};

}  // namespace engine::test
