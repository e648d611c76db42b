// The share button through the real game: the picture it leaves in the save folder, read back
// pixel by pixel, the temporary file that goes again, and the copies that never overwrite.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "atlas_pages.h"
#include "core/palette.h"
#include "menus/share_note.h"
#include "menus/share_picture.h"
#include "play/colours.h"
#include "save/save_store.h"
#include "services/services.h"
#include "services/sharing.h"
#include "test_buttons_support.h"

namespace {

namespace fs = std::filesystem;

constexpr double share_menu_y = 512 - 34 + 16;  // the menu screen's share button

// A PNG's pixels as RGBA.
class Picture {
public:
    // Converts to RGBA32 so that the bytes of a pixel lie in the order red, green, blue, alpha
    // whatever format the file had. The loaded surface is freed here and image_ owns the converted
    // one. A file that cannot be loaded leaves image_ null, so test the object as a bool before
    // calling the other methods, which use the pointer unchecked.
    explicit Picture(const fs::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            image_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    explicit Picture(Image image) : image_(std::move(image)) {}
    explicit operator bool() const { return image_ != nullptr; }
    int width() const { return image_->w; }
    int height() const { return image_->h; }
    // A row takes pitch bytes, which may be more than four times the width, so rows are stepped by
    // pitch. Coordinates are not checked.
    const Uint8* at(int x, int y) const {
        return static_cast<const Uint8*>(image_->pixels) + y * image_->pitch + x * 4;
    }

private:
    Image image_{nullptr, SDL_FreeSurface};
};

// A sprite of the generated assets, cut from its atlas page.
Picture sprite_picture(const std::string& name) {
    std::string error;
    const auto manifest = eng::load_manifest(VORLIN_TEST_ASSET_DIR, error);
    // A manifest that fails to load and a name it does not hold both end in an empty Picture,
    // which the callers assert against.
    const eng::SpriteInfo* sprite = manifest ? manifest->sprite(name) : nullptr;
    if (!sprite) return Picture(Image(nullptr, SDL_FreeSurface));
    return Picture(AtlasPages(VORLIN_TEST_ASSET_DIR, *manifest).strip(*sprite));
}

// The low blue is what tells yellow from white: 255, 255, 255 passes the first two limits and
// fails the third.
bool yellowish(const Uint8* p) { return p[0] > 200 && p[1] > 190 && p[2] < 120; }

// Where the yellow of the score lies: its bounds, or an empty box when there is none.
struct Box {
    // Starts inside out, with left and top beyond the size of these pictures and right and bottom
    // at -1, so the first yellow pixel sets all four sides through min and max.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    double centre_x() const { return (left + right) / 2.0; }
    double centre_y() const { return (top + bottom) / 2.0; }
    // Both edge columns belong to the box: left 10 and right 19 make 10 pixels.
    int width() const { return right - left + 1; }
};

Box yellow_box(const Picture& p) {
    Box b;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (yellowish(p.at(x, y))) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

std::set<std::string> pictures_in(const fs::path& dir) {
    std::set<std::string> names;
    // Only the last extension counts, so a name ending in .png.tmp is not listed; tests that care
    // about such a leftover look for it themselves.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png") names.insert(entry.path().filename());
    return names;
}

fs::path copy(const GameHarness& g, int n) {
    return g.save_dir() / (std::string(shared_copy_prefix) + std::to_string(n) + ".png");
}

// The picture shows the score, centred on (240, 180), as wide as the score font writes it, on
// the background of the mode everywhere else.
void expect_score_on(const Picture& shown, const std::string& score, const char* background) {
    // A failed ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown.width(), share_picture_w);
    EXPECT_EQ(shown.height(), share_picture_h);
    const Box digits = yellow_box(shown);
    ASSERT_FALSE(digits.empty()) << "no score drawn";
    // The ink itself is centred, not the font's line box, which would leave it high.
    EXPECT_NEAR(digits.centre_x(), 240, 1.5) << score;
    EXPECT_NEAR(digits.centre_y(), 180, 1.5) << score;
    const double written = process.draw->text_width(process.art.fn_score_share, score);
    // The yellow ink need not fill the width the font reserves for the text, so a fifth either way
    // is allowed: 100 pixels measured accept 80 to 120.
    EXPECT_NEAR(digits.width(), written, written * 0.2) << score;

    const Picture back = sprite_picture(background);
    ASSERT_TRUE(back);
    // These points lie near the edges or well away from the centre, where no digit should reach.
    // All four channels are compared, alpha included.
    for (const auto& [x, y] : {std::pair{0, 0}, {36, 40}, {36, 150}, {444, 260}, {240, 300}, {479, 358}})
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(shown.at(x, y)[i], back.at(x, y)[i], 3) << background << " at " << x << "," << y;
}

// The canvas is not cleared before the background goes on, so the background must hide it all.
TEST(SharePicture, EachBackgroundCoversTheWholeCanvas) {
    for (const char* background : {"s_share_classic", "s_share_time"}) {
        const Picture back = sprite_picture(background);
        ASSERT_TRUE(back) << background;
        EXPECT_EQ(back.width(), share_picture_w);
        EXPECT_EQ(back.height(), share_picture_h);
        int see_through = 0;
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) see_through += back.at(x, y)[3] != 255;
        EXPECT_EQ(see_through, 0) << background;
    }
}

TEST(SharePicture, ShowsTheBestScoreOfTheModeInForceNotTheScoreOfTheRunThatEnded) {
    GameHarness g;
    // The run's score of 2 cannot replace a best of 40, so the two numbers stay apart and the
    // picture shows which one was used.
    sv_topscore_set(GameMode::classic, 40);
    ASSERT_TRUE(g.enter_empty_play());
    run_controller()->SCORE = 2;
    ASSERT_TRUE(game_over_by_wrong_colour(g));
    tap_at(g, layout::share);
    expect_score_on(Picture(copy(g, 1)), "40", "s_share_classic");
}

TEST(SharePicture, AfterASwitchToTimeModeShowsTheTimeBestOnTheTimeBackground) {
    GameHarness g;
    sv_topscore_set(GameMode::classic, 40);
    sv_topscore_set(GameMode::time, 123);
    g.run(40);
    mode_game_change();
    ASSERT_TRUE(menu_at_rest(g));
    g.tap(192, share_menu_y);
    expect_score_on(Picture(copy(g, 1)), "123", "s_share_time");
}

TEST(SharePicture, EachShareTakesAFreshTemporaryNameLeavesNoTemporaryFileAndOverwritesNoCopy) {
    GameHarness g;
    sv_topscore_set(GameMode::classic, 5);
    g.run(40);
    ASSERT_TRUE(menu_at_rest(g));
    // Number 1 is taken by a file that is not even a picture, so the two shares must go on to 2
    // and 3 and leave its text alone.
    std::ofstream(copy(g, 1)) << "a copy the player kept";
    g.tap(192, share_menu_y);
    g.run(5);
    g.tap(192, share_menu_y);

    EXPECT_EQ(pictures_in(g.save_dir()),
              (std::set<std::string>{copy(g, 1).filename(), copy(g, 2).filename(), copy(g, 3).filename()}));
    std::ifstream kept(copy(g, 1));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "a copy the player kept");
    expect_score_on(Picture(copy(g, 3)), "5", "s_share_classic");

