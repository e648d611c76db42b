// Text set in a real font, as a coverage mask to paint through.
#pragma once
#include <filesystem>
#include <string>

#include "canvas.h"

namespace ag {

// SDL_ttf must be initialised. Throws if the font cannot be opened.
Mask text_mask(const std::filesystem::path& font, int point_size, const std::string& text);

}  // namespace ag
