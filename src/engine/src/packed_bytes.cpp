/*
 * Writes integers into a byte string and reads them back, and computes a CRC-32 checksum.
 * ByteReader consumes its view from the front; a failed read clears ok and returns 0, so a caller
 * can read several values and check ok once.
 */
#include "engine/packed_bytes.h"

namespace eng {

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put_unsigned(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        // Low seven bits first, the top bit meaning more follow: 300 becomes 0xAC 0x02.
        out += static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

void put_signed(std::string& out, std::int64_t v) {
    // Interleaves the signs so small negatives stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
    put_unsigned(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

void put_fixed(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint64_t ByteReader::next_unsigned() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (bytes.empty()) break;
        const auto b = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return v;
    }
    // Reached when the bytes run out or a tenth byte still announces another.
    ok = false;
    return 0;
}

std::int64_t ByteReader::next_signed() {
    const std::uint64_t z = next_unsigned();
    return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
}

std::uint64_t ByteReader::next_fixed(int count) {
    if (bytes.size() < static_cast<std::size_t>(count)) {
        ok = false;
        bytes = {};
        return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i)
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    bytes.remove_prefix(count);
    return v;
}

}  // namespace eng
