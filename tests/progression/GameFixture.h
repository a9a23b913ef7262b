#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/BuildSettings.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TempDir.h"
#include "platform/TextResources.h"

namespace crostic {

// Remembers what the game asked the audio output to do.
class RecordingAudio : public AudioOutput {
  public:
    void Play(const std::string& source, bool loop) override {
        played.push_back(source);
        if (loop) {
            looping.push_back(source);
        }
        playing[source] = true;
    }
    void Stop(const std::string& source) override { playing[source] = false; }
    bool IsPlaying(const std::string& source) const override {
        auto it = playing.find(source);
        return it != playing.end() && it->second;
    }
    std::vector<std::string> played;
    std::vector<std::string> looping;
    std::map<std::string, bool> playing;
};

class RecordingHaptics : public Haptics {
  public:
    void Vibrate(int milliseconds) override { pulses.push_back(milliseconds); }
    std::vector<int> pulses;
};

// A runtime with a real preference store in a fresh folder and recording outputs.
class GameFixture : public ::testing::Test {
  protected:
    static constexpr double STEP = 1.0 / 60.0;

    GameFixture() {
        prefs = std::make_unique<PreferenceStore>(dir.Path() / "prefs.db");
        services.preferences = prefs.get();
        services.dataDirectory = dir.Path();
        services.audio = &audio;
        services.haptics = &haptics;
        runtime = std::make_unique<Runtime>(services);
    }
    ~GameFixture() override { runtime.reset(); }

    void Build(const std::string& name, std::function<void(ScreenObject&)> builder) {
        runtime->RegisterScene(name, std::move(builder));
        runtime->LoadSceneNow(name);
    }
    // The tables of a test fixture folder (tests/fixtures/NAME) and the build's own settings.
    void UseContent(const std::string& fixture) {
        resources = std::make_unique<TextResources>(std::filesystem::path(CROSTIC_SOURCE_DIR) /
                                                    "tests/fixtures" / fixture);
        settings = std::make_unique<BuildSettings>(
            BuildSettings::Load(std::filesystem::path(CROSTIC_SOURCE_DIR) / "config/settings.json"));
        services.resources = resources.get();
        services.settings = settings.get();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->Frame(STEP);
        }
    }

    TempDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    RecordingAudio audio;
    RecordingHaptics haptics;
    std::unique_ptr<TextResources> resources;
    std::unique_ptr<BuildSettings> settings;
    PlatformServices services;
    std::unique_ptr<Runtime> runtime;
};

}  // namespace crostic
