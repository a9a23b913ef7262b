#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include "sounds/AudioBuffer.h"
#include "sounds/EffectBank.h"
#include "sounds/SoundExporter.h"
#include "sounds/WavWriter.h"

namespace crostic::sounds {
namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::string Tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// Checks every header field of a mono 16-bit PCM file and returns its samples.
std::vector<std::int16_t> ParseWav(const std::vector<std::uint8_t>& bytes, std::uint32_t rate) {
    std::vector<std::int16_t> samples;
    if (bytes.size() < WavWriter::HEADER_BYTES) {
        ADD_FAILURE() << "file shorter than a header: " << bytes.size();
        return samples;
    }
    const auto dataBytes = static_cast<std::uint32_t>(bytes.size() - WavWriter::HEADER_BYTES);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    EXPECT_EQ(Read32(bytes, 4), 36 + dataBytes);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(Read32(bytes, 16), 16u);
    EXPECT_EQ(Read16(bytes, 20), 1);  // PCM
    EXPECT_EQ(Read16(bytes, 22), 1);  // mono
    EXPECT_EQ(Read32(bytes, 24), rate);
    EXPECT_EQ(Read32(bytes, 28), rate * 2);
    EXPECT_EQ(Read16(bytes, 32), 2);
    EXPECT_EQ(Read16(bytes, 34), 16);
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(Read32(bytes, 40), dataBytes);
    EXPECT_EQ(dataBytes % 2, 0u);
    for (std::size_t at = WavWriter::HEADER_BYTES; at + 1 < bytes.size(); at += 2) {
        samples.push_back(static_cast<std::int16_t>(Read16(bytes, at)));
    }
    return samples;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t value : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(value)));
    }
    return peak;
}

double Dbfs(double level) {
    return 20.0 * std::log10(level / 32768.0);
}

TEST(WavWriterTest, WritesHeaderAndRoundedClampedSamples) {
    struct Case {
        int rate;
        std::vector<float> in;
        std::vector<std::int16_t> out;
    };
    const std::vector<Case> cases = {
        {44100, {}, {}},
        {22050,
         {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 1e-6f, std::numeric_limits<float>::quiet_NaN(),
          std::numeric_limits<float>::infinity()},
         {0, 16384, -16384, 32767, -32767, 32767, -32768, 0, 0, 32767}},
    };
    for (const Case& c : cases) {
        AudioBuffer buffer(c.rate, c.in.size());
        std::copy(c.in.begin(), c.in.end(), buffer.Samples().begin());
        const std::vector<std::uint8_t> bytes = WavWriter::Encode(buffer);
        EXPECT_EQ(bytes.size(), WavWriter::HEADER_BYTES + 2 * c.in.size());
        EXPECT_EQ(ParseWav(bytes, static_cast<std::uint32_t>(c.rate)), c.out) << "rate " << c.rate;
    }
}

TEST(EffectBankTest, RejectsNamesTheGameDoesNotPlay) {
    for (const char* name : {"", "Win", "music", "win "}) {
        EXPECT_THROW(EffectBank::Render(name), std::invalid_argument) << '"' << name << '"';
    }
}

