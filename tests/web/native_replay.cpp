// native_replay SEED FILE
// A climbing player's run (bot_run.h) in the native game, its replay written to FILE, for the
// page's tests to share with the browser; prints {"score":N,"frames":F}.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "bot_run.h"
#include "shell/replay_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: native_replay SEED FILE\n";
        return 2;
    }
    const std::filesystem::path file = argv[2], save_dir = file.string() + ".save";
    const BotRun run = bot_run(std::stoull(argv[1]), "", save_dir);
    std::filesystem::remove_all(save_dir);
    if (!run.error.empty()) {
        std::cerr << "native_replay: " << run.error << "\n";
        return 1;
    }
    std::string error;
    const auto replay = read_replay(run.replay, error);
    std::ofstream(file, std::ios::binary) << run.replay;
    std::cout << nlohmann::json{{"score", replay->score}, {"frames", replay->frames}}.dump() << "\n";
    return 0;
}
