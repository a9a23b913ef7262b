#pragma once

#include <filesystem>

#include "sounds/AudioBuffer.h"

namespace crostic::sounds {

// Turns a buffer into a mono Ogg Vorbis file (variable bit rate at the given quality, -0.1 to 1):
// a long piece such as the music is then a small file the game streams while it plays.
class OggWriter {
  public:
    static constexpr float DEFAULT_QUALITY = 0.3f;

    // Throws std::runtime_error when the encoder refuses the buffer or the file cannot be
    // written.
    static void Write(const AudioBuffer& buffer, const std::filesystem::path& path,
                      float quality = DEFAULT_QUALITY);
};

}  // namespace crostic::sounds
