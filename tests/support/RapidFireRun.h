#pragma once

#include <cmath>
#include <memory>

#include "ScopedEnv.h"
#include "data/GameData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixMeter.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/HeadlessApplication.h"
#include "fish/Fish.h"
#include "play/GameLayer.h"

// A player firing as fast as the cannon allows, with the finger held down and swept from
// fish to fish, in the real play scene with its music, heard through SDL's disk audio
// driver: the driver takes the mix as fast as it is made, and the mixer is held in step
// with the headless clock, so a run of minutes takes seconds and hears what a player would.
class RapidFireRun {
public:
    struct Result {
        engine::MixMeter::Levels mix;  // of the run, as the mixer handed it to the device
        int shots = 0;
        int caught = 0;
        bool inStep = true;  // the mixer kept up with the game clock, and no more
    };

    // Sets up the driver (its file is /dev/null: the mix is measured on its way there); the
    // audio engine is opened by open(). The driver rests a millisecond after each piece of
    // the mix (of 23 ms) instead of the piece's own length.
    RapidFireRun()
        : _driver("SDL_AUDIODRIVER", "disk"),
          _output("SDL_DISKAUDIOFILE", "/dev/null"),
          _delay("SDL_DISKAUDIODELAY", "1") {}

    // Opens the sound device, holds its mixer and installs it as the game's audio engine;
    // false without one.
    bool open() {
        std::unique_ptr<engine::SdlMixerAudioEngine> audio = engine::SdlMixerAudioEngine::create();
        if (!audio || !audio->holdMixer()) {
            return false;
        }
        _audio = audio.get();
        engine::AudioEngine::setInstance(std::move(audio));
        return true;
    }

    // Plays `seconds` of rapid fire on `layer` and measures the mix of that time.
    Result play(engine::HeadlessApplication& app, GameLayer* layer, double seconds) {
        constexpr int kCoinFloor = 1000, kCoinRefill = 1000000;
        Result result;
        engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
        const double start = app.getTime();
        _audio->resetMixLevels();
        int frame = 0;
        input->dispatchTouch(engine::TouchPhase::Began, 0, aimAt(layer, 0));
        while (app.getTime() - start < seconds) {
            if (GameData::getInstance()->getGameScore() < kCoinFloor) {
                GameData::getInstance()->setGameScore(kCoinRefill);
            }
            // The finger moves on to the next fish every frame; the cannon fires when ready.
            input->dispatchTouch(engine::TouchPhase::Moved, 0, aimAt(layer, ++frame / 6));
            app.step();
            _audio->update();
            const long due = std::lround((app.getTime() - start) * _audio->getSampleRate());
            // Neither behind nor more than a tenth of a second ahead of the game.
            const bool mixed = _audio->mixUntil(due);
            const long lead = _audio->mixLevels().frames - due;
            result.inStep = result.inStep && mixed && lead < _audio->getSampleRate() / 10;
        }
        input->dispatchTouch(engine::TouchPhase::Ended, 0, aimAt(layer, frame / 6));
        result.mix = _audio->mixLevels();
        result.shots = layer->getPlayTally().shots;
        result.caught = layer->getPlayTally().fishCaught;
        _audio->releaseMixer();
        return result;
    }

private:
    // The n-th fish of the sea, round the list, or a point across the sea when it is empty.
    static engine::Vec2 aimAt(GameLayer* layer, int n) {
        GameLayer::FishList* fishes = layer->getFishes();
        if (fishes && !fishes->empty()) {
            return fishes->at(static_cast<size_t>(n) % fishes->size())->getPosition();
        }
        return engine::Vec2(120 + (n * 97) % 720, 200 + (n * 53) % 260);
    }

    ScopedEnv _driver, _output, _delay;
    engine::SdlMixerAudioEngine* _audio = nullptr;  // owned by the AudioEngine singleton
};
