/*
 * Reads a sound file into memory and hands its bytes to the Vorbis or WAV decoder, chosen by the
 * first four bytes and not by the file's extension. An empty result comes with the reason in
 * error.
 */
#include "engine/sound_file.h"

#include <algorithm>
#include <string_view>

#include "engine/read_file.h"
#include "engine/vorbis.h"
#include "engine/wav.h"

namespace eng {
namespace {

constexpr std::size_t largest_file = 256u << 20;  // minutes of uncompressed music

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view magic) {
    // The length is tested first, so a file shorter than the magic, even an empty one, is no match
    // and nothing past its end is read.
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char c, std::uint8_t byte) { return static_cast<std::uint8_t>(c) == byte; });
}

}  // namespace

std::optional<PcmSound> decode_sound(std::span<const std::uint8_t> file, std::string& error) {
    if (starts_with(file, "OggS")) return decode_vorbis(file, error);
    if (starts_with(file, "RIFF")) return parse_wav(file, error);
    error = "neither Ogg Vorbis nor a RIFF WAVE file";
    return std::nullopt;
}

std::optional<PcmSound> read_sound(const std::filesystem::path& file, std::string& error) {
    error.clear();
    const FileText read = read_file(file, largest_file);
    if (read.status != FileStatus::read) {
        error = read.why;
        return std::nullopt;
    }
    return decode_sound({reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size()}, error);
}

}  // namespace eng
