#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;

// Plays the game's named sound effects and the looping music, and owns the music and sound
// settings ("Music", "Sound": "On"/"Off", re-read at every use). Each scene has one; the first
// live one is the shared instance and a second destroys itself. Sources are the names of sounds
// on the platform's audio output.
class AudioManager : public ComponentOf<AudioManager, Behaviour> {
  public:
    static inline Ref<AudioManager> instance;

    std::string levelStartSFX = "levelStart";
    std::string coinSFX = "coin";
    std::string winSFX = "win";
    std::string loseSFX = "lose";
    std::string correctSFX = "correct";
    std::string compWordSFX = "compWord";
    std::string wrongSFX = "wrong";
    std::string hintSFX = "hint";
    std::string uiSFX = "ui";
    std::string toggleSFX = "toggle";
    std::string singleWordCompleteSFX = "singleWordComplete";
    std::string multipleWordsCompleteSFX = "multipleWordsComplete";
    std::string music = "music";
    Ref<ScreenObject> musicToggle;
    Ref<ScreenObject> soundToggle;

    // Plays the effect of that name (case-sensitive) unless sound is off.
    void PlaySound(const std::string& name);
    // The buttons' click, through the live scene's manager; silent when there is none.
    static void PlayUiClick();
    // Restarts one source from its beginning.
    void Play(const std::string& source);
    void MusicOnOff();
    void SoundOnOff();
    void ApplyMusicSetting();
    void UpdateSettingsUI();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace crostic
