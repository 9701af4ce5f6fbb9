#pragma once

#include <string>

#include "engine/base/Ref.h"

// The one place through which the game plays music and effects. It wraps the engine's audio
// engine and adds one on/off switch: while the sound is off, requests to play are ignored.
// Callers pass bare file names ("sound_button.ogg"); the search paths find them.
class Sound : public engine::Ref {
public:
    static Sound* getInstance();
    // Drops the singleton (tests).
    static void destroyInstance();

    // Sound on; music and effects at full volume, not ducked.
    void initSound();
    // Loops `file` as the background music, replacing what plays; ignored when off or empty.
    void playMusic(const std::string& file);
    // The effect's id, or -1 when off or empty.
    int playEffect(const std::string& file, bool loop = false);
    void stopEffect(int id);
    // These two do not look at the switch.
    void pauseMusic();
    void resumeMusic();
    // Switching off pauses the music and the effects that play; switching on resumes them.
    void setCloseSound(bool closed);
    void switchSound();
    bool isSoundClosed() const { return _closed; }

    // The player's volumes, 0..100 percent of full (kept within), applied at once; the
    // switch above works on top of them.
    void setMusicVolume(int percent);
    int getMusicVolume() const { return _musicPercent; }
    void setEffectsVolume(int percent);
    int getEffectsVolume() const { return _effectsPercent; }
    // While the game is paused the music plays on, quieter: this share of its volume.
    static constexpr float kDuckedMusic = 0.3f;
    void setMusicDucked(bool ducked);
    bool isMusicDucked() const { return _ducked; }

private:
    Sound() = default;
    ~Sound() override;

    void applyVolumes();

    bool _closed = false;
    int _musicPercent = 100;
    int _effectsPercent = 100;
    bool _ducked = false;
};
