/*
 * Renders a string in white with SDL_ttf and keeps just its alpha, scaled to 0..1, so callers can
 * paint the letters in any colour. Each SDL object sits in a unique_ptr, which releases it when a
 * later step throws.
 */
#include "text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <stdexcept>

namespace ag {

Mask text_mask(const std::filesystem::path& font_file, int point_size, const std::string& text) {
    const std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(
        TTF_OpenFont(font_file.c_str(), point_size), TTF_CloseFont);
    if (!font) throw std::runtime_error("cannot open font " + font_file.string() + ": " + TTF_GetError());
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rendered(
        TTF_RenderUTF8_Blended(font.get(), text.c_str(), SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
    if (!rendered) throw std::runtime_error("cannot set text: " + std::string(TTF_GetError()));
    // RGBA32 fixes the byte order in memory on every platform, so alpha is byte 3 of each pixel.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) throw std::runtime_error("cannot convert text: " + std::string(SDL_GetError()));
    Mask mask{rgba->w, rgba->h, {}};
    mask.cover.reserve(static_cast<std::size_t>(rgba->w * rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch because a surface may pad them beyond w * 4 bytes.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) mask.cover.push_back(row[x * 4 + 3] / 255.0f);
    }
    return mask;
}

}  // namespace ag
