/*
 * Keeps the one installed audio backend in a function-local static; getInstance() fills it with a
 * NullAudioEngine when it is empty, so callers need no null check.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudioEngine.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& engine = installed();
    if (!engine) {
        engine = std::make_unique<NullAudioEngine>();
    }
    return engine.get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    installed().reset();  // the old backend lets go of its device first
    installed() = engine ? std::move(engine) : std::make_unique<NullAudioEngine>();
}

// Pointers from getInstance() dangle after this; the next call makes a new NullAudioEngine.
void AudioEngine::destroyInstance() {
    installed().reset();
}

}  // namespace engine
