/*
 * Turns file names into cached SDL_mixer chunks and music, plays them, and keeps a table of which
 * effect id holds each mixer channel. create() opens the device and, for 16-bit output, attaches a
 * MixTap whose callback counts the mixed frames on the mixer thread. That count lets playEffect
 * merge equal requests made at the same moment of the mix, and lets holdMixer and mixUntil run the
 * mix up to a chosen frame. update() clears the table entries of ended effects and advances the
 * frame counter that replaces the count when there is no tap.
 */
#include "engine/audio/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// Full volume in the game's terms mixes below the mixer's full scale: a busy sea sums a
// dozen effects over the music, and SDL_mixer clips what goes past it. Levels of the
// mixer's range, 0..1.
constexpr float kMusicLevel = 0.5f;
constexpr float kEffectLevel = 0.35f;
// Copies of one effect that play at once; a new one cuts the oldest. Rapid fire asks for a
// shot every few frames, and the copies would pile up past any headroom.
constexpr int kMaxCopies = 4;

// With SDL_mixer's maximum of 128, the music level 0.5 gives 64 and the effect level 0.35 gives
// 44.8, rounded to 45.
int mixerVolume(float level) {
    return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
}

Mix_Chunk* asChunk(void* p) {
    return static_cast<Mix_Chunk*>(p);
}
Mix_Music* asMusic(void* p) {
    return static_cast<Mix_Music*>(p);
}

// How long mixUntil waits for the device before it gives up on it.
constexpr auto kMixWait = std::chrono::seconds(10);

// SDL_mixer does not say which device it opened; it is the one open output of the process.
SDL_AudioDeviceID findOpenDevice() {
    // An id that is not open reports SDL_AUDIO_STOPPED, so the first other answer, playing or
    // paused, marks the open device. No device has id 0, which leaves it free to mean none found.
    constexpr SDL_AudioDeviceID kHighestId = 32;
    for (SDL_AudioDeviceID id = 1; id <= kHighestId; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) {
            return id;
        }
    }
    return 0;
}

}  // namespace

// Shared by two threads: the callback reads held and limit under the mutex, and the engine takes
// the same mutex to change them. The device id is set before the callback is registered and stays
// fixed after that.
struct SdlMixerAudioEngine::MixTap {
    MixTap(int rate, int channels) : meter(rate, channels) {}

    // On the mixer thread, after each piece of the mix. A held mixer pauses its device once
    // it reaches its limit; from inside the call-back that takes no lock.
    static void SDLCALL postMix(void* tap, Uint8* stream, int length) {
        auto* self = static_cast<MixTap*>(tap);
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            // SDL gives the length in bytes and the meter takes a count of samples over all
            // channels: 4096 bytes are 2048 samples, or 1024 stereo frames.
            self->meter.add(reinterpret_cast<const int16_t*>(stream),
                            static_cast<size_t>(length) / sizeof(int16_t));
            // The test comes after a whole piece, so the count can run past the limit. With pieces
            // of 1024 frames and a limit of 1500, the device pauses at 2048.
            if (self->held && self->meter.levels().frames >= self->limit) {
                SDL_PauseAudioDevice(self->device, 1);
            }
        }
        // Notifies after the lock is released, so the thread waiting in mixUntil can take the
        // mutex at once.
        self->mixed.notify_all();
    }

    mutable std::mutex mutex;
    std::condition_variable mixed;
    MixMeter meter;
    SDL_AudioDeviceID device = 0;  // SDL's id of the device SDL_mixer opened; 0 unknown
    bool held = false;             // the mixer stops at `limit`
    long limit = 0;                // sample frames
};

