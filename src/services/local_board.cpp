#include "services/local_board.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// A board of twenty numbers takes a few hundred bytes; anything much larger is not one.
constexpr std::uintmax_t max_file_bytes = 64 * 1024;
constexpr const char* temp_suffix = ".tmp";
constexpr const char* set_aside_suffix = ".unreadable";

const char* key_of(GameMode mode) { return mode == GameMode::time ? "time" : "classic"; }

void report(const char* step, const fs::path& path, const char* why) {
    std::fprintf(stderr, "leaderboard: cannot %s \"%s\": %s\n", step, path.c_str(), why);
}

// The whole of a small regular file, or nothing if it is not one or cannot be read.
std::optional<std::string> read_small_file(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > max_file_bytes || error)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// The valid scores of one mode, best first and at most the board's length.
std::vector<int> scores_of(const nlohmann::json& list) {
    std::vector<int> scores;
    if (!list.is_array()) return scores;
    for (const nlohmann::json& entry : list)
        if (entry.is_number_integer() && entry.get<long long>() >= 0 && entry.get<long long>() <= INT_MAX)
            scores.push_back(entry.get<int>());
    std::stable_sort(scores.begin(), scores.end(), std::greater<>());
    if (scores.size() > LocalBoard::kept) scores.resize(LocalBoard::kept);
    return scores;
}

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

// Whole or not at all: the text goes to a temporary file that is synced and renamed over the
// target, and the folder is synced so that the rename survives a power loss.
// A failure leaves the old file as it was, with one line on stderr.
void write_atomically(const fs::path& target, std::string_view text) {
    const fs::path temp = fs::path(target).concat(temp_suffix);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        report("create", temp, std::strerror(errno));
        return;
    }
    const auto fail = [&](int why) {
        report("write", target, std::strerror(why));
        ::unlink(temp.c_str());
    };
    if (!write_all(fd, text) || ::fsync(fd) != 0) {
        const int why = errno;
        ::close(fd);
        fail(why);
        return;
    }
    if (::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
        fail(errno);
        return;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        ::fsync(dir_fd);
        ::close(dir_fd);
    }
}

}  // namespace

LocalBoard LocalBoard::load(const fs::path& dir) {
    LocalBoard board;
    board.dir_ = dir;
    const fs::path file = dir / local_board_file_name;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(file, error))) return board;
    const std::optional<std::string> text = read_small_file(file);
    const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false)
                                    : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!doc.is_object()) {
        board.unreadable_file_ = true;
        report("read", file, "not a board of runs; starting an empty one beside it");
        return board;
    }
    board.classic_ = scores_of(doc.value(key_of(GameMode::classic), nlohmann::json()));
    board.time_ = scores_of(doc.value(key_of(GameMode::time), nlohmann::json()));
    return board;
}

void LocalBoard::record(GameMode mode, int score) {
    std::vector<int>& list = runs(mode);
    // Among equal scores the earlier run keeps the higher place.
    const auto at = std::upper_bound(list.begin(), list.end(), score, std::greater<>());
    if (at == list.end() && list.size() >= kept) return;
    list.insert(at, score);
    if (list.size() > kept) list.pop_back();
    write();
}

void LocalBoard::write() {
    if (dir_.empty()) return;
    const fs::path file = dir_ / local_board_file_name;
    if (unreadable_file_) {
        std::error_code error;
        fs::rename(file, fs::path(file).concat(set_aside_suffix), error);
        if (error && error != std::errc::no_such_file_or_directory) {
            report("set aside", file, error.message().c_str());
            return;
        }
        unreadable_file_ = false;
    }
    const nlohmann::json doc = {{key_of(GameMode::classic), classic_}, {key_of(GameMode::time), time_}};
    write_atomically(file, doc.dump() + "\n");
}
