#pragma once

#include <memory>
#include <string>

namespace engine {

// Music and sound effects. The platform installs a backend at start-up: SDL_mixer when a
// sound device opens, otherwise (and in headless runs and tests) the recording null
// backend, so the game plays on silently. Files are found on the search paths.
//
// Volumes and gains are 0..1, pan -1 (left) .. 1 (right), pitch 1 = as recorded.
class AudioEngine {
public:
    // The installed backend; a NullAudioEngine until one is installed.
    static AudioEngine* getInstance();
    // Installs a backend (the old one is destroyed); nullptr installs a NullAudioEngine.
    static void setInstance(std::unique_ptr<AudioEngine> engine);
    static void destroyInstance();

    virtual ~AudioEngine() = default;

    // --- music: one track at a time ---
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    // Replaces the music that plays.
    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // True while music plays (not paused, not stopped).
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    // --- effects: many at once, each with an id ---
    // The effect's id (> 0), or -1 when it cannot play (missing file: one log line).
    virtual int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                           float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    // Once a frame from the platform: ids of finished effects are let go.
    virtual void update() {}
};

}  // namespace engine