// Defined here because MixTap is complete only in this file, and both constructor and destructor
// need the whole type for the unique_ptr member.
SdlMixerAudioEngine::SdlMixerAudioEngine() = default;

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio device (%s); the game plays on without sound", SDL_GetError());
        return nullptr;
    }
    int formats = Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("AudioEngine: no audio device (%s); the game plays on without sound", Mix_GetError());
        // Undoes the steps already taken, in reverse order, so a failed create() leaves no
        // subsystem open.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A missing decoder is only logged, since files in other formats can still play.
    if ((formats & (MIX_INIT_OGG | MIX_INIT_MP3)) != (MIX_INIT_OGG | MIX_INIT_MP3)) {
        log("AudioEngine: SDL_mixer lacks %s%s support; such files will not play",
            (formats & MIX_INIT_OGG) ? "" : "Ogg ", (formats & MIX_INIT_MP3) ? "" : "MP3");
    }
    std::unique_ptr<SdlMixerAudioEngine> engine(new SdlMixerAudioEngine);
    // Sized by what the mixer really allocated, so a mixer channel number is also the index of its
    // slot in the table.
    engine->_channels.resize(static_cast<size_t>(Mix_AllocateChannels(kChannels)));
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The callback reads samples as native 16-bit integers. With another format there is no tap:
    // the sample rate stays 0, levels are empty, the mixer cannot be held, and mixMoment() counts
    // game frames.
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS) {
        engine->_sampleRate = rate;
        engine->_tap = std::make_unique<MixTap>(rate, channels);
        engine->_tap->device = findOpenDevice();
        Mix_SetPostMix(&MixTap::postMix, engine->_tap.get());
    }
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
    releaseMixer();
    if (_tap) {
        // The callback holds a raw pointer to the tap, so it is taken off before the tap is
        // destroyed with the other members.
        Mix_SetPostMix(nullptr, nullptr);
        MixMeter::Levels levels = mixLevels();
        logVerbose(
            "AudioEngine: %.1f s mixed, peak %.0f %% of full scale, %.3f %% of samples "
            "and %.1f %% of 100 ms blocks clipped",
            static_cast<double>(levels.frames) / _sampleRate, levels.peak * 100.0,
            levels.clippedShare * 100, levels.clippedBlockShare * 100);
    }
    // Playback stops before any samples are freed, and everything is freed while the mixer is
    // still open.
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

// The cache is keyed by the resolved path, so two names that lead to one file share a single load.
// Failures are not cached: a later call tries again, and _reported, shared by music and effects,
// keeps the log to one line for each name.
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
    // The lambda turns the typed result into the void* that loadCached handles for chunks and
    // music alike.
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
    // Loads before halting, so the old track plays on during the load. If the new file fails to
    // load, the old music stops all the same.
    void* m = music(file);
    Mix_HaltMusic();
    _currentMusic = m;
    if (!m) {
        return;
    }
    Mix_VolumeMusic(mixerVolume(_musicVolume * kMusicLevel));
    // For music the count is the number of plays, so 1 plays once; -1 repeats without end.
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
    // SDL_mixer counts paused music as playing, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(_musicVolume * kMusicLevel));
}

// --- effects ---

int SdlMixerAudioEngine::channelOf(int id) const {
    // Free slots hold id 0, so looking up 0 would match a free channel. The -1 from a failed
    // playEffect ends here too, which makes stopping, pausing or resuming it do nothing.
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
    // A gain of 0.5 at effects volume 0.8 gives 0.5 * 0.8 * 0.35 = 0.14 of the range, or 18 of
    // 128.
    Mix_Volume(channel, mixerVolume(gain * _effectsVolume * kEffectLevel));
}

int SdlMixerAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    if (pitch != 1.0f && !_pitchNoted) {
        _pitchNoted = true;
        logVerbose("AudioEngine: SDL_mixer cannot change pitch; effects play as recorded");
    }
    // An empty name returns -1 without a search or a log line.
    void* c = file.empty() ? nullptr : chunk(file);
    if (!c) {
        return -1;
    }
    // An ended effect keeps its id in the table until this runs, and would otherwise count as a
    // live copy in startingWith and limitCopies.
    releaseFinished();  // free the channels of finished effects first
    // The same effect asked for again before the mixer has moved on (coins of several
    // catches reaching the counter together) would start in the same piece of the mix, in
    // phase with itself: only louder, never richer.
    const uint64_t moment = mixMoment();
    // The caller shares the id of the copy already starting, so its own loop, pan and gain are not
    // used, and stopping that id stops the sound for both callers.
    if (int together = startingWith(c, moment)) {
        return together;
    }
    // Runs before the new copy starts, so with four playing the oldest is cut first and the count
    // stays at four.
    limitCopies(c);
    // Channel -1 asks for the first free one. Here the count is of repeats, so 0 plays once,
    // unlike the count for music.
    int channel = Mix_PlayChannel(-1, asChunk(c), loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= _channels.size()) {
        logVerbose("AudioEngine: no free channel for %s (%s)", file.c_str(), Mix_GetError());
        return -1;
    }
    Channel& slot = _channels[static_cast<size_t>(channel)];
    slot.id = _nextId++;
    slot.started = ++_started;
    slot.moment = moment;
    if (_nextId <= 0) {
        _nextId = 1;  // ids stay positive, even after two billion effects
    }
    slot.gain = std::clamp(gain, 0.0f, 1.0f);
    // A mixer channel keeps the volume of its previous effect, so it is set again for each start.
    applyVolume(channel);
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only turns down the far side: 0.5 gives left 128 and right 255, and -1 gives left
    // 255 and right 0.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(channel, left, right);  // 255/255 takes any earlier panning off
    return slot.id;
}

// The count moves on one piece of the mix at a time, so calls made between two callbacks get the
// same value and are taken as simultaneous. Without a tap, the value changes once for each
// update().
uint64_t SdlMixerAudioEngine::mixMoment() const {
    if (!_tap) {
        return _frame;
    }
    std::lock_guard<std::mutex> lock(_tap->mutex);
    return static_cast<uint64_t>(_tap->meter.levels().frames);
}

