/*
 * Stands in for a sound backend by logging each command as an AudioRequest and updating a small
 * model of what would be playing. Commands go through record(), which appends an entry that the
 * caller then fills in. The log keeps arguments as they were passed, while the model keeps clamped
 * or derived state, and clearRequests() empties the log without touching the model.
 */
#include "engine/audio/NullAudioEngine.h"

#include <algorithm>

namespace engine {

using Kind = AudioRequest::Kind;

// The reference points into the vector, so it holds only until the next record() or
// clearRequests(); callers fill it in at once.
AudioRequest& NullAudioEngine::record(Kind kind) {
    if (_requests.size() >= kRecordLimit) {
        // Drops the older half, 50000 of 100000 entries, so the cost of shifting the rest forward
        // comes once in 50000 requests and not on each one.
        _requests.erase(_requests.begin(), _requests.begin() + kRecordLimit / 2);
    }
    AudioRequest request;
    request.kind = kind;
    _requests.push_back(request);
    return _requests.back();
}

void NullAudioEngine::preloadBackgroundMusic(const std::string& file) {
    record(Kind::PreloadMusic).file = file;
}

void NullAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    AudioRequest& r = record(Kind::PlayMusic);
    r.file = file;
    r.loop = loop;
    _musicFile = file;
    // An empty name is still logged but counts as no music.
    _musicPlaying = !file.empty();
    _musicPaused = false;
}

void NullAudioEngine::stopBackgroundMusic() {
    record(Kind::StopMusic);
    _musicFile.clear();
    _musicPlaying = false;
    _musicPaused = false;
}

void NullAudioEngine::pauseBackgroundMusic() {
    record(Kind::PauseMusic);
    // Pausing while no music plays leaves the flag false.
    _musicPaused = _musicPlaying;
}

void NullAudioEngine::resumeBackgroundMusic() {
    record(Kind::ResumeMusic);
    _musicPaused = false;
}

void NullAudioEngine::setBackgroundMusicVolume(float volume) {
    record(Kind::MusicVolume).volume = volume;
    // A volume of 1.5 is logged as 1.5, while the getter reports 1.
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

int NullAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) {
    AudioRequest& r = record(Kind::PlayEffect);
    r.file = file;
    r.loop = loop;
    r.pitch = pitch;
    r.pan = pan;
    r.gain = gain;
    // An empty name gets -1 and uses up no id, so named effects are numbered 1, 2, 3 without gaps.
    r.id = file.empty() ? -1 : _nextId++;
    if (r.id > 0 && loop) {
        _activeEffects.push_back(r.id);
    }
    return r.id;
}

void NullAudioEngine::stopEffect(int id) {
    record(Kind::StopEffect).id = id;
    _activeEffects.erase(std::remove(_activeEffects.begin(), _activeEffects.end(), id),
                         _activeEffects.end());
}

void NullAudioEngine::pauseEffect(int id) {
    record(Kind::PauseEffect).id = id;
}

void NullAudioEngine::resumeEffect(int id) {
    record(Kind::ResumeEffect).id = id;
}

void NullAudioEngine::stopAllEffects() {
    record(Kind::StopAllEffects);
    _activeEffects.clear();
}

void NullAudioEngine::pauseAllEffects() {
    record(Kind::PauseAllEffects);
}

void NullAudioEngine::resumeAllEffects() {
    record(Kind::ResumeAllEffects);
}

void NullAudioEngine::preloadEffect(const std::string& file) {
    record(Kind::PreloadEffect).file = file;
}

void NullAudioEngine::unloadEffect(const std::string& file) {
    record(Kind::UnloadEffect).file = file;
}

void NullAudioEngine::setEffectsVolume(float volume) {
    record(Kind::EffectsVolume).volume = volume;
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

size_t NullAudioEngine::countRequests(Kind kind) const {
    return static_cast<size_t>(
        std::count_if(_requests.begin(), _requests.end(),
                      [kind](const AudioRequest& r) { return r.kind == kind; }));
}

// Searches from the newest entry back. The pointer is into the log, so use it before the next
// request is recorded.
const AudioRequest* NullAudioEngine::lastRequest(Kind kind) const {
    for (auto it = _requests.rbegin(); it != _requests.rend(); ++it) {
        if (it->kind == kind) {
            return &*it;
        }
    }
    return nullptr;
}

bool NullAudioEngine::isEffectActive(int id) const {
    return std::find(_activeEffects.begin(), _activeEffects.end(), id) != _activeEffects.end();
}

}  // namespace engine
