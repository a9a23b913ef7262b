#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/LogCapture.h"
#include "platform/sdl/SdlHaptics.h"

namespace crostic {
namespace {

// Sound through SDL_mixer on SDL's dummy audio device, which plays in real time to nowhere.
class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }
    const std::string sounds = std::string(CROSTIC_SOURCE_DIR) + "/assets/sounds";
};

// The steps the app's frames take after the first one: the library, then the device.
bool Ready(SdlAudio& audio) {
    while (!audio.HasDevice() && audio.LoadNext()) {
    }
    return audio.HasDevice();
}

TEST_F(SdlAudioTest, SourcesPlayStopAndRestartEachOnItsOwnChannel) {
    SdlAudio audio(sounds);
    if (!Ready(audio)) {
        GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    audio.Play("music", true);
    audio.Play("ui");
    EXPECT_TRUE(audio.IsPlaying("music"));
    EXPECT_TRUE(audio.IsPlaying("ui"));
    audio.Play("ui");  // again: stopped and started over, the music goes on
    EXPECT_TRUE(audio.IsPlaying("ui"));
    EXPECT_TRUE(audio.IsPlaying("music"));
    audio.Stop("ui");
    EXPECT_FALSE(audio.IsPlaying("ui"));
    EXPECT_TRUE(audio.IsPlaying("music"));
    audio.Stop("music");
    EXPECT_FALSE(audio.IsPlaying("music"));
    EXPECT_FALSE(audio.IsPlaying("never-played"));
}

TEST_F(SdlAudioTest, EffectsAreDecodedOneACallAndTheMusicIsStreamed) {
    SdlAudio audio(sounds);
    if (!Ready(audio)) {
        GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    size_t effects = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sounds)) {
        effects += entry.path().extension() == ".wav" && entry.path().stem() != "music" ? 1 : 0;
    }
    ASSERT_GT(effects, 1u);
    audio.Play("ui");  // one played before its turn is loaded at once, and only once
    EXPECT_EQ(audio.DecodedCount(), 1u);
    size_t calls = 1;
    while (audio.LoadNext()) {
        ++calls;
        EXPECT_EQ(audio.DecodedCount(), calls);
    }
    EXPECT_EQ(audio.DecodedCount(), effects);
    EXPECT_FALSE(audio.LoadNext());
    audio.Play("music", true);
    EXPECT_TRUE(audio.IsPlaying("music"));
    EXPECT_EQ(audio.DecodedCount(), effects);
}

TEST_F(SdlAudioTest, AMissingSoundIsLoggedOnceAndNeverPlays) {
    LogCapture log;
    SdlAudio audio(sounds);
    Ready(audio);
    audio.Play("no-such-sound");
    audio.Play("no-such-sound");
    EXPECT_FALSE(audio.IsPlaying("no-such-sound"));
    if (audio.HasDevice()) {
        EXPECT_EQ(log.Count(LogLevel::Warning, "no-such-sound"), 1);
    }
}

TEST_F(SdlAudioTest, TheMusicAskedForBeforeTheDeviceOpensStartsWithItButAnEarlyEffectIsNotPlayedLate) {
    struct Case {
        const char* name;
        bool stoppedBeforeOpening;
    };
    for (const Case& c : {Case{"asked for", false}, Case{"asked for, then stopped", true}}) {
        SCOPED_TRACE(c.name);
        SdlAudio audio(sounds);
        audio.Play("music", true);
        audio.Play("ui");
        if (c.stoppedBeforeOpening) {
            audio.Stop("music");
        }
        // The game sees the music as playing as soon as it asked for it, so it does not ask again.
        EXPECT_EQ(audio.IsPlaying("music"), !c.stoppedBeforeOpening);
        EXPECT_FALSE(audio.IsPlaying("ui"));
        if (!Ready(audio)) {
            GTEST_SKIP() << "no audio device, not even SDL's dummy one";
        }
        EXPECT_EQ(audio.IsPlaying("music"), !c.stoppedBeforeOpening);
        EXPECT_FALSE(audio.IsPlaying("ui"));
        EXPECT_EQ(audio.DecodedCount(), 0u);
    }
}

TEST(SdlHapticsTest, WithoutADeviceAPulseIsLogged) {
    SdlHaptics haptics;
    if (haptics.HasDevice()) {
        GTEST_SKIP() << "a real haptic device is attached";
    }
    LogCapture log;
    haptics.Vibrate(40);
    haptics.Vibrate(0);
    EXPECT_EQ(log.Count(LogLevel::Info, "Vibrate 40 ms"), 1);
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace crostic
