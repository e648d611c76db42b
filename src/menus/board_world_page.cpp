/*
 * Lays out the World page of the board card and maps presses and choices to boards. The caller
 * owns the choice and the WorldBoard: it finds the name under a press with world_choice_at, turns
 * it into a board with world_board_of and asks for that. draw_world_page keeps no state; each
 * frame it draws the names, then a spinner, a failure line or the standings according to
 * world.page(). Drawing and hit testing share choice_x, so the names and their press areas move
 * together.
 */
#include "menus/board_world_page.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "common/calendar.h"
#include "core/palette.h"
#include "core/process.h"

namespace {

constexpr std::array<WorldChoice, 3> choices{WorldChoice::daily, WorldChoice::classic, WorldChoice::time};
constexpr double choice_step = 100, choice_y = -100, choice_half_w = 46, choice_half_h = 12;
constexpr double rule_y = -84, rule_half_w = 140;
// Ten rows end at -64 + 9 * 20 = 116, above the player's own line at 150.
constexpr double first_row_y = -64, row_step = 20, rank_x = -110, name_x = -96, score_x = 120;
constexpr double you_y = 150, message_y = 20;
constexpr double choice_scale = 0.4, row_scale = 0.42, score_scale = 0.4, you_scale = 0.45;
// One turn of the spinner takes 8 * 5 = 40 frames.
constexpr double unchosen_alpha = 0.45;
// The spinner: dots on a ring, one lit after another.
constexpr int spinner_dots = 8, frames_a_dot = 5;
constexpr double spinner_r = 18, dot_r = 3.5, dim_dot_alpha = 0.25;

const char* label_of(WorldChoice choice) {
    switch (choice) {
        case WorldChoice::daily: return "DAILY";
        case WorldChoice::time: return "TIME";
        case WorldChoice::classic: break;
    }
    return "CLASSIC";
}

// Relies on the order of the enum: daily is 0 and lands at -100, classic 1 at 0, time 2 at 100.
// Reordering WorldChoice would move the names on the card.
double choice_x(WorldChoice choice) { return (static_cast<int>(choice) - 1) * choice_step; }

// "1st", "2nd", "3rd", "4th", "11th", "22nd".
std::string ordinal(int n) {
    // The last two digits are tested before the last one, so 112 gives "112th" although it ends in
    // 2, while 122 gives "122nd".
    const int tens = n % 100, ones = n % 10;
    const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                         : ones == 1                ? "st"
                         : ones == 2                ? "nd"
                         : ones == 3                ? "rd"
                                                    : "th";
    return std::to_string(n) + suffix;
}

}  // namespace

WorldBoardName world_board_of(WorldChoice choice) {
    switch (choice) {
        // The daily board is named by its day as well, read afresh on each call; the other two are
        // not tied to a day and pass 0.
        case WorldChoice::daily: return {"daily", today()};
        case WorldChoice::time: return {"time", 0};
        case WorldChoice::classic: break;
    }
    return {"classic", 0};
}

std::optional<WorldChoice> world_choice_at(double dx, double dy) {
    // The areas run from -146 to -54, -46 to 46 and 54 to 146. They do not overlap, so the order
    // of the search does not matter, and a press in a gap of 8 gives none.
    for (const WorldChoice choice : choices)
        if (std::abs(dx - choice_x(choice)) <= choice_half_w && std::abs(dy - choice_y) <= choice_half_h)
            return choice;
    return std::nullopt;
}

void draw_world_page(eng::Draw& d, double cx, double cy, double k, WorldChoice chosen,
                     const WorldBoard& world, long frame) {
    const Art& art = process.art;
    const auto at_x = [&](double dx) { return cx + dx * k; };
    const auto at_y = [&](double dy) { return cy + dy * k; };
    const auto text = [&](eng::FontId f, const std::string& s, double dx, double dy, eng::HAlign h,
                          double scale, eng::Colour c, double alpha) {
        d.text(f, s, at_x(dx), at_y(dy), h, eng::VAlign::middle, scale * k, c, alpha);
    };
    using eng::HAlign;

    for (const WorldChoice choice : choices) {
        std::string label = label_of(choice);
        if (choice == WorldChoice::daily) label += " " + day_label(today());
        text(art.fn_credits_title, label, choice_x(choice), choice_y, HAlign::centre, choice_scale,
             choice == chosen ? c_yellow : colour_n, choice == chosen ? 1 : unchosen_alpha);
    }
    d.line(at_x(-rule_half_w), at_y(rule_y), at_x(rule_half_w), at_y(rule_y), k, colour_n, 0.6);

    // Loading and unreachable both return from inside the switch, so standing() is read only once
    // the page is shown.
    switch (world.page()) {
        case WorldPage::loading:
            for (int i = 0; i < spinner_dots; ++i) {
                // Sine for x and minus cosine for y put dot 0 at the top and run clockwise, as y
                // grows downwards. At frame 10, 10 / 5 = 2 lights dot 2, at the right of the ring.
                const double angle = 2 * std::numbers::pi * i / spinner_dots;
                const bool lit = (frame / frames_a_dot) % spinner_dots == i;
                d.circle(at_x(spinner_r * std::sin(angle)), at_y(message_y - spinner_r * std::cos(angle)),
                         dot_r * k, eng::c_white, lit ? 1 : dim_dot_alpha);
            }
            return;
        case WorldPage::unreachable:
            text(art.fn_score_type, "Can't reach the board", 0, message_y, HAlign::centre, you_scale,
                 eng::c_white, 1);
            return;
        case WorldPage::shown: break;
    }
    const WorldStanding& s = world.standing();
    // There is no return here: with no entries the loop draws nothing, and the player's line below
    // still follows.
    if (s.top.empty())
        text(art.fn_score_type, "No runs yet: be the first", 0, message_y, HAlign::centre, you_scale,
             colour_n, 1);
    for (std::size_t i = 0; i < s.top.size(); ++i) {
        const WorldEntry& e = s.top[i];
        const double y = first_row_y + row_step * static_cast<double>(i);
        // The player's row is found by name, after checking that there is a standing at all. A
        // player ranked below the listed entries has no yellow row, only the line at the bottom.
        const bool yours = s.you && s.you->name == e.name;
        const eng::Colour c = yours ? c_yellow : eng::c_white;
        text(art.fn_score_type, std::to_string(e.rank), rank_x, y, HAlign::right, row_scale, colour_n, 1);
        text(art.fn_score_type, e.name, name_x, y, HAlign::left, row_scale, c, 1);
        text(art.fn_credits_name, std::to_string(e.score), score_x, y, HAlign::right, score_scale, c, 1);
    }
    // A player ranked 22 of 340 with a best of 51 reads "You: 22nd of 340, best 51".
    const std::string you = s.you ? "You: " + ordinal(s.you->rank) + " of " + std::to_string(s.of) +
                                        ", best " + std::to_string(s.you->score)
                                  : std::string("No run of yours here yet");
    text(art.fn_score_type, you, 0, you_y, HAlign::centre, you_scale, s.you ? c_yellow : colour_n, 1);
}
