#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixMeter.h"

namespace engine {

// Plays music and effects through SDL2_mixer. Effects play on mixer channels; an id names
// one playing of one effect and stays valid until it ends, so stopping an old id never
// stops a newer effect that took over its channel. Pitch is not offered by SDL_mixer and
// is ignored. Owns the SDL audio subsystem while it lives.
class SdlMixerAudioEngine : public AudioEngine {
public:
    // nullptr and one log line when no sound device can be opened.
    static std::unique_ptr<SdlMixerAudioEngine> create();
    ~SdlMixerAudioEngine() override;
    // The device that plays, for the log: "pulseaudio, 44100 Hz, 2 channels".
    [[nodiscard]] static std::string describeDevice();

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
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
    void update() override;
    // True from playEffect until the effect ends or is stopped (paused counts as playing).
    bool isEffectPlaying(int id) const;

    // How loud the mix has been since the device opened (logged with --verbose at the end).
    [[nodiscard]] MixMeter::Levels mixLevels() const;
    // Starts the measurement again; a held mixer counts its frames from here on.
    void resetMixLevels();
    // Sample frames a second of the device.
    [[nodiscard]] int getSampleRate() const { return _sampleRate; }

    // For runs on a manual clock (tests, benchmarks) on a device that takes samples as fast
    // as they come (SDL's disk driver): a held mixer stops (its device pauses) once it has
    // mixed what it was let; mixUntil lets it run until it has put out `frames` sample frames
    // in all, so the mix keeps step with the game. False when the mixer cannot be held or
    // has stopped.
    [[nodiscard]] bool holdMixer();
    [[nodiscard]] bool mixUntil(long frames);
    void releaseMixer();

private:
    struct Channel {
        int id = 0;  // the effect playing there; 0 when free
        float gain = 1;
        uint64_t started = 0;  // when, counted in effects played
        uint64_t moment = 0;   // mixMoment() when it was asked for
    };

    struct MixTap;  // the meter the mixer thread feeds, and what guards it

    SdlMixerAudioEngine();
    // The loaded chunk (an opaque Mix_Chunk) for a file, or nullptr (logged once).
    void* chunk(const std::string& file);
    void* music(const std::string& file);
    // The channel an effect id plays on, or -1 when it has ended.
    int channelOf(int id) const;
    void applyVolume(int channel);
    // Cuts the oldest copy of an effect when too many of it play.
    void limitCopies(void* chunk);
    // Where the mixer is: sample frames mixed so far (frames of the game without a meter).
    uint64_t mixMoment() const;
    // The id of a copy of the effect asked for at `moment`, which starts with a new one; or 0.
    int startingWith(void* chunk, uint64_t moment) const;
    void releaseFinished();
    // The file's entry in `cache`, loaded on first use; nullptr (logged once) on failure.
    void* loadCached(std::map<std::string, void*>& cache, const std::string& file, const char* what,
                     void* (*load)(const char* path));

    std::map<std::string, void*> _chunks;  // full path -> Mix_Chunk
    std::map<std::string, void*> _music;   // full path -> Mix_Music
    std::set<std::string> _reported;
    std::vector<Channel> _channels;
    void* _currentMusic = nullptr;
    float _musicVolume = 1;
    float _effectsVolume = 1;
    int _nextId = 1;
    uint64_t _started = 0;  // effects played
    uint64_t _frame = 0;    // update() calls, one a frame
    bool _pitchNoted = false;
    std::unique_ptr<MixTap> _tap;  // none when the output is not 16-bit
    int _sampleRate = 0;
};

}  // namespace engine
