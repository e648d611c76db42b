#include "atlas.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <stdexcept>

#include "webp.h"

namespace ag {

namespace {

// Each frame keeps a border of its own edge pixels, so that linear filtering at its edge
// never reads a neighbour: a wall tile stays seamless and a sprite shows no stray fringe.
constexpr int border = 1;

struct Cell {
    int w = 0, h = 0;  // border included
    Spot* spot = nullptr;
};

// Skyline packing, tallest cells first: each cell goes where its top edge stays highest on
// the page, leftmost among equals. Returns the rows used, or -1 when the cells do not fit on
// one page.
int pack_page(std::vector<Cell> cells, int page) {
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.h > b.h; });
    struct Step {
        int x, y, w;  // the skyline is y (rows filled) over [x, x + w)
    };
    std::vector<Step> skyline{{0, 0, Atlas::page_size}};
    int used = 0;
    for (Cell& c : cells) {
        int best = -1, best_y = Atlas::page_size + 1;
        for (std::size_t i = 0; i < skyline.size(); ++i) {
            if (skyline[i].x + c.w > Atlas::page_size) break;
            int y = 0;
            for (std::size_t j = i; j < skyline.size() && skyline[j].x < skyline[i].x + c.w; ++j)
                y = std::max(y, skyline[j].y);
            if (y + c.h <= Atlas::page_size && y < best_y) {
                best = static_cast<int>(i);
                best_y = y;
            }
        }
        if (best < 0) return -1;
        const int x = skyline[static_cast<std::size_t>(best)].x;
        *c.spot = {page, x + border, best_y + border};
        used = std::max(used, best_y + c.h);
        // The cell's top replaces the skyline over its width.
        std::vector<Step> next;
        for (const Step& s : skyline) {
            if (s.x + s.w <= x || s.x >= x + c.w) {
                next.push_back(s);
                continue;
            }
            if (s.x < x) next.push_back({s.x, s.y, x - s.x});
            if (s.x + s.w > x + c.w) next.push_back({x + c.w, s.y, s.x + s.w - x - c.w});
        }
        next.push_back({x, best_y + c.h, c.w});
        std::sort(next.begin(), next.end(), [](const Step& a, const Step& b) { return a.x < b.x; });
        skyline = std::move(next);
    }
    return used;
}

void copy_with_border(const Frame& f, const Spot& at, std::vector<unsigned char>& page) {
    for (int y = -border; y < f.height + border; ++y)
        for (int x = -border; x < f.width + border; ++x) {
            const int sx = std::clamp(x, 0, f.width - 1), sy = std::clamp(y, 0, f.height - 1);
            const unsigned char* from = &f.rgba[(static_cast<std::size_t>(sy) * f.width + sx) * 4];
            unsigned char* to = &page[(static_cast<std::size_t>(at.y + y) * Atlas::page_size + at.x + x) * 4];
            std::copy(from, from + 4, to);
        }
}

}  // namespace

std::size_t Atlas::add(const std::string& sprite, std::vector<Frame> frames) {
    sprites_.push_back({sprite, std::move(frames), {}});
    return sprites_.size() - 1;
}

void Atlas::pack() {
    // Sprites in order of the room they take: the many small ones that make up every frame
    // share the first page, and the few large animations go on pages after it.
    std::vector<Sprite*> order;
    for (Sprite& s : sprites_) {
        s.spots.assign(s.frames.size(), {});
        order.push_back(&s);
    }
    const auto area = [](const Sprite* s) {
        return std::accumulate(s->frames.begin(), s->frames.end(), 0L,
                               [](long sum, const Frame& f) { return sum + long(f.width) * f.height; });
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const Sprite* a, const Sprite* b) { return area(a) < area(b); });

    pages_.clear();
    std::vector<Cell> page{{white_size + 2 * border, white_size + 2 * border, &white_},
                           {text_w + 2 * border, text_h + 2 * border, &text_}};
    const auto fits = [&] { return pack_page(page, static_cast<int>(pages_.size())) >= 0; };
    for (Sprite* s : order)
        for (std::size_t i = 0; i < s->frames.size(); ++i) {
            const Cell cell{s->frames[i].width + 2 * border, s->frames[i].height + 2 * border, &s->spots[i]};
            page.push_back(cell);
            if (fits()) continue;
            page.pop_back();
            pages_.push_back({pack_page(page, static_cast<int>(pages_.size()))});
            page = {cell};
            if (!fits()) throw std::runtime_error(s->name + " has a frame larger than an atlas page");
        }
    pages_.push_back({pack_page(page, static_cast<int>(pages_.size()))});
}

std::vector<std::string> Atlas::write_pages(const std::filesystem::path& dir) const {
    const Frame white{white_size, white_size, std::vector<unsigned char>(white_size * white_size * 4, 255)};
    std::vector<std::string> files;
    for (int p = 0; p < page_count(); ++p) {
        const int height = pages_[static_cast<std::size_t>(p)].height;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(page_size) * height * 4, 0);
        for (const Sprite& s : sprites_)
            for (std::size_t i = 0; i < s.frames.size(); ++i)
                if (s.spots[i].page == p) copy_with_border(s.frames[i], s.spots[i], pixels);
        if (white_.page == p) copy_with_border(white, white_, pixels);
        const std::string file = "atlas_" + std::to_string(p) + ".webp";
        write_webp(dir / file, pixels, page_size, height);
        files.push_back(file);
    }
    return files;
}

const std::vector<Spot>& Atlas::spots(std::size_t sprite) const { return sprites_.at(sprite).spots; }

}  // namespace ag
