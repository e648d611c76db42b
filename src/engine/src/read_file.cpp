/*
 * Reads a whole regular file into memory under a size limit, and answers with a status, the bytes
 * and a reason in words. read_file first judges the name, telling a missing file from an
 * unreadable one, then opens it and hands the descriptor to read_open, which checks and reads what
 * was really opened. Closing stays with read_file, so read_open can return early from any step
 * without leaking the descriptor.
 */
#include "engine/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

constexpr std::size_t kibibyte = 1024;

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "not a regular file";
}

FileText failed(FileStatus status, std::string why) { return {status, {}, std::move(why)}; }

FileText too_large(std::size_t max_bytes) {
    return failed(FileStatus::too_large, "larger than " + size_in_words(max_bytes));
}

// Reads to the end, at most max_bytes: a file still growing while it is read stops there.
FileText read_open(int fd, std::size_t max_bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return failed(FileStatus::unreadable, std::strerror(errno));
    // Checked again on what was opened, since the name may have changed hands since.
    if (!S_ISREG(info.st_mode)) return failed(FileStatus::unreadable, kind_of(info.st_mode));
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) return too_large(max_bytes);
    FileText text{FileStatus::read, {}, {}};
    text.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * kibibyte];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return text;
        if (got < 0) {
            // A signal that arrives before any data is no failure, so the read is tried again.
            if (errno == EINTR) continue;
            return failed(FileStatus::unreadable, std::strerror(errno));
        }
        // The size from fstat may be out of date, so the limit is held against the bytes that
        // arrive. With max_bytes 100 and 90 kept, a read of 10 still fits and one of 11 is
        // refused.
        if (text.bytes.size() + static_cast<std::size_t>(got) > max_bytes) return too_large(max_bytes);
        text.bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

FileText read_file(const std::filesystem::path& file, std::size_t max_bytes) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        // Kept now, because the lstat below may overwrite errno.
        const int error = errno;
        if (error != ENOENT && error != ENOTDIR) return failed(FileStatus::unreadable, std::strerror(error));
        struct stat link {};
        if (::lstat(file.c_str(), &link) == 0) return failed(FileStatus::unreadable, "a link to nothing");
        return failed(FileStatus::missing, std::strerror(error));
    }
    // A device is never opened at all: opening some of them does something.
    if (!S_ISREG(info.st_mode)) return failed(FileStatus::unreadable, kind_of(info.st_mode));
    // Without O_NONBLOCK, a pipe put under this name since the check could hold the open until a
    // writer came.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(FileStatus::unreadable, std::strerror(errno));
    FileText text = read_open(fd, max_bytes);
    ::close(fd);
    return text;
}

std::string size_in_words(std::size_t bytes) {
    const std::size_t mebibyte = kibibyte * kibibyte;
    // Only exact multiples take the larger unit: 2097152 gives "2 MiB", but 1536 stays "1536
    // bytes".
    if (bytes >= mebibyte && bytes % mebibyte == 0) return std::to_string(bytes / mebibyte) + " MiB";
    if (bytes >= kibibyte && bytes % kibibyte == 0) return std::to_string(bytes / kibibyte) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace eng
