/*
 * Adds rows to the shaft as the view climbs. on_update compares the last row's height, LEVEL, with
 * the view's top on the 64-pixel grid, and fill_row then draws what the new row holds. In a daily
 * run a RowStream on fill_row's stack redirects shaft_random() through row_being_filled until the
 * row is done.
 */
#include "play/generator.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "common/calendar.h"

#include "core/process.h"
#include "engine/room.h"
#include "engine/runtime.h"
#include "play/blocks.h"
#include "play/chance.h"
#include "play/control.h"
#include "play/pickups.h"
#include "play/run_state.h"

namespace {

constexpr double grid = 64;
constexpr double row_gap = 128;
constexpr int row_x_min = 65, row_x_max = 319;
constexpr double colour_block_chance = 70;
constexpr double pickup_chance = 85;
constexpr double perk_chance = 50;

double nearest_grid_line(double y) { return std::round(y / grid) * grid; }

template <class Kind>
void put(eng::Room& room, double x, double y) {
    room.create<Kind>(x, y);
}

// In the order in which a uniform draw picks them.
using PerkMaker = void (*)(eng::Room&, double, double);
// Must hold perk_kinds entries: a missing one would be a null pointer that the draw could still
// pick.
constexpr PerkMaker perk_makers[perk_kinds] = {put<o_perk_colourless>, put<o_perk_extra>,
                                               put<o_perk_fast>,       put<o_perk_jump>,
                                               put<o_perk_minus>,      put<o_perk_colourdance>};

eng::Random* row_being_filled = nullptr;

// The stream of a daily row, for as long as the row is being filled.
class RowStream {
public:
    RowStream(const eng::Room& room, double y)
        : own_(splitmix64(room.seed() ^ static_cast<std::uint64_t>(std::llround(y)))) {
        row_being_filled = &own_;
    }
    ~RowStream() { row_being_filled = nullptr; }
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

private:
    eng::Random own_;
};

}  // namespace

eng::Random& shaft_random() { return row_being_filled ? *row_being_filled : process.rt->rng(); }

void o_GENERATOR::on_create() { LEVEL = nearest_grid_line(room().height() - room().view.h / 2); }

void o_GENERATOR::on_update() {
    lvl = nearest_grid_line(room().view.y);
    if (run_state().at_menu || lesson_run()) return;
    // Heights shrink upwards. With LEVEL 704 and lvl 640 a row goes in at 576, and the next waits
    // until lvl is 512.
    if (LEVEL > lvl) {
        LEVEL -= row_gap;
        // LEVEL has already moved on, so rows passed during a jump stay empty for good.
        if (!run_state().perks.jump) fill_row(LEVEL);
    }
}

void o_GENERATOR::fill_row(double y) {
    const o_control* control = run_controller();
    // Must be set before shaft_random() is called, and lives until fill_row returns, so objects
    // created here can still draw from the row's stream.
    std::optional<RowStream> daily_row;
    if (control && control->MODE_TYPE == GameMode::daily) daily_row.emplace(room(), y);
    eng::Random& rng = shaft_random();
    const double x = rng.integer(row_x_min, row_x_max);
    if (percent_chance(rng, colour_block_chance)) {
        room().create<o_block_colour>(x, y);
        return;
    }
    // The order of draws decides what a daily row holds, so moving one changes the row.
    if (!percent_chance(rng, pickup_chance) || !control || control->SCORE < 1) return;
    if (percent_chance(rng, perk_chance) && classic_rules(control->MODE_TYPE))
        perk_makers[rng.integer(0, perk_kinds - 1)](room(), x, y);
    else
        room().create<o_top_coin>(x, y);
}
