#include "save/save_file.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/progress_problems.h"
#include "engine/ini.h"
#include "engine/read_file.h"
#include "engine/set_aside.h"
#include "engine/whole_file.h"

namespace {

constexpr const char* kFileName = "SAV.sav";
constexpr std::string_view kSection = "MAIN";
constexpr std::string_view kKey = "SAV";
constexpr const char* kSetAsideTag = "damaged";
constexpr std::size_t kKeptCopies = 5;
// A save of every skin and score is well under a kibibyte; a file past this is no save of this
// game, and reading it whole would only stall the start.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// Builds with fault hooks let a test kill the process at one named step of a write, as a crash
// or a flat battery would, to show that the old file or the new one is always whole.
#ifdef VORLIN_FAULT_HOOKS
void crash_point(const char* step) {
    const char* wanted = std::getenv("VORLIN_SAVE_CRASH_AT");
    if (wanted && std::strcmp(wanted, step) == 0) std::raise(SIGKILL);
}
#else
void crash_point(const char*) {}
#endif

bool blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// In a file that is not quite what the game writes (a mistyped section or key, a stray byte in
// the header), the value that looks most like the save map: SAV in any section, else any value
// that opens an object.
std::string salvage(const eng::Ini& ini) {
    for (const auto& [where, value] : ini.values)
        if (where.second == kKey) return value;
    for (const auto& [where, value] : ini.values)
        if (value.starts_with('{')) return value;
    return {};
}

SavFileText parse_sav_text(std::string_view text) {
    const eng::Ini ini = eng::parse_ini(text);
    if (const std::string* value = ini.find(kSection, kKey)) return {SavFileState::read, *value};
    if (blank(text)) return {SavFileState::read, {}};
    // Bytes left in front of the header on its own line (by a crash, a disk, a tool) hide it
    // from the INI reader, though the save behind them is whole.
    const std::string header = "[" + std::string(kSection) + "]";
    if (const auto at = text.find(header); at != std::string_view::npos) {
        const eng::Ini behind = eng::parse_ini(text.substr(at));
        if (const std::string* value = behind.find(kSection, kKey)) return {SavFileState::read, *value};
    }
    return {SavFileState::damaged, salvage(ini)};
}

// What the player is told when a write fails: a disk with no room left, or a folder that will
// not take the file.
ProgressProblem problem_of(const std::string& failure) {
    for (const int no_room : {ENOSPC, EDQUOT, EFBIG})
        if (failure.ends_with(std::strerror(no_room))) return ProgressProblem::disk_full;
    return ProgressProblem::folder_refuses;
}

}  // namespace

std::filesystem::path sav_file_path(const std::filesystem::path& dir) { return dir / kFileName; }

bool sav_file_exists(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::exists(sav_file_path(dir), error);
}

SavFileText read_sav_file(const std::filesystem::path& dir) {
    const std::filesystem::path file = sav_file_path(dir);
    eng::FileText read = eng::read_file(file, kMaxFileBytes);
    if (read.status == eng::FileStatus::missing) return {};
    if (read.status == eng::FileStatus::too_large) {
        // No save of this game; set aside like a damaged one, so the player can go on saving.
        std::fprintf(stderr, "save: cannot read \"%s\": %s; it is set aside\n", file.c_str(),
                     read.why.c_str());
        return {SavFileState::damaged, {}};
    }
    if (read.status != eng::FileStatus::read) {
        std::fprintf(stderr, "save: cannot read \"%s\": %s; playing on from the defaults\n", file.c_str(),
                     read.why.c_str());
        return {SavFileState::unreadable, {}};
    }
    return parse_sav_text(read.bytes);
}

std::string read_sav_value(const std::filesystem::path& dir) {
    SavFileText read = read_sav_file(dir);
    return read.state == SavFileState::read ? std::move(read.value) : std::string();
}

bool set_aside_sav_file(const std::filesystem::path& dir) {
    const std::filesystem::path file = sav_file_path(dir);
    const eng::SetAside moved = eng::set_aside(file, kSetAsideTag, kKeptCopies);
    if (!moved.failure.empty()) {
        std::fprintf(stderr, "save: \"%s\" could not be read whole and is left as it is: %s\n", file.c_str(),
                     moved.failure.c_str());
        return false;
    }
    std::fprintf(
        stderr,
        "save: \"%s\" could not be read whole; it is kept as \"%s\", and play goes on from what could be read\n",
        file.c_str(), moved.copy.c_str());
    return true;
}

bool write_sav_value(const std::filesystem::path& dir, const std::string& value) {
    const std::string failed = try_write_sav_value(dir, value);
    if (!failed.empty()) std::fprintf(stderr, "save: %s\n", failed.c_str());
    return failed.empty();
}

std::string try_write_sav_value(const std::filesystem::path& dir, const std::string& value) {
    const std::string text = "[" + std::string(kSection) + "]\n" + std::string(kKey) + "=" + value + "\n";
    std::string failed = eng::write_file_whole(sav_file_path(dir), text, crash_point);
    if (!failed.empty()) progress_problems().raise(problem_of(failed));
    return failed;
}
