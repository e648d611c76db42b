/*
 * Draws the leaderboard card and takes the presses made while it is up. on_begin_update offers a
 * press first to the tabs and the World page, then to the watch buttons, and closes the card on
 * anything else; it then blanks the shared pointer sample for the rest of the frame. on_update
 * moves the scale and the shade, and on_draw multiplies every offset by that scale so that the
 * card grows from its centre. The hit tests use the same offsets unscaled, which is why they wait
 * for full size.
 */
#include "menus/board_screen.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/layout.h"
#include "core/main_control.h"
#include "core/palette.h"
#include "core/process.h"
#include "core/spring.h"
#include "engine/mathx.h"
#include "engine/runtime.h"
#include "menus/menu_buttons.h"
#include "play/best_runs.h"
#include "services/services.h"

namespace {

constexpr int card_depth = menu_buttons_depth - 100;  // over the buttons it was opened from
// Every hit test of a frame reads the sampled pointer (G.MB_X, G.MB_Y): while the card is up it
// lies far off the view, so the press that closes the card lands on nothing under it.
constexpr double pointer_away = -100000;

constexpr double pop_start = 0.1, pop_step = 0.03, shrink_step = 0.2;
constexpr double shade_alpha = 0.6, shade_step = 0.15;

// The card and its contents, from the view's centre, at the card's full size.
constexpr double card_half_w = 156, card_half_h = 204, corner = 14;
constexpr eng::Colour card_colour{34, 12, 40}, edge_colour{74, 40, 82};
constexpr double crown_x = -74, crown_scale = 0.45, title_x = 10;
constexpr double title_y = -158, note_y = -134, heads_y = -100, rule_y = -84;
// For example, scores end at 74 + 38 = 112 in the time column and at -74 + 38 = -36 in the classic
// one.
constexpr double column_x = 74, rank_x = -34, score_x = 38, rule_half_w = 58;  // from a column's centre
// Ten rows end at -64 + 9 * 22 = 134, clear of the watch buttons, whose top edge is at 160 - 12 =
// 148.
constexpr double first_row_y = -64, row_step = 22, footer_y = 186;
// Under each column, while its mode has a best run kept: a button that plays it.
constexpr double watch_y = 160, watch_half_w = 58, watch_half_h = 12, watch_scale = 0.34;
constexpr double title_scale = 0.5, label_scale = 0.5, score_scale = 0.42, empty_alpha = 0.35;
// The tabs, where a world board is set: in the place of the line that says whose runs these are.
constexpr double tab_x = 70, tab_half_w = 66, tab_half_h = 12, tab_alpha = 0.45;

eng::Room& room() { return process.rt->room(); }

// A rounded rectangle of one opaque colour: overlapping pieces must not show through.
void rounded_rect(eng::Draw& d, double x1, double y1, double x2, double y2, double r, eng::Colour c) {
    // The two crossed rectangles leave an r by r square empty at each corner, and the circles fill
    // those in.
    d.rect(x1 + r, y1, x2 - r, y2, c, 1);
    d.rect(x1, y1 + r, x2, y2 - r, c, 1);
    for (const double cx : {x1 + r, x2 - r})
        for (const double cy : {y1 + r, y2 - r}) d.circle(cx, cy, r, c, 1);
}

double column_of(GameMode mode) { return mode == GameMode::time ? column_x : -column_x; }

}  // namespace

void open_board_screen() {
    // A card that is still shrinking counts as existing, so a call in those frames opens nothing.
    if (!room().exists<o_board_screen>()) room().create<o_board_screen>(0, 0);
}

// A card already shrinking also gives true, so a second back key in those frames is still used up
// here. Calling close() again only sets the same phase.
bool close_board_screen() {
    o_board_screen* card = room().first<o_board_screen>();
    if (card) card->close();
    return card != nullptr;
}

void o_board_screen::on_create() {
    depth = card_depth;
    spring_timer = pop_start;
}

// After the run controller has sampled the pointer, before anything reads the sample.
void o_board_screen::on_begin_update() {
    const eng::InputSample& in = runtime().input();
    // The raw input is read here because the shared sample is blanked below. page_pressed goes
    // first: a press it takes must reach neither the watch buttons nor close().
    if (in.pressed && !page_pressed(in.x, in.y)) {
        // The card stays up under the watched run, to be found again as it was.
        if (const auto board = page == Page::this_computer ? watch_pressed(in.x, in.y) : std::nullopt)
            watch_best_run(*board);
        else
            close();
    }
    // The card outlives its shrink for as long as the press is held, still hiding the pointer.
    // Were it gone sooner, the release of the closing press could land on a button beneath.
    if (phase == Phase::closing && card_scale == 0 && !in.held) destroy();
    // This runs on the frame of destroy() too, so whatever reads the sample later in that frame
    // still finds no press.
    G.MB_LEFT = false;
    G.MB_X = G.MB_Y = pointer_away;
}