int SdlMixerAudioEngine::startingWith(void* chunk, uint64_t moment) const {
    for (size_t i = 0; i < _channels.size(); ++i) {
        // The id must be tested as well, because Mix_GetChunk still returns the last chunk of a
        // channel that has finished.
        if (_channels[i].id != 0 && _channels[i].moment == moment &&
            Mix_GetChunk(static_cast<int>(i)) == chunk) {
            return _channels[i].id;
        }
    }
    return 0;
}

void SdlMixerAudioEngine::limitCopies(void* chunk) {
    int copies = 0;
    int oldest = -1;
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].id != 0 && Mix_GetChunk(static_cast<int>(i)) == chunk) {
            ++copies;
            // The lowest start number is the oldest: among copies numbered 7, 3, 9 and 5, the one
            // with 3 is cut.
            if (oldest < 0 ||
                _channels[i].started < _channels[static_cast<size_t>(oldest)].started) {
                oldest = static_cast<int>(i);
            }
        }
    }
    if (copies >= kMaxCopies) {
        Mix_HaltChannel(oldest);
        _channels[static_cast<size_t>(oldest)].id = 0;
    }
}

void SdlMixerAudioEngine::stopEffect(int id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        // Clearing the id at once makes it invalid without waiting for the next releaseFinished().
        _channels[static_cast<size_t>(channel)].id = 0;
    }
}

void SdlMixerAudioEngine::pauseEffect(int id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        // A paused channel still counts as playing for Mix_Playing, so releaseFinished() leaves
        // its id in place and resumeEffect can find it.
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
    // Channel -1 means all channels, here and in the pause and resume calls below.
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
    // loadCached never stores an empty path, so a name that cannot be resolved finds nothing here.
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
    // Reapplies each slot's own gain, so effects already playing change at once and keep their
    // relative loudness.
    for (size_t i = 0; i < _channels.size(); ++i) {
        applyVolume(static_cast<int>(i));
    }
}

bool SdlMixerAudioEngine::isEffectPlaying(int id) const {
    int channel = channelOf(id);
    // The table may still hold the id of an effect that ended since the last releaseFinished(), so
    // the mixer is asked too.
    return channel >= 0 && Mix_Playing(channel);
}

MixMeter::Levels SdlMixerAudioEngine::mixLevels() const {
    if (!_tap) {
        return {};
    }
    std::lock_guard<std::mutex> lock(_tap->mutex);
    return _tap->meter.levels();
}

void SdlMixerAudioEngine::resetMixLevels() {
    if (_tap) {
        std::lock_guard<std::mutex> lock(_tap->mutex);
        _tap->meter.reset();
        // With the limit back at 0, a held mixer stops after its next piece until mixUntil sets a
        // target on the new count.
        _tap->limit = 0;
    }
}

bool SdlMixerAudioEngine::holdMixer() {
    // Holding needs the meter to count frames and the device id to pause the output.
    if (!_tap || _tap->device == 0) {
        return false;
    }
    std::lock_guard<std::mutex> lock(_tap->mutex);
    _tap->held = true;
    _tap->limit = 0;  // stops after the piece it is mixing now
    return true;
}

bool SdlMixerAudioEngine::mixUntil(long frames) {
    if (!_tap || !_tap->held) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(_tap->mutex);
        // Set before the device resumes; with the old limit, the callback would pause it again
        // after one piece.
        _tap->limit = frames;
        if (_tap->meter.levels().frames >= frames) {
            return true;
        }
    }
    // Not under the tap's lock: the device's lock comes first on the mixer thread.
    SDL_PauseAudioDevice(_tap->device, 0);
    std::unique_lock<std::mutex> lock(_tap->mutex);
    // The condition is checked before waiting, so a target reached between the resume and this
    // line is not missed. If the wait times out short of the target, the result is false.
    return _tap->mixed.wait_for(lock, kMixWait,
                                [&] { return _tap->meter.levels().frames >= frames; });
}

void SdlMixerAudioEngine::releaseMixer() {
    if (!_tap || !_tap->held) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_tap->mutex);
        // Cleared before the device resumes, or the callback could pause it again.
        _tap->held = false;
    }
    SDL_PauseAudioDevice(_tap->device, 0);
}

void SdlMixerAudioEngine::update() {
    releaseFinished();
    ++_frame;
}

// Slots are freed by polling the mixer, both once a frame from update() and before each new
// effect.
void SdlMixerAudioEngine::releaseFinished() {
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].id != 0 && !Mix_Playing(static_cast<int>(i))) {
            _channels[i].id = 0;
        }
    }
}

}  // namespace engine
