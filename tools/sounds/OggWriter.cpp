#include "sounds/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace crostic::sounds {

namespace {

// The encoder's state, released whichever way Write leaves.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

void OggWriter::Write(const AudioBuffer& buffer, const std::filesystem::path& path, float quality) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, buffer.SampleRate(), quality) != 0) {
        throw std::runtime_error("the Vorbis encoder refused " + path.string());
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "crostic-sounds");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    // A fixed serial number: the same music makes the same file.
    ogg_stream_init(&e.stream, 1);
    e.analysing = true;

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    ogg_packet header{};
    ogg_packet comments{};
    ogg_packet codebooks{};
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page{};
    while (ogg_stream_flush(&e.stream, &page) != 0) {
        WritePage(out, page);
    }

    constexpr std::size_t CHUNK = 4096;
    const std::vector<float>& samples = buffer.Samples();
    bool ended = false;
    for (std::size_t at = 0; !ended;) {
        const std::size_t count = std::min(CHUNK, samples.size() - at);
        if (count > 0) {
            float** channels = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
            std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at),
                      samples.begin() + static_cast<std::ptrdiff_t>(at + count), channels[0]);
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));  // 0: the end of the stream
        at += count;
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet{};
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    WritePage(out, page);
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
        if (count == 0) {
            ended = true;
        }
    }
    while (ogg_stream_flush(&e.stream, &page) != 0) {
        WritePage(out, page);
    }
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace crostic::sounds
