/*
 * Turns a recorded path into compact bytes and back, and keeps those bytes in files. write_ghost
 * encodes and then writes; read_ghost loads a file within the size limit and passes it to
 * decode_ghost, which gives no path at all if a check fails. Both directions keep running totals
 * in whole steps, so the encoder and the decoder must change together.
 */
#include "play/ghost_path.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/calendar.h"
#include "engine/packed_bytes.h"
#include "engine/read_file.h"
#include "engine/whole_file.h"

namespace {

constexpr std::string_view magic = "VGHO";
// Compared for equality, so raising it makes files with the old number read as no ghost.
constexpr unsigned char format = 1;
constexpr double steps_per_pixel = 8;
constexpr std::size_t crc_size = 4;
// Hours of play; anything larger is not a path this game wrote.
constexpr std::size_t largest_file = 16u << 20;

std::int64_t to_steps(double pixels) { return std::llround(pixels * steps_per_pixel); }
// Far beyond any room, and small enough that no step can overflow.
bool plausible(double pixels) { return std::isfinite(pixels) && std::abs(pixels) < 1e9; }

}  // namespace

std::string encode_ghost(const GhostPath& path) {
    std::string out(magic);
    out += static_cast<char>(format);
    // The field is unsigned, so a negative score is stored as 0.
    eng::put_unsigned(out, static_cast<std::uint64_t>(std::max(path.score, 0)));
    eng::put_unsigned(out, path.points.size());
    std::int64_t x = 0, y = 0;
    for (const eng::Vec2 p : path.points) {
        // A position the hero cannot have stands where the last one did.
        const std::int64_t nx = plausible(p.x) ? to_steps(p.x) : x;
        const std::int64_t ny = plausible(p.y) ? to_steps(p.y) : y;
        // For points (192, 700) and (193, 698) the steps written are 1536, 5600, then 8, -16.
        eng::put_signed(out, nx - x);
        eng::put_signed(out, ny - y);
        x = nx, y = ny;
    }
    const std::uint32_t crc = eng::crc32(out);
    // Lowest byte first, whatever the machine's own order; decode_ghost puts them back the same
    // way.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((crc >> (8 * i)) & 0xFF);
    return out;
}

std::optional<GhostPath> decode_ghost(std::string_view bytes) {
    // The length test comes first: under 9 bytes, the indexing and the subtraction below would
    // leave the data.
    if (bytes.size() < magic.size() + 1 + crc_size || bytes.substr(0, magic.size()) != magic ||
        static_cast<unsigned char>(bytes[magic.size()]) != format)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - crc_size);
    std::uint32_t stored = 0;
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set the
    // higher bits too.
    for (std::size_t i = 0; i < crc_size; ++i)
        stored |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[body.size() + i])) << (8 * i);
    if (eng::crc32(body) != stored) return std::nullopt;

    eng::ByteReader in{body.substr(magic.size() + 1)};
    GhostPath path;
    const std::uint64_t score = in.next_unsigned(), frames = in.next_unsigned();
    // Every frame takes at least a byte an axis.
    if (!in.ok || score > INT32_MAX || frames > in.bytes.size() / 2) return std::nullopt;
    path.score = static_cast<int>(score);
    // The count is at most half the bytes left, so a false one cannot ask for far more memory than
    // the file justifies.
    path.points.reserve(frames);
    // Summed as unsigned, so a file crafted to overflow wraps instead of misbehaving.
    std::uint64_t x = 0, y = 0;
    for (std::uint64_t i = 0; i < frames; ++i) {
        x += static_cast<std::uint64_t>(in.next_signed());
        y += static_cast<std::uint64_t>(in.next_signed());
        // Back to signed before dividing, so a total of -16 steps gives -2 pixels and not a huge
        // number.
        path.points.push_back(
            {static_cast<std::int64_t>(x) / steps_per_pixel, static_cast<std::int64_t>(y) / steps_per_pixel});
    }
    // Bytes left over after the last frame also reject the file.
    if (!in.ok || !in.bytes.empty()) return std::nullopt;
    return path;
}

std::string ghost_file_name(GameMode mode) {
    // Every mode but time gets the classic name, daily included, so a daily run has to ask for
    // daily_ghost_file_name instead.
    return mode == GameMode::time ? "ghost-time.bin" : "ghost-classic.bin";
}

std::string daily_ghost_file_name(std::uint32_t day) {
    return std::string(daily_ghost_prefix) + day_text(day) + ".bin";
}

void remove_other_daily_ghosts(const std::filesystem::path& dir, std::uint32_t day) {
    const std::string kept = daily_ghost_file_name(day);
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(daily_ghost_prefix) && name.ends_with(".bin") && name != kept)
            std::filesystem::remove(entry.path(), error);
    }
}

bool write_ghost(const std::filesystem::path& file, const GhostPath& path) {
    const std::string why = eng::write_file_whole(file, encode_ghost(path));
    if (!why.empty()) std::fprintf(stderr, "ghost: %s\n", why.c_str());
    return why.empty();
}

std::optional<GhostPath> read_ghost(const std::filesystem::path& file) {
    const eng::FileText read = eng::read_file(file, largest_file);
    if (read.status != eng::FileStatus::read) return std::nullopt;
    return decode_ghost(read.bytes);
}
