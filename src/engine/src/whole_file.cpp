#include "engine/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/persist.h"

namespace eng {

namespace {

constexpr const char* temp_suffix = ".tmp";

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

// The rename only survives a power loss once the folder entry itself is on disk.
bool sync_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int sync_error = errno;
    ::close(fd);
    errno = sync_error;
    return synced;
}

std::string failure(const char* step, const std::filesystem::path& path, int error) {
    return std::string("cannot ") + step + " \"" + path.string() + "\": " + std::strerror(error);
}

}  // namespace

std::string write_file_whole(const std::filesystem::path& file, std::string_view bytes,
                             void (*at_step)(const char* step)) {
    const auto step = [&](const char* name) {
        if (at_step) at_step(name);
    };
    // A fixed name rather than a unique one: a temporary left behind by a crash is reused.
    const std::filesystem::path temp = std::filesystem::path(file).concat(temp_suffix);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("create", temp, errno);
    step("created");

    const auto give_up = [&](const char* what, const std::filesystem::path& path, int error) {
        ::unlink(temp.c_str());
        return failure(what, path, error);
    };
    // In two halves, so that a crash can be tried with the temporary torn in the middle.
    bool written = write_all(fd, bytes.substr(0, bytes.size() / 2));
    if (written) step("half-written");
    written = written && write_all(fd, bytes.substr(bytes.size() / 2));
    if (written) step("written");
    if (!written || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return give_up("write", temp, error);
    }
    if (::close(fd) != 0) return give_up("write", temp, errno);
    step("synced");
    if (::rename(temp.c_str(), file.c_str()) != 0) return give_up("replace", file, errno);
    step("renamed");
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!sync_folder(folder)) return failure("sync", folder, errno);
    persist_files();
    step("done");
    return {};
}

}  // namespace eng
