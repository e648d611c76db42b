/*
 * Packs a Replay into bytes and reads it back. replay_bytes builds the body first, because the CRC
 * put in front of it covers the whole body. read_replay works from the outside in: size, magic,
 * format, CRC, header, then event by event, and the first failure ends it with a reason. The two
 * walk the fields in the same order, so a field added to one needs its place in the other and a
 * new format number. load_replay and save_replay only add the file around them.
 */
#include "shell/replay_file.h"

#include <cmath>
#include <cstring>

#include "core/keys.h"
#include "engine/packed_bytes.h"
#include "engine/read_file.h"
#include "engine/whole_file.h"

// What this build's floating point depends on, word by word (see this_build).
#define VORLIN_WORD(x) #x
// The extra step lets the preprocessor replace the argument first: # alone would turn __GNUC__
// into "__GNUC__" instead of, say, "12".
#define VORLIN_NUMBER(x) VORLIN_WORD(x)
#ifdef __EMSCRIPTEN__
#define VORLIN_BUILD_KIND "wasm"
#else
#define VORLIN_BUILD_KIND "native"
#endif
#if defined(__wasm32__)
#define VORLIN_BUILD_CPU "wasm32"
#elif defined(__x86_64__)
#define VORLIN_BUILD_CPU "x86_64"
#elif defined(__aarch64__)
#define VORLIN_BUILD_CPU "aarch64"
#elif defined(__i386__)
#define VORLIN_BUILD_CPU "x86"
#else
#define VORLIN_BUILD_CPU "other"
#endif
#if defined(__clang__)
// Clang defines __GNUC__ as well, so it has to be tested first or it would be named as gcc.
#define VORLIN_BUILD_COMPILER "clang " VORLIN_NUMBER(__clang_major__) "." VORLIN_NUMBER(__clang_minor__)
#elif defined(__GNUC__)
#define VORLIN_BUILD_COMPILER "gcc " VORLIN_NUMBER(__GNUC__) "." VORLIN_NUMBER(__GNUC_MINOR__)
#else
#define VORLIN_BUILD_COMPILER "other"
#endif
#if defined(__EMSCRIPTEN__)
#define VORLIN_BUILD_LIBC "musl"
#elif defined(__GLIBC__)
#define VORLIN_BUILD_LIBC "glibc " VORLIN_NUMBER(__GLIBC__) "." VORLIN_NUMBER(__GLIBC_MINOR__)
#else
#define VORLIN_BUILD_LIBC "other"
#endif

