// Lossless WebP, the atlas pages' format: the same pixels as PNG in little more than half the
// bytes, which is most of what a browser downloads before the first frame.
#pragma once
#include <filesystem>
#include <vector>

namespace ag {

// RGBA bytes, row after row; the colour under transparent pixels is kept too, since linear
// filtering at a sprite's edge reads it.
void write_webp(const std::filesystem::path& path, const std::vector<unsigned char>& rgba, int w, int h);

}  // namespace ag
