/*
 * Turns the text of manifest.txt into a Manifest of atlas pages, sprites, fonts and sounds, and
 * checks that the files it names are on disk. load_manifest reads the whole file, splits it line
 * by line with fields_of and hands what is not blank to one Reader, which picks a handler by the
 * first word and adds to the Manifest. Parsing stops at the first bad line and reports its number.
 * Order in the manifest matters, since a spot may only name a page listed above it. missing_asset
 * is a separate step, run on a finished Manifest, and the lookups by name walk its lists.
 */
#include "engine/assets.h"

#include <sstream>

#include "engine/numbers.h"
#include "engine/read_file.h"

namespace eng {

namespace {

// A few thousand lines for every picture of a large game; more is no manifest.
constexpr std::size_t largest_manifest = 1024 * 1024;

// Cuts the line at the first '#' and splits the rest on white space, so no field can hold a space
// or a '#'. "page a.png 64 32 # main" gives four fields; a blank or comment line gives none.
std::vector<std::string> fields_of(std::string line) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; in >> field;) fields.push_back(std::move(field));
    return fields;
}

// Reads one manifest line at a time, so every complaint can say where it happened.
class Reader {
public:
    Reader(Manifest& out, std::string& error) : out_(out), error_(error) {}

    // Needs at least one field, because the first is read unchecked; load_manifest skips empty
    // lines for that reason. False means the error string has been set.
    bool line(int number, const std::vector<std::string>& f) {
        number_ = number;
        const std::string& kind = f[0];
        if (kind == "page") return page(f);
        if (kind == "white") return white(f);
        if (kind == "text") return text(f);
        if (kind == "sprite") return sprite(f);
        if (kind == "font") return font(f);
        if (kind == "sound") return sound(f);
        return fail("unknown entry '" + kind + "' (expected page, white, text, sprite, font or sound)");
    }

private:
    bool page(const std::vector<std::string>& f) {
        if (!field_count(f, 4, "page FILE WIDTH HEIGHT")) return false;
        AtlasPage page{.file = f[1]};
        if (!positive(f[2], "WIDTH", page.width) || !positive(f[3], "HEIGHT", page.height)) return false;
        // A page's number is its place in this list, counted from 0 in manifest order. Reordering
        // page lines therefore changes what every PAGE field means.
        out_.pages.push_back(std::move(page));
        return true;
    }

    bool white(const std::vector<std::string>& f) {
        if (!field_count(f, 4, "white PAGE X Y")) return false;
        AtlasSpot spot;
        if (!spot_at(f, 1, spot)) return false;
        // Assigned, not appended: a second white line replaces the first, and a second text line
        // does the same to text_area.
        out_.white = spot;
        return true;
    }

    bool text(const std::vector<std::string>& f) {
        if (!field_count(f, 6, "text PAGE X Y W H")) return false;
        Manifest::Area area;
        if (!spot_at(f, 1, area.at) || !positive(f[4], "W", area.w) || !positive(f[5], "H", area.h))
            return false;
        out_.text_area = area;
        return true;
    }

    bool sprite(const std::vector<std::string>& f) {
        constexpr std::size_t head = 7, per_frame = 3;
        constexpr const char* form =
            "sprite NAME FRAMES FRAME_W FRAME_H ORIGIN_X ORIGIN_Y, then PAGE X Y a frame";
        // Checked ahead of the full count because f[1] to f[6] are read before the number of
        // frames is known.
        if (f.size() < head) return field_count(f, head, form);
        SpriteInfo s;
        s.name = f[1];
        // The order of this chain matters: FRAMES must have been parsed and found positive before
        // it sets the wanted field count. Two frames need 7 + 3 * 2 = 13 fields, the word "sprite"
        // included.
        if (!unique(out_.sprite_index(s.name) >= 0, "sprite", s.name) ||
            !positive(f[2], "FRAMES", s.frames) || !positive(f[3], "FRAME_W", s.frame_w) ||
            !positive(f[4], "FRAME_H", s.frame_h) || !real(f[5], "ORIGIN_X", s.origin_x) ||
            !real(f[6], "ORIGIN_Y", s.origin_y) ||
            !field_count(f, head + per_frame * static_cast<std::size_t>(s.frames), form))
            return false;
        s.spots.resize(static_cast<std::size_t>(s.frames));
        // Each frame takes three fields after the head: frame 0 starts at f[7], frame 1 at f[10].
        for (std::size_t i = 0; i < s.spots.size(); ++i)
            if (!spot_at(f, head + per_frame * i, s.spots[i])) return false;
        out_.sprites.push_back(std::move(s));
        return true;
    }

    // Reads PAGE X Y from f[at] on; the caller has already made sure that three fields are there.
    // Only the page number and the signs are checked here. Whether the frame fits on its page is
    // tested in Draw::load_assets, which indexes its pages by this number without a check of its
    // own.
    bool spot_at(const std::vector<std::string>& f, std::size_t at, AtlasSpot& spot) {
        if (!parse_number(f[at], spot.page) || spot.page < 0 ||
            spot.page >= static_cast<int>(out_.pages.size()))
            return fail("PAGE must be a page listed above, got '" + f[at] + "'");
        if (!parse_number(f[at + 1], spot.x) || !parse_number(f[at + 2], spot.y) || spot.x < 0 || spot.y < 0)
            return fail("X and Y must be whole numbers from 0, got '" + f[at + 1] + " " + f[at + 2] + "'");
        return true;
    }

