/*
 * Paints a best score on a background, writes it to a PNG under a random name and passes that file
 * on with a text and a link. share_best_score runs these steps in order: without a draw it does
 * nothing, and a failed save leads to a note in place of the share. After a share, a note follows
 * only if a kept picture comes back.
 */
#include "menus/share_picture.h"

#include <filesystem>
#include <system_error>

#include "common/calendar.h"
#include "core/main_control.h"
#include "core/palette.h"
#include "core/process.h"
#include "engine/draw.h"
#include "engine/runtime.h"
#include "menus/share_note.h"
#include "play/control.h"
#include "save/save_store.h"
#include "services/services.h"
#include "services/sharing.h"

namespace {

constexpr int name_length = 8;
constexpr int first_code = 48, last_code = 122;
constexpr double score_x = 240, score_y = 180;

// The temporary picture goes however the share went.
struct TemporaryFile {
    std::filesystem::path path;
    // An exception must not leave a destructor, so remove reports through an error_code; a file
    // that was never written is no error to it.
    ~TemporaryFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

// The backgrounds cover the whole canvas, so it is not cleared first.
void draw_picture(eng::Draw& d, GameMode mode, int best) {
    const Art& art = process.art;
    d.sprite(mode == GameMode::time ? art.s_share_time : art.s_share_classic, 0, 0, 0, 1, 1, 0, eng::c_white,
             1);
    // Centred by its ink: the font's line box would leave the digits above the middle.
    const std::string score = std::to_string(best);
    // Starting the text at the target less the ink's centre puts that centre on (240, 180): with a
    // centre of (50, 30) the text starts at (190, 150).
    const eng::InkBox ink = d.text_ink(art.fn_score_share, score);
    d.text(art.fn_score_share, score, score_x - ink.centre_x(), score_y - ink.centre_y(), eng::HAlign::left,
           eng::VAlign::top, 1, c_yellow, 1);
}

}  // namespace

std::string daily_share_text(std::uint32_t day, int best) {
    return "Daily Vorlin, " + day_label(day) + ": " + std::to_string(best);
}

std::string hash_name() {
    std::string name;
    for (int i = 0; i < name_length; ++i)
        name += static_cast<char>(process.rt->rng().integer(first_code, last_code));
    return name;
}

void share_best_score() {
    if (!process.draw) return;
    eng::Draw& d = *process.draw;
    // A daily run shares its day's best, named by the day; elsewhere the chosen mode's best.
    const o_control* control = run_controller();
    const bool daily = control && control->MODE_TYPE == GameMode::daily;
    // Without a controller, or in another mode, process.main is read unchecked, so it must exist
    // by then.
    const GameMode mode = daily ? GameMode::daily : process.main->GAME_MODE;
    const int best = daily ? sv_daily_best_get(control->DAY) : sv_topscore_get(mode);
    const std::string text = daily ? daily_share_text(control->DAY, best) : share_text;
    const eng::Canvas canvas = d.make_pixel_canvas(share_picture_w, share_picture_h);
    d.draw_into(canvas, [&] { draw_picture(d, mode, best); });
    // Made before the save, so each return below removes the file, even a half-written one, while
    // share still finds it in place.
    const TemporaryFile file{process.save_dir / (hash_name() + ".png")};
    if (!d.save_png(canvas, file.path)) {
        services().debug("Share: the picture could not be saved as " + file.path.string());
        // The empty file is what makes the note tell of a failure.
        show_share_note({{}, "it could not be written in " + process.save_dir.string()});
        return;
    }
    const GameSettings& settings = process.settings;
    const std::optional<KeptPicture> kept = services().share(
        file.path, text,
        store_address(this_storefront(), {settings.share_link_ios, settings.share_link_android}));
    if (kept) show_share_note(*kept);
}
