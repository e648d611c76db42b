// The browser's replay bot: the game's simulation built for WebAssembly as the web game is,
// playing one room a call with the climbing player (bot_run.h) and handing back the replay it
// made, for a native build to verify (tests/web/replay_test.mjs).
//
//   Module._vorlin_bot_replay(seed)   // JSON: {"replay": its bytes in hex, "state": the state
//                                     // its last frame left}, or {"error": why}
#include <emscripten.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "bot_run.h"

namespace {

constexpr const char* asset_dir = "/assets";  // where the page's data file puts the assets

nlohmann::json play(unsigned seed) {
    const BotRun run = bot_run(seed, asset_dir, "/tmp/bot-" + std::to_string(seed));
    if (!run.error.empty()) return {{"error", run.error}};
    std::string hex;
    for (const unsigned char c : run.replay) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    return {{"replay", hex}, {"state", run.state}};
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* vorlin_bot_replay(unsigned seed) {
    static std::string answer;
    answer = play(seed).dump();
    return answer.c_str();
}

// The page calls the bot once its runtime and data are ready.
int main() { return 0; }
