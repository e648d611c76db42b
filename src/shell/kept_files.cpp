#include "shell/kept_files.h"

#include "engine/appended_file.h"
#include "play/colour_marks.h"
#include "play/ghost_path.h"
#include "save/save_file.h"
#include "services/analytics.h"
#include "services/board_outbox.h"
#include "services/board_player.h"
#include "services/local_board.h"
#include "services/sharing.h"
#include "shell/best_replays.h"
#include "shell/window_settings.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* lock_name = "vorlin.lock";

// Links are followed by hand, so that one leading to a file not made yet still names it.
constexpr int most_links = 40;

fs::path resolved(fs::path path) {
    std::error_code error;
    path = fs::absolute(path, error);
    for (int link = 0; link < most_links && fs::is_symlink(path, error); ++link) {
        const fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = path.parent_path() / target;  // an absolute target replaces the whole path
    }
    const fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

}  // namespace

fs::path save_folder_lock(const fs::path& save_dir) { return save_dir / lock_name; }

bool kept_in_save_folder(const std::string& name) {
    const fs::path log = analytics_log_name;
    for (const fs::path& kept :
         {sav_file_path({}), fs::path(local_board_file_name), fs::path(colour_marks_file_name),
          fs::path(ghost_file_name(GameMode::classic)), fs::path(ghost_file_name(GameMode::time)), log,
          eng::older_part(log), fs::path(lock_name), fs::path(window_file_name),
          fs::path(board_player_file_name)})
        if (name == kept.filename()) return true;
    return name.starts_with(shared_copy_prefix) || name.starts_with(daily_ghost_prefix) ||
           is_best_replay_name(name) || is_board_outbox_name(name);
}

std::string kept_file_clash(const fs::path& output, const fs::path& save_dir) {
    // Resolved, so that a link, "..", or a path that is relative to elsewhere names the file
    // it reaches.
    const fs::path file = resolved(output);
    if (file.parent_path() == resolved(save_dir) && kept_in_save_folder(file.filename()))
        return "\"" + output.string() + "\" is the game's own " + file.filename().string() + " in " +
               save_dir.string() + "; choose another file";
    return {};
}
