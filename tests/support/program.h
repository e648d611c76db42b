// The built program, run as a shell would run it: its exit code, what it says, what it writes.
//
//   const Finished run = this->run({"--headless", "--frames", "5", "--save-dir", saves.string()});
//   const pid_t pid = start({...});  kill(pid, SIGTERM);  const Finished end = finish(pid);
//   run_in({.environment = {"HOME=/tmp/h"}, .folder = work}, {"--headless", "--frames", "5"});
//
// A program that has not ended after half a minute is killed, so a hang fails its test instead of
// stopping the whole suite.
#pragma once
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"

extern char** environ;

// Where the program runs when a test sets it up: environment variables in place of the test's
// own (the display and sound drivers are kept), the current folder, and the user it runs as.
struct Surroundings {
    std::vector<std::string> environment{};  // "NAME=value"
    std::filesystem::path folder{};          // empty: the test's own
    std::optional<uid_t> user{};             // another user (only root can), with no supplementary groups
};

struct Finished {
    int exit_code = -1;  // 128 + the signal for a program that was killed
    std::string out, err;
};

class Program : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        saves = dir / "saves";
    }

    // Where the program's standard error goes: a file the test reads, or a pipe nobody reads
    // any more, as when the terminal or the log reader it was started from has gone.
    enum class Stderr { caught, closed_pipe };

    // The program with these arguments, no shell in between, its output caught in files.
    // -1 if it could not be started.
    pid_t start(std::vector<std::string> args, Stderr err = Stderr::caught) const {
        return start_program(VORLIN_PROGRAM, std::move(args), out_file(), err_file(), err);
    }
    // Another of our programs, its output in the given files.
    pid_t start_program(const std::string& program, std::vector<std::string> args,
                        const std::filesystem::path& out, const std::filesystem::path& err_to,
                        Stderr err = Stderr::caught) const {
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int pipe_ends[2] = {-1, -1};
        if (err == Stderr::closed_pipe && pipe(pipe_ends) == 0) {
            close(pipe_ends[0]);
            posix_spawn_file_actions_adddup2(&files, pipe_ends[1], 2);
        } else {
            posix_spawn_file_actions_addopen(&files, 2, err_to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (pipe_ends[1] >= 0) close(pipe_ends[1]);
        if (spawned == 0) return pid;
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
        return -1;
    }

    Finished finish(pid_t pid) const {
        Finished finished;
        if (pid < 0) return finished;
        int status = 0;
        for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
            if (waited == hang_limit_ms / poll_ms) {
                ADD_FAILURE() << "the program hangs; killed";
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            usleep(poll_ms * 1000);
        }
        finished.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        finished.out = read_file(out_file());
        finished.err = read_file(err_file());
        return finished;
    }

    Finished run(std::vector<std::string> args) const { return finish(start(std::move(args))); }

    pid_t start_in(const Surroundings& around, std::vector<std::string> args) const {
        args.insert(args.begin(), VORLIN_PROGRAM);
        std::vector<std::string> env = around.environment;
        for (const char* kept : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "ALSOFT_DRIVERS"})
            if (const char* value = std::getenv(kept)) env.push_back(std::string(kept) + "=" + value);
        std::vector<char*> argv, envp;
        for (std::string& arg : args) argv.push_back(arg.data());
        for (std::string& var : env) envp.push_back(var.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const std::string out = out_file(), err = err_file();
        // Only calls that are safe between fork and exec below.
        const pid_t pid = fork();
        if (pid == 0) {
            const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0) _exit(127);
            if (!around.folder.empty() && chdir(around.folder.c_str()) != 0) _exit(127);
            if (around.user &&
                (setgroups(0, nullptr) != 0 || setgid(*around.user) != 0 || setuid(*around.user) != 0))
                _exit(127);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        if (pid < 0) ADD_FAILURE() << "cannot start " << VORLIN_PROGRAM << ": " << std::strerror(errno);
        return pid;
    }
    Finished run_in(const Surroundings& around, std::vector<std::string> args) const {
        return finish(start_in(around, std::move(args)));
    }

    std::filesystem::path saves;

private:
    static constexpr int hang_limit_ms = 30'000, poll_ms = 5;
    std::filesystem::path out_file() const { return dir / "stdout.txt"; }
    std::filesystem::path err_file() const { return dir / "stderr.txt"; }
};
