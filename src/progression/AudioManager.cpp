#include "progression/AudioManager.h"

#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"

namespace crostic {

namespace {

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}
AudioOutput& Output() {
    return *Runtime::Instance().Services().audio;
}

}  // namespace

void AudioManager::Awake() {
    if (AudioManager* live = instance.Get(); live != nullptr && live != this) {
        Runtime::Instance().Destroy(&Object());
        return;
    }
    instance = Ref<AudioManager>(this);
    if (!Prefs().HasKey("Music")) {
        Prefs().SetString("Music", "On");
    }
    if (!Prefs().HasKey("Sound")) {
        Prefs().SetString("Sound", "On");
    }
    ApplyMusicSetting();
}

void AudioManager::Start() {
    if (instance.Get() == this) {
        UpdateSettingsUI();
    }
}

void AudioManager::OnDestroy() {
    if (instance.Get() == this) {
        instance = Ref<AudioManager>();
    }
}

void AudioManager::PlayUiClick() {
    if (AudioManager* audio = instance.Get()) {
        audio->PlaySound("ui");
    }
}

void AudioManager::PlaySound(const std::string& name) {
    if (Prefs().GetString("Sound") == "Off") {
        return;
    }
    const std::pair<const char*, const std::string*> table[] = {
        {"win", &winSFX},
        {"correct", &correctSFX},
        {"multipleWordsComplete", &multipleWordsCompleteSFX},
        {"singleWordComplete", &singleWordCompleteSFX},
        {"toggle", &toggleSFX},
        {"hint", &hintSFX},
        {"ui", &uiSFX},
        {"compWord", &compWordSFX},
        {"lose", &loseSFX},
        {"coin", &coinSFX},
        {"wrong", &wrongSFX},
        {"levelStart", &levelStartSFX},
    };
    for (const auto& [effect, source] : table) {
        if (name == effect) {
            Play(*source);
            return;
        }
    }
}

void AudioManager::Play(const std::string& source) {
    if (source.empty()) {
        return;
    }
    Output().Stop(source);
    Output().Play(source, false);
}

void AudioManager::ApplyMusicSetting() {
    if (Prefs().GetString("Music") == "On") {
        if (!Output().IsPlaying(music)) {
            Output().Play(music, true);
        }
    } else {
        Output().Stop(music);
    }
}

void AudioManager::MusicOnOff() {
    Prefs().SetString("Music", Prefs().GetString("Music") == "On" ? "Off" : "On");
    ApplyMusicSetting();
    UpdateSettingsUI();
}

void AudioManager::SoundOnOff() {
    Prefs().SetString("Sound", Prefs().GetString("Sound") == "On" ? "Off" : "On");
    UpdateSettingsUI();
}

void AudioManager::UpdateSettingsUI() {
    if (Runtime::Instance().ActiveSceneName() == "Tutorial") {
        return;
    }
    if (ScreenObject* m = musicToggle.Get()) {
        m->SetActive(Prefs().GetString("Music") == "On");
    }
    if (ScreenObject* s = soundToggle.Get()) {
        s->SetActive(Prefs().GetString("Sound") == "On");
    }
}

}  // namespace crostic
