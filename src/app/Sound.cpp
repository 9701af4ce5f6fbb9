/*
 * Passes sound requests to the AudioEngine installed at the moment of the call, under one switch,
 * _closed. While it is set, playMusic and playEffect start nothing; setCloseSound also pauses or
 * resumes what is already playing. The shared object is made on first use, and its destructor
 * clears the pointer so that a later getInstance() makes a new one.
 */
#include "app/Sound.h"

#include "engine/audio/AudioEngine.h"

namespace {
Sound* g_sound = nullptr;
}

Sound* Sound::getInstance() {
    if (!g_sound) {
        g_sound = new Sound;
    }
    return g_sound;
}

void Sound::destroyInstance() {
    if (g_sound) {
        g_sound->release();
    }
}

Sound::~Sound() {
    if (g_sound == this) {
        g_sound = nullptr;
    }
}

void Sound::initSound() {
    _closed = false;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(1.0f);
    audio->setEffectsVolume(1.0f);
}

void Sound::playMusic(const std::string& file) {
    // Music requested while closed is not remembered; opening the sound again only resumes what
    // was paused.
    if (file.empty() || _closed) {
        return;
    }
    engine::AudioEngine::getInstance()->playBackgroundMusic(file, true);
}

int Sound::playEffect(const std::string& file, bool loop) {
    if (file.empty() || _closed) {
        // No effect was started, so there is no id to stop.
        return -1;
    }
    return engine::AudioEngine::getInstance()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Sound::stopEffect(int id) { engine::AudioEngine::getInstance()->stopEffect(id); }

void Sound::pauseMusic() { engine::AudioEngine::getInstance()->pauseBackgroundMusic(); }

void Sound::resumeMusic() { engine::AudioEngine::getInstance()->resumeBackgroundMusic(); }

void Sound::setCloseSound(bool closed) {
    _closed = closed;
    // Effects too: a looping one (the lottery wheel's music) would play on through the
    // silence otherwise.
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (closed) {
        pauseMusic();
        audio->pauseAllEffects();
    } else {
        resumeMusic();
        audio->resumeAllEffects();
    }
}

void Sound::switchSound() { setCloseSound(!_closed); }
