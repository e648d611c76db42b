/*
 * Keeps unsent runs as files whose names carry all that is known of them, so no index has to be
 * kept in step. add builds the name from board, day and a hash of the bytes; waiting reads board
 * and day back through name_of, drops daily runs that are too old and sorts the rest by write
 * time. The two must agree on the name's layout.
 */
#include "services/board_outbox.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string_view>

#include "common/calendar.h"
#include "engine/persist.h"
#include "engine/whole_file.h"

namespace {

constexpr std::string_view extension = ".vorlin-replay";

// FNV-1a: only tells one waiting run's bytes from another's.
std::uint64_t bytes_hash(const std::string& bytes) {
    std::uint64_t h = 0xcbf2'9ce4'8422'2325ULL;
    for (const unsigned char c : bytes) h = (h ^ c) * 0x0000'0100'0000'01b3ULL;
    return h;
}

// Steps back through a day count, as plain subtraction would fail at a month's start: 20270101
// must give 20261231.
std::uint32_t yesterday_of(std::uint32_t day) {
    return utc_day(static_cast<std::time_t>((days_since_epoch(day) - 1) * seconds_per_day));
}

// "outbox-daily-20261226-<hash>.vorlin-replay": the board and its day; none for a file of no
// waiting run's.
std::optional<WorldBoardName> name_of(std::string file_name) {
    if (!is_board_outbox_name(file_name)) return std::nullopt;
    file_name.erase(0, board_outbox_prefix.size());
    // After the prefix, "daily-20261226-..." has its dashes at 5 and 14: the board lies before the
    // first, the day between them. A board name holding a dash would be split wrongly.
    const std::size_t first = file_name.find('-'), second = file_name.find('-', first + 1);
    if (first == std::string::npos || second == std::string::npos) return std::nullopt;
    WorldBoardName name{file_name.substr(0, first), 0};
    const char* from = file_name.data() + first + 1;
    const auto [end, error] = std::from_chars(from, file_name.data() + second, name.day);
    // The digits must run right up to the second dash, so a day such as "2026x" is refused.
    if (error != std::errc() || end != file_name.data() + second) return std::nullopt;
    return name;
}

}  // namespace

bool is_board_outbox_name(std::string_view name) {
    return name.starts_with(board_outbox_prefix) && name.ends_with(extension);
}

std::optional<std::filesystem::path> BoardOutbox::add(const WorldBoardName& name, const std::string& bytes) {
    // Sixteen hex digits for 64 bits, and the closing null.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(bytes_hash(bytes)));
    const std::filesystem::path file =
        dir_ / (std::string(board_outbox_prefix) + name.board + "-" + std::to_string(name.day) + "-" + hash +
                std::string(extension));
    // An empty string from the write means success.
    if (const std::string why = eng::write_file_whole(file, bytes); !why.empty()) {
        std::cerr << "world board: the run cannot wait to be sent: " << why << "\n";
        return std::nullopt;
    }
    return file;
}

std::vector<WaitingRun> BoardOutbox::waiting(std::uint32_t today) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir_, ec)) return {};
    std::vector<std::pair<std::filesystem::file_time_type, WaitingRun>> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const auto name = name_of(entry.path().filename().string());
        if (!name) continue;
        // Runs of the other boards have no such limit and stay until removed.
        if (name->board == "daily" && name->day != today && name->day != yesterday_of(today)) {
            remove(entry.path());
            continue;
        }
        found.push_back({entry.last_write_time(ec), {entry.path(), *name}});
    }
    // Compares times alone, since WaitingRun has no order of its own.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WaitingRun> runs;
    for (auto& [when, run] : found) runs.push_back(std::move(run));
    return runs;
}

void BoardOutbox::remove(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // A browser's store would bring it back at the next start, to be sent again.
    eng::persist_files();
}
