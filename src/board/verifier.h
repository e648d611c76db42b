// Plays posted runs again in the game itself. The game keeps its state in process-wide globals,
// so each run is played by a process of its own: the body goes to a private file the verifier
// names, and `vorlin --verify FILE` plays it and prints one JSON line. A bounded number play at
// once, a bounded number wait for a turn, and a run that takes longer than allowed is killed.
//
//   Verifier v({.game = "/usr/bin/vorlin", .work_dir = private_dir, .workers = 4});
//   const Verdict verdict = v.verify(body);
#pragma once
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

struct VerifierSettings {
    std::filesystem::path game;      // the game program
    std::filesystem::path work_dir;  // private to this server: the bodies and the games' save folders
    int workers = 2;                 // verifications at once
    int queue = 16;                  // verifications waiting for a turn; past that, refused
    std::chrono::milliseconds time_limit{10'000};
};

enum class VerdictKind {
    valid,     // played to its end with the score it claims
    refused,   // malformed, or does not match: why says which
    too_long,  // killed at the time limit
    busy,      // every worker busy and the queue full
    failed,    // the game could not be started or ended strangely: a fault of ours, not the run's
};

struct Verdict {
    VerdictKind kind = VerdictKind::failed;
    int score = 0;
    std::string why;
};

class Verifier {
public:
    explicit Verifier(VerifierSettings settings) : settings_(std::move(settings)) {}
    Verdict verify(std::string_view body);

private:
    Verdict play(std::string_view body);

    VerifierSettings settings_;
    std::mutex mutex_;
    std::condition_variable turn_;
    int running_ = 0, waiting_ = 0;
};
