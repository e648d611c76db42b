#include "save/save_file.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/ini.h"
#include "engine/read_file.h"
#include "engine/whole_file.h"

namespace {

constexpr const char* kFileName = "SAV.sav";
constexpr std::string_view kSection = "MAIN";
constexpr std::string_view kKey = "SAV";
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

std::string find_sav_value(std::string_view text) {
    const eng::Ini ini = eng::parse_ini(text);
    const std::string* value = ini.find(kSection, kKey);
    return value ? *value : std::string();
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
    if (read.status != eng::FileStatus::read) {
        std::fprintf(stderr, "save: cannot read \"%s\": %s; playing on from the defaults\n", file.c_str(),
                     read.why.c_str());
        return {SavFileState::unreadable, {}};
    }
    return {SavFileState::read, find_sav_value(read.bytes)};
}

std::string read_sav_value(const std::filesystem::path& dir) { return read_sav_file(dir).value; }

bool write_sav_value(const std::filesystem::path& dir, const std::string& value) {
    const std::string failed = try_write_sav_value(dir, value);
    if (!failed.empty()) std::fprintf(stderr, "save: %s\n", failed.c_str());
    return failed.empty();
}

std::string try_write_sav_value(const std::filesystem::path& dir, const std::string& value) {
    const std::string text = "[" + std::string(kSection) + "]\n" + std::string(kKey) + "=" + value + "\n";
    return eng::write_file_whole(sav_file_path(dir), text, crash_point);
}
