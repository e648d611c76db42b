// The pieces of the game's small binary files: a CRC-32 to tell a changed file, and whole
// numbers written in as few bytes as they need (7 bits a byte, low first; signed ones zigzagged
// so that small steps either way stay small).
//
//   std::string out;
//   eng::put_unsigned(out, 300);
//   eng::ByteReader in{out};
//   const std::uint64_t n = in.next_unsigned();   // 300; in.ok turns false on a torn number
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

std::uint32_t crc32(std::string_view bytes);

void put_unsigned(std::string& out, std::uint64_t v);
void put_signed(std::string& out, std::int64_t v);
// bytes little-endian bytes of v, whatever its size.
void put_fixed(std::string& out, std::uint64_t v, int bytes);

struct ByteReader {
    std::string_view bytes;
    bool ok = true;  // false from the first read that ran past the end or was malformed

    std::uint64_t next_unsigned();
    std::int64_t next_signed();
    std::uint64_t next_fixed(int count);
};

}  // namespace eng
