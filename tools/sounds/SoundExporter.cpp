#include "sounds/SoundExporter.h"

#include <string>

#include "sounds/EffectBank.h"
#include "sounds/MusicLoop.h"
#include "sounds/OggWriter.h"
#include "sounds/WavWriter.h"

namespace crostic::sounds {

std::vector<std::filesystem::path> SoundExporter::WriteAll(const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    std::vector<std::filesystem::path> written;
    for (const std::string& name : EffectBank::Names()) {
        written.push_back(directory / (name + ".wav"));
        WavWriter::Write(EffectBank::Render(name), written.back());
    }
    const AudioBuffer music = MusicLoop::Render();
    written.push_back(directory / (std::string(MUSIC_NAME) + ".wav"));
    WavWriter::Write(music, written.back());
    // What the game plays: the same music, compressed, streamed as it plays.
    written.push_back(directory / (std::string(MUSIC_NAME) + ".ogg"));
    OggWriter::Write(music, written.back());
    return written;
}

}  // namespace crostic::sounds
