/*
 * Compresses a run of mono float samples into an Ogg Vorbis file. Encoder writes the three headers
 * as it is built, then feed() passes samples through the analyser, which yields blocks, then
 * packets, then Ogg pages that go to the file. Samples must arrive in order, and one empty feed
 * must come last to close the stream.
 */
#include "ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace ag {

namespace {

// Vorbis's own scale, -0.1 .. 1: well above where its artefacts can be heard in these soft
// synthesised sounds, at a tenth of their uncompressed size.
constexpr float quality = 0.6f;
// Fixed rather than random, so that a file is the same on every build.
constexpr int stream_serial = 1;
constexpr int chunk = 4096;

class Encoder {
public:
    explicit Encoder(std::ofstream& out) : out_(out) {
        vorbis_info_init(&info_);
        // A constructor that throws gets no destructor call, so info_ has to be cleared by hand
        // here.
        if (vorbis_encode_init_vbr(&info_, 1, sample_rate, quality) != 0) {
            vorbis_info_clear(&info_);
            throw std::runtime_error("libvorbisenc refuses mono at " + std::to_string(sample_rate) + " Hz");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, stream_serial);
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The audio starts on a page of its own, as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page)) write(page);
    }
    // Teardown runs in reverse of setup: the block refers to the analyser state, and that refers
    // to info_, so info_ goes last.
    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // The libvorbis structs point at one another, so a copy would still refer to this object's
    // members and free their memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // An empty span ends the stream.
    void feed(const float* samples, int count) {
        if (count > 0) {
            float* const into = vorbis_analysis_buffer(&dsp_, count)[0];
            std::transform(samples, samples + count, into,
                           [](float s) { return std::clamp(s, -1.0f, 1.0f); });
        }
        // A count of zero tells libvorbis that the input is over; the packets that follow include
        // the one marked as last, which makes ogg_stream_pageout release a final page that is not
        // yet full.
        vorbis_analysis_wrote(&dsp_, count);
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page)) write(page);
            }
        }
    }

private:
    void write(const ogg_page& page) {
        out_.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out_.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    std::ofstream& out_;
    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
};

}  // namespace

void write_vorbis(const std::filesystem::path& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    {
        Encoder encoder(out);
        // 10000 samples go in as 4096, 4096 and 1808.
        for (std::size_t at = 0; at < samples.size(); at += chunk)
            encoder.feed(samples.data() + at,
                         static_cast<int>(std::min<std::size_t>(chunk, samples.size() - at)));
        encoder.feed(nullptr, 0);
    }
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace ag
