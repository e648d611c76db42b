#include "play/ghost.h"

#include <algorithm>

#include "core/process.h"
#include "engine/room.h"
#include "play/control.h"
#include "play/hero.h"
#include "play/run_state.h"

namespace {

constexpr int ghost_depth = 2;       // behind the hero, its hooks and the blocks
constexpr double ghost_scale = 0.5;  // as the hero's own art is drawn
// Once the best run had ended, its ghost shrinks away where it fell over this many frames.
constexpr double fade_frames = 30;

std::filesystem::path ghost_file(const o_control& control) {
    if (control.MODE_TYPE == GameMode::daily) return process.save_dir / daily_ghost_file_name(control.DAY);
    return process.save_dir / ghost_file_name(control.MODE_TYPE);
}

}  // namespace

void o_ghost::on_create() { depth = ghost_depth; }

void o_ghost::start(const o_control& control) {
    race_ = Race::running;
    file_ = ghost_file(control);
    best_at_start_ = control.SCORE_TOP;
    best_ = read_ghost(file_);
}

// End update: after the bodies moved, so each frame records where the hero ended it.
void o_ghost::on_end_update() {
    if (race_ == Race::over || lesson_run()) return;
    const o_control* control = run_controller();
    const o_hero* hero = room().first<o_hero>();
    if (!control || !hero) return;
    if (race_ == Race::waiting) {
        if (run_state().at_menu || control->ending != RunEnding::playing) return;
        start(*control);
    }
    if (control->ending != RunEnding::playing) {
        race_ = Race::over;
        keep_if_best(*control);
        return;
    }
    if (room().world().update_rate() == 0) return;
    run_.points.push_back({hero->x, hero->y});
}

// Leaving the room during a run (home, restart, quitting, a visit to the shop) keeps a best
// as the end of the run would.
void o_ghost::on_room_end() {
    if (race_ != Race::running) return;
    if (const o_control* control = run_controller()) keep_if_best(*control);
}

void o_ghost::keep_if_best(const o_control& control) const {
    if (control.DEV_RUN || control.run().watched || control.SCORE <= best_at_start_ || run_.points.empty())
        return;
    GhostPath best = run_;
    best.score = control.SCORE;
    if (write_ghost(file_, best) && control.MODE_TYPE == GameMode::daily)
        remove_other_daily_ghosts(process.save_dir, control.DAY);
}

std::optional<o_ghost::Sighting> o_ghost::sighting() const {
    if (race_ != Race::running || !best_ || best_->points.empty() || run_.points.empty()) return std::nullopt;
    const std::size_t frame = run_.points.size() - 1, last = best_->points.size() - 1;
    const double after_end = frame > last ? static_cast<double>(frame - last) : 0;
    const double size = 1 - after_end / fade_frames;
    if (size <= 0) return std::nullopt;
    return Sighting{best_->points[std::min(frame, last)], size};
}

void o_ghost::on_draw(eng::Draw& d) {
    const auto seen = sighting();
    if (!seen) return;
    const double s = ghost_scale * seen->size;
    d.sprite(process.art.s_hero_ghost, 0, seen->at.x, seen->at.y, s, s, 0, eng::c_white, 1);
}