bool o_board_screen::page_pressed(double view_x, double view_y) {
    WorldBoard* world = services().world.get();
    // With no world board there are no tabs, and before full size they are not yet where the
    // offsets say. A press refused here goes on to watch_pressed, which also refuses it while the
    // card is growing, and so closes the card.
    if (!world || phase != Phase::open || card_scale < 1 || room_fading()) return false;
    const double dx = view_x - view_centre_x, dy = view_y - room().view.h / 2;
    // Taking the absolute value of dx tests both tabs at once: each spans 4 to 136 from the
    // centre, and the sign then tells which one was hit. The gap of 8 between them belongs to
    // neither.
    if (std::abs(dy - note_y) <= tab_half_h && std::abs(std::abs(dx) - tab_x) <= tab_half_w) {
        const Page pressed = dx < 0 ? Page::this_computer : Page::world;
        // The board is asked for only on turning to the World page. A press on the World tab while
        // it is showing is taken but asks nothing.
        if (pressed == Page::world && page != Page::world) world->ask(world_board_of(world_choice));
        page = pressed;
        return true;
    }
    // The board names share their height with the CLASSIC and TIME headings of the other page,
    // where a press has to close the card instead.
    if (page != Page::world) return false;
    const auto choice = world_choice_at(dx, dy);
    if (!choice) return false;
    world_choice = *choice;
    // Unlike the tab, a name that is already chosen asks again when pressed.
    world->ask(world_board_of(world_choice));
    return true;
}

void o_board_screen::draw_tabs(eng::Draw& d, double cx, double cy, double k) const {
    for (const Page tab : {Page::this_computer, Page::world}) {
        const double x = cx + (tab == Page::world ? tab_x : -tab_x) * k;
        const bool shown = tab == page;
        // The corner radius equals the half height, so the backing of the shown tab ends in half
        // circles.
        if (shown)
            rounded_rect(d, x - tab_half_w * k, cy + (note_y - tab_half_h) * k, x + tab_half_w * k,
                         cy + (note_y + tab_half_h) * k, tab_half_h * k, edge_colour);
        d.text(process.art.fn_credits_title, tab == Page::world ? "WORLD" : "THIS COMPUTER", x,
               cy + note_y * k, eng::HAlign::centre, eng::VAlign::middle, label_scale * 0.8 * k,
               shown ? c_yellow : colour_n, shown ? 1 : tab_alpha);
    }
}

std::optional<std::string> o_board_screen::watch_pressed(double view_x, double view_y) const {
    if (phase != Phase::open || card_scale < 1 || room_fading()) return std::nullopt;
    const double cx = view_centre_x, cy = room().view.h / 2;
    for (const GameMode mode : {GameMode::classic, GameMode::time}) {
        const std::string board = best_board_name(mode);
        // The time button spans 16 to 132 right of the centre and 148 to 172 below it; the classic
        // one mirrors it on the left. Where no run is kept no button is drawn, so that area must
        // not answer and the press closes the card.
        if (std::abs(view_x - (cx + column_of(mode))) <= watch_half_w &&
            std::abs(view_y - (cy + watch_y)) <= watch_half_h && best_run_kept(board))
            return board;
    }
    return std::nullopt;
}

void o_board_screen::on_update() {
    if (phase == Phase::open) {
        spring_timer = jfx_timer_one(spring_timer, pop_step);
        card_scale = spring_pop(spring_timer);
        shade = eng::Approach(shade, 1, shade_step);
    } else {
        // Shrinking starts from whatever scale the spring had reached, so a card closed while
        // opening does not jump. The scale must land on exactly 0, because on_begin_update
        // compares it for equality before destroying the card.
        card_scale = eng::Approach(card_scale, 0, shrink_step);
        shade = eng::Approach(shade, 0, shrink_step);
    }
}

