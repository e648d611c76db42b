// The program's command line, read into what to run, for how long, and what to write.
//
//   std::string error;
//   const auto line = parse_command_line({"--headless", "--frames", "20"}, error);
//   if (!line) std::cerr << "vorlin: " << error << "\n" << command_line_usage;
//   for (const std::string& warning : command_line_warnings(*line)) std::cerr << warning << "\n";
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/game.h"

struct CommandLine {
    enum class Action { run, help, version };
    Action action = Action::run;
    GameOptions game;            // headless only with --headless
    std::optional<long> frames;  // none: until the player quits
    bool no_draw = false;        // headless only: the draw passes are skipped, as they change nothing
    std::optional<std::filesystem::path> input, record, dump, record_replay;
    std::optional<std::filesystem::path> verify;             // replaces the run: only the replay is played
    std::optional<std::filesystem::path> replay;             // replaces the run: the replay is watched
    std::multimap<long, std::filesystem::path> screenshots;  // by frame; one frame may have several
};

extern const char* const command_line_usage;
std::string command_line_version();  // "vorlin 1.0.0"

// Null, with error saying what was wrong, for a line the program cannot run.
std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args, std::string& error);

// "" when every output asked for (--dump-state, --record, --screenshot) may be written;
// otherwise why the first that names a file the game keeps in save_dir may not.
std::string refused_output(const CommandLine& line, const std::filesystem::path& save_dir);

// One line for each thing asked for that the run will never do: a screenshot of a frame at or
// past --frames.
std::vector<std::string> command_line_warnings(const CommandLine& line);
