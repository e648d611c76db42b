// vorlin-scoring-climb: the climbing bot's Classic run that scores, for scripts that drive the
// real program with it (the world board's end-to-end test).
//
//   build/vorlin-scoring-climb SAVE_DIR WORK_DIR INPUT_OUT   # prints "SEED FRAMES"
//
// SAVE_DIR is copied, never changed; the run is played from it and sets a best there.
#include <fstream>
#include <iostream>

#include "scoring_climb.h"

int main(int argc, char** argv) {
    constexpr int target = 2;
    if (argc != 4) {
        std::cerr << "usage: vorlin-scoring-climb SAVE_DIR WORK_DIR INPUT_OUT\n";
        return 2;
    }
    const auto climb = scoring_climb(argv[2], argv[1], target);
    if (!climb) {
        std::cerr << "vorlin-scoring-climb: the bot scores on none of the seeds tried\n";
        return 1;
    }
    std::ofstream(argv[3], std::ios::binary) << climb->input;
    std::cout << climb->seed << " " << climb->frames << "\n";
}
