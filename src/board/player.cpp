/*
 * Checks player ids, brings them to one spelling and derives the shown name from them. player_name
 * lowercases the id, hashes it and uses the hash to pick one word from each of two fixed tables,
 * so the name follows from the id alone and needs no storing.
 */
#include "board/player.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace {

// The order and size of both tables are part of the result: moving, adding or removing a word
// renames existing players.
constexpr std::array<std::string_view, 64> adjectives = {
    "Brave",    "Calm",      "Clever",   "Cosy",    "Daring",  "Eager",  "Fair",   "Fast",
    "Fond",     "Gentle",    "Glad",     "Golden",  "Grand",   "Happy",  "Hardy",  "Honest",
    "Humble",   "Jolly",     "Keen",     "Kind",    "Lively",  "Lucky",  "Merry",  "Mighty",
    "Mellow",   "Neat",      "Nimble",   "Noble",   "Patient", "Plucky", "Polite", "Proud",
    "Quick",    "Quiet",     "Rapid",    "Ready",   "Smart",   "Snappy", "Steady", "Sunny",
    "Swift",    "Tidy",      "Bold",     "Bright",  "Cheery",  "Chirpy", "Dapper", "Dreamy",
    "Fearless", "Friendly",  "Graceful", "Hopeful", "Jaunty",  "Joyful", "Loyal",  "Mindful",
    "Peppy",    "Sprightly", "Spry",     "Sturdy",  "Thrifty", "Upbeat", "Witty",  "Zesty"};
constexpr std::array<std::string_view, 64> animals = {
    "Otter",   "Badger",   "Beaver", "Bison",  "Camel", "Cat",    "Crane",  "Deer",   "Dolphin", "Duck",
    "Eagle",   "Falcon",   "Ferret", "Finch",  "Fox",   "Frog",   "Gecko",  "Goat",   "Goose",   "Hare",
    "Hawk",    "Hedgehog", "Heron",  "Horse",  "Ibis",  "Koala",  "Lark",   "Lemur",  "Lion",    "Llama",
    "Lynx",    "Magpie",   "Marten", "Mole",   "Moose", "Mouse",  "Newt",   "Owl",    "Panda",   "Parrot",
    "Pelican", "Penguin",  "Pony",   "Puffin", "Quail", "Rabbit", "Raven",  "Robin",  "Seal",    "Sheep",
    "Sparrow", "Squirrel", "Stoat",  "Swan",   "Tiger", "Toad",   "Turtle", "Walrus", "Weasel",  "Whale",
    "Wolf",    "Wombat",   "Wren",   "Zebra"};

// 64-bit FNV-1a, wrapping on overflow. The cast keeps a byte above 127 from being sign-extended
// into the high bits where char is signed.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t h = 14695981039346656037u;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return h;
}

}  // namespace

bool valid_player_id(std::string_view id) {
    if (id.size() != player_id_length) return false;
    for (const char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string canonical_player_id(std::string_view id) {
    std::string out(id);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string player_name(std::string_view id) {
    const std::uint64_t h = fnv1a(canonical_player_id(id));
    // The low six bits pick the adjective and the next six the animal: h = 200 gives 200 % 64 = 8,
    // "Fond", and 200 / 64 = 3, "Bison". That makes 4096 names, so two players can share one.
    return std::string(adjectives[h % adjectives.size()]) + " " +
           std::string(animals[h / adjectives.size() % animals.size()]);
}
