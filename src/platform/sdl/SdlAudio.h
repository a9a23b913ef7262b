#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace crostic {

// Sound through SDL_mixer: each named source (assets/sounds/NAME.wav) has its own channel, so
// playing it again stops it and starts it from the beginning while other sources go on; a
// looping source (the music) repeats until stopped. A looping source with a compressed twin
// (NAME.ogg) is streamed from it as it plays, never decoded whole.
// Nothing of it is made before the first frame: the app's frames after it call LoadNext, which
// first loads SDL_mixer's library (and the codecs it brings), then opens the device, then
// decodes one effect a call, so none waits for its file mid-game; one played before its turn is
// loaded then. The looping source asked for before the device opened starts with it; an effect
// asked for then is not played late. Without an audio device (headless, CI) it plays nothing and
// says so once in the log.
class SdlAudio : public AudioOutput {
  public:
    explicit SdlAudio(std::filesystem::path soundDirectory);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice() const { return open_; }
    void Play(const std::string& source, bool loop = false) override;
    void Stop(const std::string& source) override;
    bool IsPlaying(const std::string& source) const override;
    // The next step of getting the sound ready (the library, the device, then the next effect
    // not decoded yet); false once there is nothing left to do.
    bool LoadNext();
    // Sources decoded into memory so far (the streamed music is not one).
    std::size_t DecodedCount() const;

  private:
    struct Source {
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
    };
    enum class Stage { Library, Device, Effects, Silent };
    Source* Find(const std::string& name);
    std::filesystem::path StreamFile(const std::string& name) const;
    void OpenDevice();
    bool DecodeNext();

    std::filesystem::path directory_;
    std::map<std::string, Source> sources_;
    std::vector<std::string> toLoad_;  // effects not decoded yet, in the order they will be
    Mix_Music* music_ = nullptr;
    std::string musicName_;
    std::string loopAsked_;  // the looping source asked for before the device opened
    Stage stage_ = Stage::Library;
    bool open_ = false;
    int channels_ = 0;
};

}  // namespace crostic
