// A folder kept by one process at a time: an advisory lock on a lock file in it, which the
// system lets go of when the process ends in any way, a crash or a kill included, so a folder
// is never left locked.
//
//   eng::FolderLock lock;
//   switch (lock.take(dir / "game.lock")) { case eng::FolderLock::Outcome::held_elsewhere: ... }
#pragma once
#include <filesystem>

namespace eng {

class FolderLock {
public:
    // unavailable: no lock file can be made there, mostly since the folder cannot be written,
    // when no other process can write there either.
    enum class Outcome { taken, held_elsewhere, unavailable };

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    Outcome take(const std::filesystem::path& lock_file);

private:
    int fd_ = -1;
};

}  // namespace eng
