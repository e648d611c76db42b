// Private to the engine's file writers: all of the bytes to an open file, through short
// writes and interrupted calls. False, with errno set, once a write fails.
#pragma once
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace eng {

inline bool write_all(int fd, std::string_view data) {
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

}  // namespace eng
