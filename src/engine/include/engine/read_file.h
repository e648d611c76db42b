// Files read whole, the one way anything is read from disk: the open never waits (a pipe in
// the file's place cannot hang the game), only a regular file is read (a device such as
// /dev/zero could never end), and nothing larger than the caller's cap is taken into memory.
//
//   const eng::FileText read = eng::read_file(dir / "board.json", 64 * 1024);
//   if (read.status == eng::FileStatus::read) parse(read.bytes);
//   else if (read.status != eng::FileStatus::missing) report(read.why);
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

// missing: nothing at all is there. A link to nothing is unreadable, not missing: whatever it
// was meant to reach may still hold something.
enum class FileStatus { read, missing, too_large, unreadable };

struct FileText {
    FileStatus status = FileStatus::missing;
    std::string bytes;  // the whole file once read
    std::string why;    // unless read: "Is a directory", "larger than 64 KiB", …
};

// Never throws.
FileText read_file(const std::filesystem::path& file, std::size_t max_bytes);

// "64 KiB", "1 MiB", "300 bytes": a cap as a message says it.
std::string size_in_words(std::size_t bytes);

}  // namespace eng