// Writes the whole set once into a folder of its own.
class SoundSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps checkouts tested side by side out of each other's folders.
        directory = std::filesystem::path(::testing::TempDir()) /
                    (std::string("crostic-sounds-") + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(directory);
        written = SoundExporter::WriteAll(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::filesystem::path directory;
    std::vector<std::filesystem::path> written;
};

TEST_F(SoundSetTest, WritesExactlyTheFilesTheBuildExpects) {
    std::vector<std::string> names;
    for (const auto& path : written) {
        EXPECT_EQ(path.parent_path(), directory);
        EXPECT_TRUE(path.extension() == ".wav" || path.extension() == ".ogg") << path;
        names.push_back(path.filename().string());
    }
    std::vector<std::string> expected;
    std::stringstream list(CROSTIC_SOUND_FILES);
    for (std::string name; std::getline(list, name, ',');) {
        expected.push_back(name);
    }
    EXPECT_EQ(names, expected);
}

TEST_F(SoundSetTest, EffectsAreShortDistinctCleanAndAtMinusSixDb) {
    std::set<std::vector<std::int16_t>> distinct;
    for (const std::string& name : EffectBank::Names()) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes = ReadFile(directory / (name + ".wav"));
        const std::vector<std::int16_t> samples = ParseWav(bytes, EffectBank::SAMPLE_RATE);
        ASSERT_FALSE(samples.empty());
        const double seconds = static_cast<double>(samples.size()) / EffectBank::SAMPLE_RATE;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 1.2);
        const int peak = Peak(samples);
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_NEAR(Dbfs(peak), -6.0, 0.5);
        // Starting or stopping away from zero would click.
        EXPECT_LE(std::abs(samples.front()), 64);
        EXPECT_LE(std::abs(samples.back()), 64);
        // Fixed seeds: rendering again gives the very same file.
        EXPECT_EQ(bytes, WavWriter::Encode(EffectBank::Render(name)));
        distinct.insert(samples);
    }
    EXPECT_EQ(distinct.size(), EffectBank::Names().size());
}

TEST_F(SoundSetTest, MusicIsLongQuietAndLoopsWithoutASeam) {
    const std::vector<std::int16_t> music = ParseWav(ReadFile(directory / "music.wav"), 22050);
    ASSERT_GT(music.size(), 2u);
    EXPECT_GE(static_cast<double>(music.size()) / 22050, 30.0);
    EXPECT_LE(Dbfs(Peak(music)), -9.0);
    double energy = 0.0;
    for (std::int16_t value : music) {
        energy += static_cast<double>(value) * value;
    }
    EXPECT_GT(Dbfs(std::sqrt(energy / static_cast<double>(music.size()))), -40.0) << "inaudible";

    // Played in a loop, the samples around the join must bend no more sharply than the music
    // does almost everywhere: a jump or a sudden change of slope there is an audible click.
    const auto at = [&](std::size_t i) { return static_cast<int>(music[i % music.size()]); };
    const auto bend = [&](std::size_t i) { return std::abs(at(i + 1) - 2 * at(i) + at(i - 1)); };
    std::vector<int> bends;
    for (std::size_t i = 1; i + 1 < music.size(); ++i) {
        bends.push_back(bend(i));
    }
    std::sort(bends.begin(), bends.end());
    const int ordinary = bends[bends.size() * 99 / 100];
    EXPECT_LE(bend(music.size() - 1), ordinary) << "at the last sample";
    EXPECT_LE(bend(music.size()), ordinary) << "at the first sample";
}

TEST_F(SoundSetTest, TheStreamedMusicIsTheSameMusicCompressed) {
    const std::vector<std::int16_t> master = ParseWav(ReadFile(directory / "music.wav"), 22050);
    OggVorbis_File file;
    ASSERT_EQ(ov_fopen((directory / "music.ogg").string().c_str(), &file), 0);
    const vorbis_info* info = ov_info(&file, -1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->rate, 22050);
    std::vector<std::int16_t> decoded;
    char block[4096];
    int section = 0;
    for (long got = 0; (got = ov_read(&file, block, sizeof block, 0, 2, 1, &section)) > 0;) {
        const auto* samples = reinterpret_cast<const std::int16_t*>(block);
        decoded.insert(decoded.end(), samples, samples + got / 2);
    }
    ov_clear(&file);
    ASSERT_EQ(decoded.size(), master.size());
    // Lossy, but the same music: what is lost is far quieter than what is kept.
    double signal = 0.0;
    double error = 0.0;
    for (std::size_t i = 0; i < master.size(); ++i) {
        signal += static_cast<double>(master[i]) * master[i];
        const double d = static_cast<double>(decoded[i]) - master[i];
        error += d * d;
    }
    EXPECT_GT(10.0 * std::log10(signal / std::max(1.0, error)), 12.0) << "signal to error, dB";
    // A tenth of the master's size or less: the point of streaming it compressed.
    EXPECT_LT(std::filesystem::file_size(directory / "music.ogg") * 10,
              std::filesystem::file_size(directory / "music.wav"));
}

}  // namespace
}  // namespace crostic::sounds