namespace {

constexpr std::string_view magic = "VRPL";
constexpr unsigned char format = 2, viewless_format = 1;
// 4 bytes of magic and 1 of format put the CRC at 5 and the body at 9.
constexpr std::size_t crc_at = magic.size() + 1, body_at = crc_at + 4;
constexpr std::size_t longest_version = 32, longest_build = 48;
// InputRecorder makes at most four pointer and interrupt events a frame plus one per key, so a
// key_count above 12 would need a larger limit here.
constexpr std::uint64_t most_events_in_a_frame = 16;
constexpr unsigned char dev_run_flag = 1, from_menu_flag = 2;

using Type = InputEvent::Type;
// The file holds the enum's own values: a new type goes at the end, with last_type moved to it, or
// older replays change meaning.
constexpr auto last_type = Type::interrupt;

bool takes_position(Type t) {
    return t == Type::press || t == Type::move || t == Type::release || t == Type::secondary;
}
bool takes_key(Type t) { return t == Type::key || t == Type::hold || t == Type::unhold; }

// A double's own bits, copied (the web build's standard library has no std::bit_cast).
void put_double(std::string& out, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    eng::put_fixed(out, bits, 8);
}
double next_double(eng::ByteReader& in) {
    const std::uint64_t bits = in.next_fixed(8);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void put_text(std::string& out, std::string_view text) {
    eng::put_unsigned(out, text.size());
    out += text;
}

// A text of the header, which reports and error lines show: printable, and never empty.
std::optional<std::string> next_text(eng::ByteReader& in, std::size_t longest) {
    const std::uint64_t size = in.next_unsigned();
    // The length is checked against the bytes left before any are taken, as remove_prefix past the
    // end is undefined.
    if (!in.ok || size == 0 || size > longest || size > in.bytes.size()) return std::nullopt;
    std::string text(in.bytes.substr(0, size));
    in.bytes.remove_prefix(size);
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, they fail the second.
    for (const char c : text)
        if (c < ' ' || c > '~') return std::nullopt;
    return text;
}

// These bytes belong to the format and are kept apart from GameMode's own values; read_replay maps
// them back by hand.
constexpr unsigned char daily_mode_byte = 2;
unsigned char mode_byte(GameMode mode) {
    if (mode == GameMode::daily) return daily_mode_byte;
    return mode == GameMode::time ? 1 : 0;
}

}  // namespace

std::string_view this_build() {
    return VORLIN_BUILD_KIND " " VORLIN_BUILD_CPU " " VORLIN_BUILD_COMPILER " " VORLIN_BUILD_LIBC;
}

std::string replay_bytes(const Replay& r) {
    std::string body;
    put_text(body, r.game_version);
    put_text(body, r.build);
    body += static_cast<char>(mode_byte(r.mode));
    eng::put_unsigned(body, r.day);
    eng::put_fixed(body, r.room_seed, 8);
    eng::put_unsigned(body, static_cast<std::uint64_t>(r.frames));
    // A negative score is kept as 0, since the packed number has no sign.
    eng::put_unsigned(body, static_cast<std::uint64_t>(std::max(r.score, 0)));
    body += static_cast<char>((r.dev_run ? dev_run_flag : 0) | (r.from_menu ? from_menu_flag : 0));
    put_double(body, r.view_h);
    eng::put_unsigned(body, r.input.size());
    // Frames 120, 130 and 200 are written as 120, 10 and 70. The subtraction relies on the map's
    // ascending order and on no frame being below 0.
    long last = 0;
    for (const auto& [frame, events] : r.input) {
        eng::put_unsigned(body, static_cast<std::uint64_t>(frame - last));
        last = frame;
        eng::put_unsigned(body, events.size());
        for (const InputEvent& e : events) {
            body += static_cast<char>(e.type);
            if (takes_position(e.type)) {
                put_double(body, e.x);
                put_double(body, e.y);
            } else if (takes_key(e.type)) {
                body += static_cast<char>(e.key);
            }
        }
    }
    std::string out(magic);
    out += static_cast<char>(format);
    eng::put_fixed(out, eng::crc32(body), 4);
    return out + body;
}

std::optional<Replay> read_replay(std::string_view bytes, std::string& error) {
    const auto refuse = [&](const std::string& why) {
        error = why;
        return std::nullopt;
    };
    if (bytes.size() > largest_replay_file) return refuse("larger than any replay");
    // The length test comes first: the format byte and the CRC below are read without another.
    if (bytes.size() < body_at || bytes.substr(0, magic.size()) != magic) return refuse("not a replay");
    // Asked before the CRC, so a newer layout is reported as newer, not as torn.
    if (static_cast<unsigned char>(bytes[magic.size()]) > format)
        return refuse("a replay of a newer format; a newer build of the game reads it");
    const unsigned char its_format = static_cast<unsigned char>(bytes[magic.size()]);
    if (its_format != format && its_format != viewless_format) return refuse("a replay of an unknown format");
    eng::ByteReader crc{bytes.substr(crc_at, 4)};
    const std::string_view body = bytes.substr(body_at);
    if (crc.next_fixed(4) != eng::crc32(body)) return refuse("torn or changed: its check does not match");

    eng::ByteReader in{body};
    Replay r;
    auto version = next_text(in, longest_version);
    auto build = version ? next_text(in, longest_build) : std::nullopt;
    if (!build) return refuse("malformed header");
    r.game_version = std::move(*version);
    r.build = std::move(*build);
    const std::uint64_t mode = in.next_fixed(1);
    const std::uint64_t day = in.next_unsigned();
    r.room_seed = in.next_fixed(8);
    const std::uint64_t frames = in.next_unsigned(), score = in.next_unsigned(), flags = in.next_fixed(1);
    // Format 1 goes straight on to the count of frames with events, so a height read there would
    // eat into the input.
    r.view_h = its_format == viewless_format ? desktop_view_h : next_double(in);
    const std::uint64_t frames_with_events = in.next_unsigned();
    // These bounds make the narrowing casts below exact. The height is tested as "not within",
    // which also refuses NaN.
    if (!in.ok || mode > daily_mode_byte || day > UINT32_MAX || score > INT32_MAX ||
        flags > (dev_run_flag | from_menu_flag) ||
        !(r.view_h >= desktop_view_h && r.view_h <= tallest_view_h))
        return refuse("malformed header");
    if (frames > static_cast<std::uint64_t>(longest_replay_frames)) return refuse("longer than any replay");
    if (frames_with_events > frames) return refuse("malformed input");
    r.mode = mode == daily_mode_byte ? GameMode::daily : mode == 1 ? GameMode::time : GameMode::classic;
    r.day = static_cast<std::uint32_t>(day);
    r.frames = static_cast<long>(frames);
    r.score = static_cast<int>(score);
    r.dev_run = (flags & dev_run_flag) != 0;
    r.from_menu = (flags & from_menu_flag) != 0;

    std::uint64_t frame = 0;
    for (std::uint64_t i = 0; i < frames_with_events; ++i) {
        // Only the first delta may be 0; a later 0 would name the same frame twice. Each is below
        // frames, at most 108,000, so the sum below cannot overflow.
        const std::uint64_t delta = in.next_unsigned(), count = in.next_unsigned();
        // Frames with events are each after the last, and all within the run.
        if (!in.ok || (i > 0 && delta == 0) || delta >= frames || count == 0 ||
            count > most_events_in_a_frame)
            return refuse("malformed input");
        frame += delta;
        // In a run of 100 frames, 95 and then 10 more is 105: each delta passes, the sum does not.
        if (frame >= frames) return refuse("malformed input");
        auto& events = r.input[static_cast<long>(frame)];
        for (std::uint64_t n = 0; n < count; ++n) {
            const std::uint64_t type = in.next_fixed(1);
            if (!in.ok || type > static_cast<std::uint64_t>(last_type)) return refuse("malformed input");
            InputEvent e{static_cast<Type>(type)};
            if (takes_position(e.type)) {
                e.x = next_double(in);
                e.y = next_double(in);
                if (!std::isfinite(e.x) || !std::isfinite(e.y)) return refuse("malformed input");
            } else if (takes_key(e.type)) {
                const std::uint64_t key = in.next_fixed(1);
                // InputScript::apply indexes the sample's key arrays with this number.
                if (key >= static_cast<std::uint64_t>(key_count)) return refuse("malformed input");
                e.key = eng::KeyCode(static_cast<int>(key));
            }
            events.push_back(e);
        }
    }
    // A read that runs out inside the last event is caught here.
    if (!in.ok) return refuse("torn: it ends inside its input");
    if (!in.bytes.empty()) return refuse("malformed: bytes past its input");
    return r;
}

std::optional<Replay> load_replay(const std::filesystem::path& file, std::string& error) {
    const eng::FileText read = eng::read_file(file, largest_replay_file);
    if (read.status != eng::FileStatus::read) {
        error = file.string() + ": cannot be read: " + read.why;
        return std::nullopt;
    }
    auto replay = read_replay(read.bytes, error);
    if (!replay) error = file.string() + ": " + error;
    return replay;
}

std::string save_replay(const std::filesystem::path& file, const Replay& replay) {
    return eng::write_file_whole(file, replay_bytes(replay));
}