    const nlohmann::json& requests = services().sharing_requests;
    ASSERT_EQ(requests.size(), 2u);
    std::set<std::string> names;
    for (const nlohmann::json& r : requests) {
        EXPECT_EQ(r["op"], "share");
        EXPECT_EQ(r["text"], "Are you courageous enough to beat this?:");
        EXPECT_TRUE(r["link"].is_null()) << "a desktop's sheet gets no link";
        const std::string picture = r["picture"];
        ASSERT_EQ(picture.size(), 8u + 4u) << picture;
        EXPECT_EQ(picture.substr(8), ".png");
        // 48 to 122 is the ASCII range from '0' to 'z', with the signs that lie between the digits
        // and the letters.
        for (const char c : picture.substr(0, 8)) {
            EXPECT_GE(c, 48) << picture;
            EXPECT_LE(c, 122) << picture;
        }
        names.insert(picture);
    }
    EXPECT_EQ(names.size(), 2u) << "each share draws a fresh name";
}

// Shares pile up over months of play: the folder keeps the newest twenty, numbered on from the
// newest there, and the player is told where each one went.
TEST(SharePicture, TheDesktopKeepsTheLastTwentyCopiesAndSaysWhereEachWent) {
    GameHarness g;
    sv_topscore_set(GameMode::classic, 8);
    g.run(40);
    ASSERT_TRUE(menu_at_rest(g));
    // The two shares become 26 and 27, and keeping twenty leaves 27 - 20 + 1 = 8 as the oldest, so
    // copies 1 to 7 go.
    for (int n = 1; n <= 25; ++n) std::ofstream(copy(g, n)) << "an earlier copy";
    // Each name misses one part of a copy's pattern, the number, the extension or the prefix, so
    // the clearing of old copies must pass it by.
    const std::set<std::string> others = {"vorlin-share-notes.png", "vorlin-share-3.txt", "holiday.png"};
    for (const std::string& name : others) std::ofstream(g.save_dir() / name) << "the player's own";

    g.tap(192, share_menu_y);  // pressed twice, quickly
    g.run(2);
    g.tap(192, share_menu_y);
    g.run(2);

    std::set<std::string> expected = others;
    // pictures_in lists .png files only, so the text file is checked by itself below.
    expected.erase("vorlin-share-3.txt");
    for (int n = 8; n <= 27; ++n) expected.insert(copy(g, n).filename());
    EXPECT_EQ(pictures_in(g.save_dir()), expected);
    EXPECT_TRUE(fs::exists(g.save_dir() / "vorlin-share-3.txt"));
    EXPECT_FALSE(fs::exists(fs::path(copy(g, 27)).concat(".tmp")));
    expect_score_on(Picture(copy(g, 26)), "8", "s_share_classic");
    expect_score_on(Picture(copy(g, 27)), "8", "s_share_classic");

    ASSERT_EQ(g.room().count<o_share_note>(), 1) << "the second note takes the first one's place";
    const o_share_note& note = *g.room().first<o_share_note>();
    EXPECT_EQ(note.headline, "Picture saved as vorlin-share-27.png");
    EXPECT_EQ(note.detail, "in " + g.save_dir().string());
    EXPECT_TRUE(g.run_until([&] { return g.room().count<o_share_note>() == 0; }, 300)) << "it goes by itself";
}

TEST(SharePicture, ACopyThatCannotBeWrittenIsSaidSo) {
    GameHarness g;
    g.run(40);
    ASSERT_TRUE(menu_at_rest(g));
    {
        // A disk that takes no more than a few bytes of any file, as a full one would.
        const auto old_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old_limit{};
        getrlimit(RLIMIT_FSIZE, &old_limit);
        // Only the soft limit drops; with the hard limit kept, the process may raise it again
        // afterwards. SIGXFSZ is ignored meanwhile because its default action would end the
        // process, whereas now the write just fails with an error.
        const rlimit tiny{.rlim_cur = 64, .rlim_max = old_limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
        g.tap(192, share_menu_y);
        g.run(2);
        // The limit holds for every file the process writes, so it is lifted before the checks.
        setrlimit(RLIMIT_FSIZE, &old_limit);
        std::signal(SIGXFSZ, old_signal);
    }
    ASSERT_EQ(g.room().count<o_share_note>(), 1);
    const o_share_note& note = *g.room().first<o_share_note>();
    EXPECT_EQ(note.headline, "The picture could not be saved");
    EXPECT_FALSE(note.detail.empty());
    // Searches for .png anywhere in the path, so an unfinished file ending in .png.tmp is caught
    // too.
    for (const fs::directory_entry& left : fs::directory_iterator(g.save_dir()))
        EXPECT_EQ(left.path().string().find(".png"), std::string::npos) << "no torn picture: " << left.path();
}

// A sheet that finds the picture in place, then fails.
class FailingSheet final : public Sharing {
public:
    std::optional<KeptPicture> share(const fs::path& picture, const std::string&,
                                     const std::optional<std::string>&) override {
        picture_was_there = fs::exists(picture);
        throw std::runtime_error("the sheet went away");
    }
    bool review_prompt() override { return false; }
    void open_link(const std::string&) override {}

    bool picture_was_there = false;
};

TEST(SharePicture, TheTemporaryFileGoesAlsoWhenTheSheetFails) {
    GameHarness g;
    g.run(40);
    auto sheet = std::make_unique<FailingSheet>();
    // The services take over ownership below, but the object itself does not move, so this
    // reference can still read picture_was_there after the throw.
    const FailingSheet& failing = *sheet;
    services().sharing = std::move(sheet);
    // Called directly and not through a tap, so the exception comes straight to the test. The
    // empty folder then shows that neither the temporary picture nor a copy stayed.
    EXPECT_THROW(share_best_score(), std::runtime_error);
    EXPECT_TRUE(failing.picture_was_there);
    EXPECT_TRUE(pictures_in(g.save_dir()).empty());
}

}  // namespace
