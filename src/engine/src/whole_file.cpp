#include "engine/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <regex>

#include "engine/persist.h"
#include "write_all.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

constexpr const char* temp_marker = ".tmp-";
// A name left by a process that died, or taken by someone else, is passed over for the next.
constexpr int temp_name_tries = 100;

// The rename only survives a power loss once the folder entry itself is on disk.
bool sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int sync_error = errno;
    ::close(fd);
    errno = sync_error;
    return synced;
}

std::string failure(const char* step, const fs::path& path, int error) {
    return std::string("cannot ") + step + " \"" + path.string() + "\": " + std::strerror(error);
}

// The file a write replaces: the target itself, or where its links lead. Empty, with why, for
// a link that leads nowhere: what it was meant to reach may be a disk not mounted yet.
fs::path replaced_file(const fs::path& file, std::string& why) {
    struct stat link {};
    if (::lstat(file.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return file;
    std::error_code error;
    fs::path target = fs::canonical(file, error);
    if (error) why = "cannot write through the link \"" + file.string() + "\": " + error.message();
    return target;
}

// A new temporary of this process beside the file: its descriptor, or -1 with errno set.
int create_temporary(const fs::path& file, fs::path& temp) {
    static std::atomic<unsigned> count{0};
    const std::string stem = fs::path(file).concat(temp_marker).string() + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < temp_name_tries; ++attempt) {
        temp = stem + std::to_string(count++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::string write_file_whole(const fs::path& given, std::string_view bytes,
                             void (*at_step)(const char* step)) {
    const auto step = [&](const char* name) {
        if (at_step) at_step(name);
    };
    std::string why;
    const fs::path file = replaced_file(given, why);
    if (!why.empty()) return why;
    fs::path temp;
    const int fd = create_temporary(file, temp);
    if (fd < 0) return failure("create", temp, errno);
    step("created");

    const auto give_up = [&](const char* what, const fs::path& path, int error) {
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
    const fs::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!sync_folder(folder)) return failure("sync", folder, errno);
    persist_files();
    step("done");
    return {};
}

void remove_stale_temporaries(const fs::path& folder) {
    static const std::regex temporary(std::string(".+\\") + temp_marker + "[0-9]+-[0-9]+");
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;  // one that will not go is tried again at the next start
        if (std::regex_match(entry->path().filename().string(), temporary))
            fs::remove(entry->path(), ignored);
    }
}

}  // namespace eng
