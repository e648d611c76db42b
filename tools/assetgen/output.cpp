/*
 * Gathers the generated assets into one folder and describes them in a manifest. Sounds, fonts and
 * pictures reach the disk as soon as they are handed over, while sprite frames wait in the atlas
 * until finish() packs them. Each call also notes what finish() will need: a manifest entry for
 * what the game loads, and a file name in written_ for what must survive the clean-up. So finish()
 * belongs after the last asset.
 */
#include "output.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "ogg.h"

namespace ag {

namespace fs = std::filesystem;

Output::Output(fs::path dir) : dir_(std::move(dir)) { fs::create_directories(dir_); }

namespace {

// The unique_ptr frees the surface on the error paths too. RGBA32 means the bytes R, G, B, A in
// that order on any machine, and the surface's own pitch is passed on because SDL may pad its
// rows.
void save_png(const Canvas& canvas, const fs::path& path) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, canvas.width(), canvas.height(), 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface)
        throw std::runtime_error("cannot make a surface for " + path.string() + ": " + SDL_GetError());
    canvas.write_rgba(static_cast<unsigned char*>(surface->pixels), surface->pitch);
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0)
        throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

}  // namespace

// A file in a subfolder needs no guarding from the clean-up, which looks through the top of the
// folder alone.
void Output::picture(const fs::path& file, int w, int h, const std::function<void(Canvas&)>& draw) {
    Canvas canvas(w, h);
    draw(canvas);
    fs::create_directories((dir_ / file).parent_path());
    save_png(canvas, dir_ / file);
    written_.push_back(file.string());
}

// The atlas and sprites_ grow together, one entry per call, because finish() matches them by
// index. A 64 by 64 frame takes 16384 bytes, in rows of 256.
void Output::sprite(const std::string& name, int frames, int frame_w, int frame_h, Vec origin,
                    const DrawFrame& draw) {
    std::vector<Frame> pictures;
    for (int i = 0; i < frames; ++i) {
        Canvas canvas(frame_w, frame_h);
        draw(canvas, i);
        Frame& f = pictures.emplace_back(Frame{
            frame_w, frame_h, std::vector<unsigned char>(static_cast<std::size_t>(frame_w) * frame_h * 4)});
        canvas.write_rgba(f.rgba.data(), frame_w * 4);
    }
    atlas_.add(name, std::move(pictures));
    sprites_.push_back({name, frames, frame_w, frame_h, origin});
}

void Output::sprite(const std::string& name, int frame_w, int frame_h, Vec origin,
                    const std::function<void(Canvas&)>& draw) {
    sprite(name, 1, frame_w, frame_h, origin, [&](Canvas& c, int) { draw(c); });
}

void Output::sound(const std::string& name, const std::vector<float>& samples) {
    const std::string file = name + ".ogg";
    write_vorbis(dir_ / file, samples);
    written_.push_back(file);
    lines_.push_back("sound " + name + " " + file);
}

// Two entries with the same source path but different sizes give two manifest lines and one copy.
void Output::font(const std::string& name, const fs::path& source, int point_size) {
    if (!fs::is_regular_file(source))
        throw std::runtime_error("font file not found: " + source.string() +
                                 " (pass its path on the command line)");
    if (std::find(copied_.begin(), copied_.end(), source) == copied_.end()) {
        fs::copy_file(source, dir_ / source.filename(), fs::copy_options::overwrite_existing);
        written_.push_back(source.filename().string());
        copied_.push_back(source);
    }
    lines_.push_back("font " + name + " " + source.filename().string() + " " + std::to_string(point_size));
}

void Output::finish() {
    atlas_.pack();
    const auto spot_text = [](const Spot& s) {
        return std::to_string(s.page) + " " + std::to_string(s.x) + " " + std::to_string(s.y);
    };
    // Written last, so a manifest on disk means every file it names is complete.
    const fs::path path = dir_ / "manifest.txt";
    std::ofstream out(path);
    // The page names have to be in written_ before remove_leftovers() runs, or fresh pages could
    // be deleted as old ones.
    const std::vector<std::string> pages = atlas_.write_pages(dir_);
    written_.insert(written_.end(), pages.begin(), pages.end());
    for (std::size_t i = 0; i < pages.size(); ++i)
        out << "page " << pages[i] << ' ' << Atlas::page_size << ' '
            << atlas_.page_height(static_cast<int>(i)) << '\n';
    out << "white " << spot_text(atlas_.white()) << '\n';
    out << "text " << spot_text(atlas_.text_area()) << ' ' << Atlas::text_w << ' ' << Atlas::text_h << '\n';
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const SpriteEntry& s = sprites_[i];
        // The origin is cut to whole pixels. The line for the block marks starts "sprite
        // s_colour_mark 4 64 64 32 32", followed by page, x and y for each spot.
        out << "sprite " << s.name << ' ' << s.frames << ' ' << s.frame_w << ' ' << s.frame_h << ' '
            << static_cast<int>(s.origin.x) << ' ' << static_cast<int>(s.origin.y);
        for (const Spot& spot : atlas_.spots(i)) out << ' ' << spot_text(spot);
        out << '\n';
    }
    for (const std::string& line : lines_) out << line << '\n';
    // A failed manifest throws before anything old is removed.
    if (!out) throw std::runtime_error("cannot write " + path.string());
    remove_leftovers();
}

// The manifest itself is spared because .txt is not among the kinds listed.
void Output::remove_leftovers() const {
    // Only the kinds of file the generator writes: anything else here is someone's own.
    const std::vector<std::string> ours = {".png", ".webp", ".wav", ".ogg", ".otf", ".ttf"};
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() &&
            std::find(ours.begin(), ours.end(), entry.path().extension()) != ours.end() &&
            std::find(written_.begin(), written_.end(), name) == written_.end())
            fs::remove(entry.path());
    }
}

}  // namespace ag
