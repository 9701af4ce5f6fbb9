#include "engine/audio/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

Mix_Chunk* asChunk(void* p) {
    return static_cast<Mix_Chunk*>(p);
}
Mix_Music* asMusic(void* p) {
    return static_cast<Mix_Music*>(p);
}

}  // namespace

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio device (%s); the game plays on without sound", SDL_GetError());
        return nullptr;
    }
    int formats = Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("AudioEngine: no audio device (%s); the game plays on without sound", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if ((formats & (MIX_INIT_OGG | MIX_INIT_MP3)) != (MIX_INIT_OGG | MIX_INIT_MP3)) {
        log("AudioEngine: SDL_mixer lacks %s%s support; such files will not play",
            (formats & MIX_INIT_OGG) ? "" : "Ogg ", (formats & MIX_INIT_MP3) ? "" : "MP3");
    }
    std::unique_ptr<SdlMixerAudioEngine> engine(new SdlMixerAudioEngine);
    engine->_channels.resize(static_cast<size_t>(Mix_AllocateChannels(kChannels)));
    return engine;
}

std::string SdlMixerAudioEngine::describeDevice() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    const char* driver = SDL_GetCurrentAudioDriver();
    std::string text = driver ? driver : "no driver";
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        text += ", " + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels";
    }
    return text;
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : _chunks) {
        Mix_FreeChunk(asChunk(c));
    }
    for (auto& [path, m] : _music) {
        Mix_FreeMusic(asMusic(m));
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* SdlMixerAudioEngine::loadCached(std::map<std::string, void*>& cache, const std::string& file,
                                      const char* what, void* (*load)(const char* path)) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        if (_reported.insert(file).second) {
            log("AudioEngine: %s %s not found on the search paths; it will not play", what,
                file.c_str());
        }
        return nullptr;
    }
    auto it = cache.find(path);
    if (it != cache.end()) {
        return it->second;
    }
    void* loaded = load(path.c_str());
    if (!loaded) {
        if (_reported.insert(file).second) {
            log("AudioEngine: cannot load %s %s (%s); it will not play", what, file.c_str(),
                Mix_GetError());
        }
        return nullptr;
    }
    cache[path] = loaded;
    return loaded;
}

void* SdlMixerAudioEngine::chunk(const std::string& file) {
    return loadCached(_chunks, file, "effect",
                      [](const char* path) -> void* { return Mix_LoadWAV(path); });
}

void* SdlMixerAudioEngine::music(const std::string& file) {
    return loadCached(_music, file, "music",
                      [](const char* path) -> void* { return Mix_LoadMUS(path); });
}

// --- music ---

void SdlMixerAudioEngine::preloadBackgroundMusic(const std::string& file) {
    music(file);
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    void* m = music(file);
    Mix_HaltMusic();
    _currentMusic = m;
    if (!m) {
        return;
    }
    Mix_VolumeMusic(static_cast<int>(std::lround(_musicVolume * MIX_MAX_VOLUME)));
    if (Mix_PlayMusic(asMusic(m), loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play music %s (%s)", file.c_str(), Mix_GetError());
    }
}

void SdlMixerAudioEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
    _currentMusic = nullptr;
}

void SdlMixerAudioEngine::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() const {
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(static_cast<int>(std::lround(_musicVolume * MIX_MAX_VOLUME)));
}

// --- effects ---

int SdlMixerAudioEngine::channelOf(int id) const {
    if (id <= 0) {
        return -1;
    }
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SdlMixerAudioEngine::applyVolume(int channel) {
    float gain = _channels[static_cast<size_t>(channel)].gain;
    Mix_Volume(channel, static_cast<int>(std::lround(gain * _effectsVolume * MIX_MAX_VOLUME)));
}

int SdlMixerAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    if (pitch != 1.0f && !_pitchNoted) {
        _pitchNoted = true;
        logVerbose("AudioEngine: SDL_mixer cannot change pitch; effects play as recorded");
    }
    void* c = file.empty() ? nullptr : chunk(file);
    if (!c) {
        return -1;
    }
    update();  // free the channels of finished effects first
    int channel = Mix_PlayChannel(-1, asChunk(c), loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= _channels.size()) {
        logVerbose("AudioEngine: no free channel for %s (%s)", file.c_str(), Mix_GetError());
        return -1;
    }
    Channel& slot = _channels[static_cast<size_t>(channel)];
    slot.id = _nextId++;
    if (_nextId <= 0) {
        _nextId = 1;  // ids stay positive, even after two billion effects
    }
    slot.gain = std::clamp(gain, 0.0f, 1.0f);
    applyVolume(channel);
    float p = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(channel, left, right);  // 255/255 takes any earlier panning off
    return slot.id;
}

void SdlMixerAudioEngine::stopEffect(int id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        _channels[static_cast<size_t>(channel)].id = 0;
    }
}

void SdlMixerAudioEngine::pauseEffect(int id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlMixerAudioEngine::resumeEffect(int id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlMixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    for (Channel& slot : _channels) {
        slot.id = 0;
    }
}

void SdlMixerAudioEngine::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlMixerAudioEngine::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlMixerAudioEngine::preloadEffect(const std::string& file) {
    chunk(file);
}

void SdlMixerAudioEngine::unloadEffect(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    auto it = _chunks.find(path);
    if (it == _chunks.end()) {
        return;
    }
    // Channels still playing it must stop before the samples are freed.
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (Mix_GetChunk(static_cast<int>(i)) == it->second) {
            Mix_HaltChannel(static_cast<int>(i));
            _channels[i].id = 0;
        }
    }
    Mix_FreeChunk(asChunk(it->second));
    _chunks.erase(it);
}

void SdlMixerAudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    for (size_t i = 0; i < _channels.size(); ++i) {
        applyVolume(static_cast<int>(i));
    }
}

bool SdlMixerAudioEngine::isEffectPlaying(int id) const {
    int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel);
}

void SdlMixerAudioEngine::update() {
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].id != 0 && !Mix_Playing(static_cast<int>(i))) {
            _channels[i].id = 0;
        }
    }
}

}  // namespace engine
