// The generated asset folder against what the game asks of it: every name it looks up, strips
// laid out the way the drawing code cuts them, and sounds the mixer can play cleanly.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/wav.h"
#include "core/art.h"

namespace {

const std::filesystem::path asset_dir = VORLIN_TEST_ASSET_DIR;

eng::Manifest manifest() {
    std::string error;
    auto m = eng::load_manifest(asset_dir, error);
    if (!m) ADD_FAILURE() << error;
    return m.value_or(eng::Manifest{});
}

const eng::SoundInfo* sound(const eng::Manifest& m, const std::string& name) {
    const auto it = std::find_if(m.sounds.begin(), m.sounds.end(), [&](const auto& s) { return s.name == name; });
    return it == m.sounds.end() ? nullptr : &*it;
}

}  // namespace

TEST(GeneratedAssets, EverySpriteAndFontTheGameLooksUpIsThere) {
    const eng::Manifest m = manifest();
    const Art art = Art::from(m);
#define VORLIN_EXPECT_FOUND(name) EXPECT_GE(art.name, 0) << #name " is missing";
    VORLIN_SPRITES(VORLIN_EXPECT_FOUND)
    VORLIN_FONTS(VORLIN_EXPECT_FOUND)
#undef VORLIN_EXPECT_FOUND
    for (const auto& f : m.fonts) EXPECT_TRUE(std::filesystem::is_regular_file(asset_dir / f.file)) << f.file;
}

TEST(GeneratedAssets, EachStripHoldsItsFramesSideBySide) {
    for (const eng::SpriteInfo& s : manifest().sprites) {
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(
            IMG_Load((asset_dir / s.file).c_str()), SDL_FreeSurface);
        ASSERT_TRUE(image) << s.file << ": " << IMG_GetError();
        EXPECT_EQ(image->w, s.frames * s.frame_w) << s.name;
        EXPECT_EQ(image->h, s.frame_h) << s.name;
        EXPECT_TRUE(s.origin_x >= 0 && s.origin_x <= s.frame_w && s.origin_y >= 0 && s.origin_y <= s.frame_h)
            << s.name << " has its origin outside the frame";
    }
}

// The shop shows the padlock as the strip's last picture, after one eye per skin.
TEST(GeneratedAssets, TheEyeStripEndsWithThePadlockAfterTheFortyFiveEyes) {
    const eng::Manifest m = manifest();
    const eng::SpriteInfo* eyes = m.sprite("s_skin_eye");
    ASSERT_TRUE(eyes);
    EXPECT_EQ(eyes->frames, 45 + 1);
}

TEST(GeneratedAssets, SoundsAreShortUnclippedAndTheMusicLoopsWithoutAClick) {
    const eng::Manifest m = manifest();
    const std::vector<std::string> effects = {
        "sn_button", "sn_coin", "sn_colour_dance", "sn_cut", "sn_dead_0", "sn_dead_1", "sn_game_start",
        "sn_hero_hit_0", "sn_hero_hit_1", "sn_hero_hit_2", "sn_hero_hit_3", "sn_hook_fix", "sn_hook_shoot",
        "sn_perk", "sn_perk_fast", "sn_perk_jump", "sn_score", "sn_skin_buy", "sn_skin_denied", "sn_tut_bad",
        "sn_tut_good"};
    const auto read = [&](const std::string& name) {
        const eng::SoundInfo* info = sound(m, name);
        EXPECT_TRUE(info) << name << " is missing";
        std::string error;
        auto wav = info ? eng::read_wav(asset_dir / info->file, error) : std::nullopt;
        EXPECT_TRUE(!info || wav) << name << ": " << error;
        return wav;
    };
    const auto peak = [](const eng::WavSound& w) {
        int p = 0;
        for (const auto v : w.samples) p = std::max(p, std::abs(static_cast<int>(v)));
        return p;
    };
    constexpr int full_scale = 32767;
    for (const std::string& name : effects) {
        const auto wav = read(name);
        if (!wav) continue;
        EXPECT_LT(wav->samples.size(), wav->sample_rate / 2u) << name << " is longer than half a second";
        EXPECT_LT(peak(*wav), full_scale) << name << " clips";
        EXPECT_LT(std::abs(wav->samples.front()), full_scale / 100) << name << " starts with a click";
    }
    const auto music = read("ms_music_0");
    ASSERT_TRUE(music);
    const double seconds = static_cast<double>(music->samples.size()) / music->sample_rate;
    EXPECT_TRUE(seconds >= 30 && seconds <= 60) << seconds << " s";
    EXPECT_LT(peak(*music), full_scale);
    // Round the loop point, the step from the last sample to the first is an ordinary one.
    const int seam = std::abs(music->samples.front() - music->samples.back());
    EXPECT_LT(seam, peak(*music) / 20);
}
