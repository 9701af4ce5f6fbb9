#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// What was asked of the audio engine, in order.
struct AudioRequest {
    enum class Kind {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        PreloadEffect,
        UnloadEffect,
        EffectsVolume,
    };
    Kind kind;
    std::string file;   // music and effect files
    bool loop = false;  // PlayMusic, PlayEffect
    float pitch = 1;    // PlayEffect
    float pan = 0;      // PlayEffect
    float gain = 1;     // PlayEffect
    float volume = 0;   // MusicVolume, EffectsVolume
    int id = -1;        // PlayEffect (the id handed out), StopEffect, PauseEffect, ResumeEffect
};

// Plays nothing and records every request, so tests can assert on what the game asked;
// it keeps the state a real backend would have (music playing or paused, volumes, ids).
// Headless runs and machines without a sound device use it. The record keeps the latest
// requests only (kRecordLimit), so a long headless run does not grow without end.
class NullAudioEngine : public AudioEngine {
public:
    static constexpr size_t kRecordLimit = 100000;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return _musicPlaying && !_musicPaused; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return _musicVolume; }

    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) override;
    void stopEffect(int id) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return _effectsVolume; }

    const std::vector<AudioRequest>& getRequests() const { return _requests; }
    size_t countRequests(AudioRequest::Kind kind) const;
    // The last request of a kind, or nullptr.
    const AudioRequest* lastRequest(AudioRequest::Kind kind) const;
    void clearRequests() { _requests.clear(); }
    // The music file last played ("" after stop).
    const std::string& getMusicFile() const { return _musicFile; }
    bool isMusicPaused() const { return _musicPlaying && _musicPaused; }
    // Looping effects started and not stopped (a one-shot effect is over at once here).
    size_t getActiveEffectCount() const { return _activeEffects.size(); }
    bool isEffectActive(int id) const;

private:
    AudioRequest& record(AudioRequest::Kind kind);

    std::vector<AudioRequest> _requests;
    std::string _musicFile;
    bool _musicPlaying = false;
    bool _musicPaused = false;
    float _musicVolume = 1;
    float _effectsVolume = 1;
    std::vector<int> _activeEffects;
    int _nextId = 1;
};

}  // namespace engine
