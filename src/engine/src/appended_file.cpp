/*
 * Appends bytes to a log whose size is capped by renaming a full file to its older part and
 * starting a new one. Each call opens, measures, writes and closes; an empty result means success,
 * otherwise it says which step failed.
 */
#include "engine/appended_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "write_all.h"

namespace eng {

namespace {

std::string failure(const char* step, const std::filesystem::path& path, const char* why) {
    return std::string("cannot ") + step + " \"" + path.string() + "\": " + why;
}

// The log open for adding, or -1 with why.
int open_log(const std::filesystem::path& file, std::string& why) {
    // O_NOFOLLOW refuses a link at the file's own name, and O_NONBLOCK keeps the open from hanging
    // on a pipe without a reader.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = failure("open", file, std::strerror(errno));
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = failure("open", file, "not a regular file");
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::filesystem::path older_part(const std::filesystem::path& file) {
    return std::filesystem::path(file).concat(".1");
}

std::string append_to_file(const std::filesystem::path& file, std::string_view bytes, std::uintmax_t cap) {
    std::string why;
    int fd = open_log(file, why);
    if (fd < 0) return why;
    struct stat info {};
    // With a cap of 1000 and 900 bytes present, 100 more still fit but 101 move the file aside. An
    // empty file is never moved, so a single oversized write goes in whole.
    if (::fstat(fd, &info) == 0 && info.st_size > 0 &&
        static_cast<std::uintmax_t>(info.st_size) + bytes.size() > cap) {
        ::close(fd);
        // The rename replaces an earlier older part, so just one is kept.
        if (::rename(file.c_str(), older_part(file).c_str()) != 0)
            return failure("move aside", file, std::strerror(errno));
        fd = open_log(file, why);
        if (fd < 0) return why;
    }
    // The message is built before close, which may change errno.
    if (!write_all(fd, bytes)) why = failure("write", file, std::strerror(errno));
    ::close(fd);
    return why;
}

}  // namespace eng
