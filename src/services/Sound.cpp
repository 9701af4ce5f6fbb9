/*
 * Turns the player's percentages, the ducking flag and the on/off switch into calls on the
 * engine's audio engine. Each volume setter stores its value and then calls applyVolumes(), which
 * sends both volumes again from the stored state. The switch is separate: it refuses new sounds
 * and pauses running ones, and leaves the volumes alone.
 */
#include "services/Sound.h"

#include <algorithm>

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

// Only gives up a reference; the destructor clears g_sound, so while another holder keeps the
// object alive getInstance() still returns it.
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
    _musicPercent = 100;
    _effectsPercent = 100;
    _ducked = false;
    applyVolumes();
}

void Sound::setMusicVolume(int percent) {
    _musicPercent = std::clamp(percent, 0, 100);
    applyVolumes();
}

void Sound::setEffectsVolume(int percent) {
    _effectsPercent = std::clamp(percent, 0, 100);
    applyVolumes();
}

void Sound::setMusicDucked(bool ducked) {
    _ducked = ducked;
    applyVolumes();
}

void Sound::applyVolumes() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    float music = static_cast<float>(_musicPercent) / 100;
    // Ducking scales the music only and leaves the stored percentage as it is: at 50 percent the
    // engine gets 0.5, or 0.5 * 0.3 = 0.15 while ducked.
    audio->setBackgroundMusicVolume(_ducked ? music * kDuckedMusic : music);
    audio->setEffectsVolume(static_cast<float>(_effectsPercent) / 100);
}

void Sound::playMusic(const std::string& file) {
    if (file.empty() || _closed) {
        return;
    }
    engine::AudioEngine::getInstance()->playBackgroundMusic(file, true);
}

int Sound::playEffect(const std::string& file, bool loop) {
    if (file.empty() || _closed) {
        return -1;
    }
    return engine::AudioEngine::getInstance()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Sound::stopEffect(int id) {
    engine::AudioEngine::getInstance()->stopEffect(id);
}

void Sound::pauseMusic() {
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void Sound::resumeMusic() {
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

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

void Sound::switchSound() {
    setCloseSound(!_closed);
}