void o_board_screen::on_draw(eng::Draw& d) {
    const eng::ViewRect& v = room().view;
    // Drawn before the return below, since the shade has its own fade and can still be visible
    // when the card has no size.
    d.rect(v.x, v.y, v.x + v.w, v.y + v.h, eng::c_black, shade_alpha * shade);
    if (card_scale <= 0) return;
    // Drawing is in room coordinates, so the view's corner is added here; the hit tests leave it
    // out because presses arrive as view points.
    const double k = card_scale, cx = v.x + view_centre_x, cy = v.y + v.h / 2;
    const auto at_x = [&](double dx) { return cx + dx * k; };
    const auto at_y = [&](double dy) { return cy + dy * k; };
    const auto text = [&](eng::FontId f, const std::string& s, double dx, double dy, eng::HAlign h,
                          double scale, eng::Colour c, double alpha) {
        d.text(f, s, at_x(dx), at_y(dy), h, eng::VAlign::middle, scale * k, c, alpha);
    };
    using eng::HAlign;
    const Art& art = process.art;

    // The border is a larger rectangle under the card. Its corner radius grows by the same 2,
    // which keeps the border equally wide around the corners.
    const double edge = 2 * k;
    rounded_rect(d, at_x(-card_half_w) - edge, at_y(-card_half_h) - edge, at_x(card_half_w) + edge,
                 at_y(card_half_h) + edge, (corner + 2) * k, edge_colour);
    rounded_rect(d, at_x(-card_half_w), at_y(-card_half_h), at_x(card_half_w), at_y(card_half_h), corner * k,
                 card_colour);

    d.sprite(art.s_top_crown, 0, at_x(crown_x), at_y(title_y), crown_scale * k, crown_scale * k, 0,
             eng::c_white, 1);
    text(art.fn_credits_name, "BEST RUNS", title_x, title_y, HAlign::centre, title_scale, eng::c_white, 1);
    const WorldBoard* world = services().world.get();
    if (world)
        draw_tabs(d, cx, cy, k);
    else
        text(art.fn_score_type, "on this computer", 0, note_y, HAlign::centre, label_scale, colour_n, 1);
    if (world && page == Page::world) {
        draw_world_page(d, cx, cy, k, world_choice, *world, runtime().frame());
        text(art.fn_score_type, "Tap anywhere to close", 0, footer_y, HAlign::centre, label_scale, colour_n,
             1);
        // The return skips the columns and the watch buttons, and with them the footer at the end,
        // so this page has drawn its own.
        return;
    }

    const LocalBoard& board = services().local_board;
    for (const GameMode mode : {GameMode::classic, GameMode::time}) {
        const double col = column_of(mode);
        text(art.fn_credits_title, mode == GameMode::time ? "TIME" : "CLASSIC", col, heads_y, HAlign::centre,
             label_scale, c_yellow, 1);
        d.line(at_x(col - rule_half_w), at_y(rule_y), at_x(col + rule_half_w), at_y(rule_y), k, colour_n,
               0.6);
        const std::vector<int>& runs = board.best(mode);
        // The number of rows is fixed. With three runs, rows 4 onwards show a faint number and a
        // dash, and has_run keeps runs[i] from being read past the end.
        for (std::size_t i = 0; i < LocalBoard::kept; ++i) {
            const double y = first_row_y + row_step * static_cast<double>(i);
            const bool has_run = i < runs.size();
            text(art.fn_score_type, std::to_string(i + 1), col + rank_x, y, HAlign::right, label_scale,
                 colour_n, has_run ? 1 : empty_alpha);
            text(art.fn_credits_name, has_run ? std::to_string(runs[i]) : "-", col + score_x, y,
                 HAlign::right, score_scale, i == 0 ? c_yellow : eng::c_white, has_run ? 1 : empty_alpha);
        }
    }
    for (const GameMode mode : {GameMode::classic, GameMode::time}) {
        // The same condition as in watch_pressed, so a button is seen exactly where a press can
        // play a run.
        if (!best_run_kept(best_board_name(mode))) continue;
        const double col = column_of(mode);
        rounded_rect(d, at_x(col - watch_half_w), at_y(watch_y - watch_half_h), at_x(col + watch_half_w),
                     at_y(watch_y + watch_half_h), watch_half_h * k, edge_colour);
        text(art.fn_credits_name, "WATCH BEST", col, watch_y, HAlign::centre, watch_scale, c_yellow, 1);
    }
    text(art.fn_score_type, "Tap anywhere to close", 0, footer_y, HAlign::centre, label_scale, colour_n, 1);
}
