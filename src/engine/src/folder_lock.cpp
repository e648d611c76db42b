/*
 * Holds an exclusive lock on a file until the object is destroyed, without ever waiting for
 * another holder. The lock belongs to the open descriptor, so closing that releases it.
 */
#include "engine/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::Outcome FolderLock::take(const std::filesystem::path& lock_file) {
    const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return Outcome::unavailable;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Outcome::unavailable;
    }
    int locked = 0;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Read before close(), which may overwrite errno.
        const bool elsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return elsewhere ? Outcome::held_elsewhere : Outcome::unavailable;
    }
    // The earlier lock is given up only now, so a failed take() leaves it held.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Outcome::taken;
}

}  // namespace eng
