#include "engine/vorbis.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace eng {
namespace {

// Far more than any sound of the game (its music is under a minute of mono), and it keeps a
// damaged file that claims hours from taking the memory.
constexpr std::size_t largest_sound_samples = 64u << 20;
constexpr int little_endian = 0, sample_bytes = 2, is_signed = 1;

using Bytes = std::span<const std::uint8_t>;

// The file, already in memory, as the stream vorbisfile reads; seekable, so it can find the
// stream's length and check its pages.
struct Cursor {
    Bytes bytes;
    std::size_t at = 0;
};

std::size_t read_bytes(void* into, std::size_t size, std::size_t count, void* source) {
    auto& c = *static_cast<Cursor*>(source);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (c.bytes.size() - c.at) / size);
    if (items > 0) std::memcpy(into, c.bytes.data() + c.at, items * size);
    c.at += items * size;
    return items;
}

int seek_bytes(void* source, ogg_int64_t offset, int whence) {
    auto& c = *static_cast<Cursor*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(c.at)
                                                  : static_cast<ogg_int64_t>(c.bytes.size());
    if (offset < -base || offset > static_cast<ogg_int64_t>(c.bytes.size()) - base) return -1;
    c.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long tell_bytes(void* source) { return static_cast<long>(static_cast<Cursor*>(source)->at); }

std::string open_error(int code) {
    switch (code) {
        case OV_ENOTVORBIS: return "an Ogg file, but not Vorbis";
        case OV_EVERSION: return "a Vorbis version this decoder cannot read";
        case OV_EBADHEADER: return "a damaged Vorbis header";
        default: return "not a readable Ogg Vorbis stream (error " + std::to_string(code) + ")";
    }
}

std::string read_error(int code) {
    switch (code) {
        case OV_HOLE: return "damaged part way: a gap in the stream";
        case OV_EBADLINK: return "damaged part way: a broken link in the stream";
        default: return "damaged part way (error " + std::to_string(code) + ")";
    }
}

// vorbisfile passes over a page that fails its checksum, or a file that ends inside a page,
// as if the stream ended or went on there, so a damaged file would play a fragment: every
// byte must belong to a whole page whose checksum holds.
std::string damaged_page(Bytes bytes) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* const into = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::memcpy(into, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_page page;
    std::size_t at = 0;
    for (long step; (step = ogg_sync_pageseek(&sync, &page)) > 0;) at += static_cast<std::size_t>(step);
    ogg_sync_clear(&sync);
    return at == bytes.size()
               ? std::string()
               : "cut short or damaged: the bytes from " + std::to_string(at) + " are no whole Ogg page";
}

class OpenFile {
public:
    explicit OpenFile(Bytes bytes) : cursor_{bytes} {}
    ~OpenFile() {
        if (open_) ov_clear(&file_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int open() {
        const ov_callbacks callbacks{read_bytes, seek_bytes, nullptr, tell_bytes};
        const int code = ov_open_callbacks(&cursor_, &file_, nullptr, 0, callbacks);
        open_ = code == 0;
        return code;
    }
    OggVorbis_File* get() { return &file_; }

private:
    Cursor cursor_;
    OggVorbis_File file_{};
    bool open_ = false;
};

}  // namespace

std::optional<PcmSound> decode_vorbis(Bytes file, std::string& error) {
    error = damaged_page(file);
    if (!error.empty()) return std::nullopt;
    OpenFile vorbis(file);
    if (const int code = vorbis.open(); code != 0) {
        error = open_error(code);
        return std::nullopt;
    }
    const vorbis_info* first = ov_info(vorbis.get(), -1);
    if (first->channels != 1 && first->channels != 2) {
        error = std::to_string(first->channels) + " channels, need 1 or 2";
        return std::nullopt;
    }
    if (first->rate <= 0 || first->rate > largest_sample_rate) {
        error = "sample rate " + std::to_string(first->rate);
        return std::nullopt;
    }
    PcmSound sound{first->channels, static_cast<int>(first->rate), {}};
    const ogg_int64_t frames = ov_pcm_total(vorbis.get(), -1);
    if (frames > 0)
        sound.samples.reserve(std::min(largest_sound_samples, static_cast<std::size_t>(frames) * 2));

    std::array<char, 4096> block;
    for (int section = 0;;) {
        const long got = ov_read(vorbis.get(), block.data(), static_cast<int>(block.size()), little_endian,
                                 sample_bytes, is_signed, &section);
        if (got == 0) break;
        if (got < 0) {
            error = read_error(static_cast<int>(got));
            return std::nullopt;
        }
        // A chained stream may change its layout at a link; the mixer takes one per sound.
        const vorbis_info* now = ov_info(vorbis.get(), section);
        if (now->channels != sound.channels || now->rate != sound.sample_rate) {
            error = "its channels or sample rate change part way";
            return std::nullopt;
        }
        const auto count = static_cast<std::size_t>(got) / sample_bytes;
        if (sound.samples.size() + count > largest_sound_samples) {
            error = "longer than " + std::to_string(largest_sound_samples) + " samples";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const auto lo = static_cast<std::uint8_t>(block[2 * i]),
                       hi = static_cast<std::uint8_t>(block[2 * i + 1]);
            sound.samples.push_back(static_cast<std::int16_t>(lo | hi << 8));
        }
    }
    if (sound.samples.empty()) {
        error = "no samples";
        return std::nullopt;
    }
    return sound;
}

}  // namespace eng
