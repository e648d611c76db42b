/*
 * Each failing step prints its line through report, whose false is passed straight back to the
 * caller. Up to the rename, a failure removes the temporary file and leaves the target as it was.
 * After it, the new file is already in place, and false means only that the folder could not be
 * synced.
 */
#include "core/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool report(const char* step, const std::filesystem::path& path, int error) {
    std::fprintf(stderr, "vorlin: cannot %s \"%s\": %s\n", step, path.c_str(), std::strerror(error));
    return false;
}

// One write may take only part of the data: if 4 of 10 bytes go, the next turn offers the other 6.
// A call interrupted by a signal is tried again.
bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool write_file_whole(const std::filesystem::path& file, std::string_view bytes) {
    // Beside the target, because a rename cannot cross file systems.
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return report("create", temp, errno);
    const auto give_up = [&](const char* step, const std::filesystem::path& where, int error) {
        ::unlink(temp.c_str());
        return report(step, where, error);
    };
    if (!write_all(fd, bytes) || ::fsync(fd) != 0) {
        // Kept now, as close and unlink may change errno before it is reported.
        const int error = errno;
        ::close(fd);
        return give_up("write", temp, error);
    }
    if (::close(fd) != 0) return give_up("write", temp, errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) return give_up("replace", file, errno);
    // The rename only survives a power loss once the folder entry itself is on disk.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return report("sync", folder, errno);
    const bool synced = ::fsync(dir) == 0;
    const int error = errno;
    ::close(dir);
    return synced || report("sync", folder, error);
}