    bool font(const std::vector<std::string>& f) {
        if (!field_count(f, 4, "font NAME FILE POINT_SIZE")) return false;
        FontInfo font{.name = f[1], .file = f[2]};
        if (!unique(out_.font_index(font.name) >= 0, "font", font.name) ||
            !positive(f[3], "POINT_SIZE", font.point_size))
            return false;
        out_.fonts.push_back(std::move(font));
        return true;
    }

    bool sound(const std::vector<std::string>& f) {
        if (!field_count(f, 3, "sound NAME FILE")) return false;
        // Compares with the sounds read so far, so the later of two equal names is the one
        // reported.
        for (const auto& s : out_.sounds)
            if (!unique(s.name == f[1], "sound", f[1])) return false;
        out_.sounds.push_back({.name = f[1], .file = f[2]});
        return true;
    }

    // The count includes the entry's keyword, which is why "sound NAME FILE" wants 3.
    bool field_count(const std::vector<std::string>& f, std::size_t wanted, const char* form) {
        if (f.size() == wanted) return true;
        return fail("expected " + std::string(form) + ", got " + std::to_string(f.size()) + " fields");
    }
    // Takes the answer to "is it taken?", so true passed in means failure; fail always returns
    // false, which makes the whole expression false.
    bool unique(bool taken, const char* kind, const std::string& name) {
        return !taken || fail(std::string(kind) + " '" + name + "' is defined twice");
    }
    // On failure out may already hold the rejected number; callers drop the half-built entry
    // instead of adding it.
    bool positive(const std::string& text, const char* what, int& out) {
        if (eng::parse_number(text, out) && out > 0) return true;
        return fail(std::string(what) + " must be a positive whole number, got '" + text + "'");
    }
    bool real(const std::string& text, const char* what, double& out) {
        if (eng::parse_number(text, out)) return true;
        return fail(std::string(what) + " must be a number, got '" + text + "'");
    }
    bool fail(const std::string& what) {
        error_ = "manifest.txt line " + std::to_string(number_) + ": " + what;
        return false;
    }

    Manifest& out_;
    std::string& error_;
    // Set at the start of each line() call and read by fail, which saves passing it through every
    // handler.
    int number_ = 0;
};

// Linear search over any list whose items have a name; -1 when none matches.
template <typename Info>
int index_of(const std::vector<Info>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int Manifest::sprite_index(std::string_view name) const { return index_of(sprites, name); }
int Manifest::font_index(std::string_view name) const { return index_of(fonts, name); }

// The pointer leads into the sprites vector, so it is good only while that vector is neither
// changed nor destroyed. Null for an unknown name.
const SpriteInfo* Manifest::sprite(std::string_view name) const {
    const int i = sprite_index(name);
    return i < 0 ? nullptr : &sprites[static_cast<std::size_t>(i)];
}

// Gives nullopt with error filled in when the file cannot be read or a line is bad; a partly
// filled Manifest is never returned. On success error is left as it was.
std::optional<Manifest> load_manifest(const std::filesystem::path& dir, std::string& error) {
    const auto file = dir / "manifest.txt";
    const FileText read = read_file(file, largest_manifest);
    if (read.status != FileStatus::read) {
        error = "cannot read " + file.string() + ": " + read.why;
        return std::nullopt;
    }
    std::istringstream in(read.bytes);
    Manifest manifest;
    Reader reader(manifest, error);
    std::string text;
    // Blank and comment lines are counted too, so the number matches what a text editor shows.
    for (int number = 1; std::getline(in, text); ++number) {
        const auto fields = fields_of(std::move(text));
        if (!fields.empty() && !reader.line(number, fields)) return std::nullopt;
    }
    return manifest;
}

// Returns an empty string when everything is in place, else a sentence about the first problem,
// looking at pages, then fonts, then sounds.
std::string missing_asset(const std::filesystem::path& dir, const Manifest& manifest) {
    if (manifest.pages.empty()) return (dir / "manifest.txt").string() + " lists no atlas page";
    const auto absent = [&](const char* kind, const std::string& file) -> std::string {
        // With an error code, status reports a missing file in its result instead of throwing.
        std::error_code error;
        const auto status = std::filesystem::status(dir / file, error);
        if (std::filesystem::is_regular_file(status)) return {};
        return std::string("the ") + kind + " " + (dir / file).string() +
               (std::filesystem::exists(status) ? " is not a file" : " is missing");
    };
    for (const AtlasPage& page : manifest.pages)
        if (std::string why = absent("atlas page", page.file); !why.empty()) return why;
    for (const FontInfo& font : manifest.fonts)
        if (std::string why = absent("font", font.file); !why.empty()) return why;
    for (const SoundInfo& sound : manifest.sounds)
        if (std::string why = absent("sound", sound.file); !why.empty()) return why;
    return {};
}

}  // namespace eng
