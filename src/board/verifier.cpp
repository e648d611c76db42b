#include "board/verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>
#include <nlohmann/json.hpp>

namespace {

constexpr int exit_not_verified = 3;          // the game's own code for a replay it refuses
constexpr std::size_t longest_answer = 4096;  // the game's answer is one short line

std::string why_not(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The body in a new file of the work folder, named by the system; "" with why on failure.
std::string write_body(const std::filesystem::path& dir, std::string_view body, std::string& why) {
    std::string name = (dir / "run-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        why = why_not("cannot make the run's file");
        return "";
    }
    for (std::size_t done = 0; done < body.size();) {
        const ssize_t n = write(fd, body.data() + done, body.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = why_not("cannot write the run's file");
            close(fd);
            unlink(name.c_str());
            return "";
        }
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    return name;
}

struct Child {
    pid_t pid = -1;
    int out = -1;  // the read end of its standard output
};

Child spawn_game(const std::filesystem::path& game, const std::filesystem::path& work_dir,
                 const std::string& file, std::string& why) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        why = why_not("no pipe");
        return {};
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, ends[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    // Nothing else of the server's: not its clients' sockets, nor the one it listens on, which
    // a game still playing would otherwise hold past a restart of the server.
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The game starts with no signal blocked or ignored, whatever the server set for itself.
    sigset_t none, server_set;
    sigemptyset(&none);
    sigemptyset(&server_set);
    sigaddset(&server_set, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &server_set);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // The game's own path and the server's own file name only: nothing a client sent.
    std::string program = game.string(), verify = "--verify", file_arg = file;
    char* argv[] = {program.data(), verify.data(), file_arg.data(), nullptr};
    std::string tmp = "TMPDIR=" + work_dir.string();
    std::string video = "SDL_VIDEODRIVER=dummy", audio = "SDL_AUDIODRIVER=dummy", al = "ALSOFT_DRIVERS=null";
    char* envp[] = {tmp.data(), video.data(), audio.data(), al.data(), nullptr};
    Child child;
    const int spawned = posix_spawn(&child.pid, argv[0], &files, &attributes, argv, envp);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        why = "cannot start the game " + game.string() + ": " + std::strerror(spawned);
        return {};
    }
    child.out = ends[0];
    return child;
}

// What the child prints until it closes its output or the deadline passes; false at the deadline.
bool read_until(int fd, std::chrono::steady_clock::time_point deadline, std::string& out) {
    char buffer[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return false;
        if (ready < 0) return true;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        if (out.size() < longest_answer) out.append(buffer, static_cast<std::size_t>(n));
    }
}

int wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

Verdict Verifier::verify(std::string_view body) {
    {
        std::unique_lock lock(mutex_);
        if (running_ >= settings_.workers) {
            if (waiting_ >= settings_.queue) return {VerdictKind::busy, 0, "every verifier is busy"};
            ++waiting_;
            turn_.wait(lock, [&] { return running_ < settings_.workers; });
            --waiting_;
        }
        ++running_;
    }
    const Verdict verdict = play(body);
    {
        std::lock_guard lock(mutex_);
        --running_;
    }
    turn_.notify_one();
    return verdict;
}

Verdict Verifier::play(std::string_view body) {
    std::string why;
    const std::string file = write_body(settings_.work_dir, body, why);
    if (file.empty()) return {VerdictKind::failed, 0, why};
    const Child child = spawn_game(settings_.game, settings_.work_dir, file, why);
    if (child.pid < 0) {
        unlink(file.c_str());
        return {VerdictKind::failed, 0, why};
    }
    std::string answer;
    const bool ended = read_until(child.out, std::chrono::steady_clock::now() + settings_.time_limit, answer);
    close(child.out);
    if (!ended) kill(child.pid, SIGKILL);
    const int status = wait_for(child.pid);
    unlink(file.c_str());
    if (!ended) return {VerdictKind::too_long, 0, "took longer to play than the board allows"};
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != exit_not_verified))
        return {VerdictKind::failed, 0, "the game ended without an answer"};
    const auto line = nlohmann::json::parse(answer, nullptr, false);
    if (line.is_discarded() || !line.is_object())
        return {VerdictKind::failed, 0, "the game's answer is not JSON"};
    // The game's own reasons name the server's files: the client hears only the outcome.
    if (WEXITSTATUS(status) == exit_not_verified || !line.value("valid", false))
        return {VerdictKind::refused, 0, "the run does not play to the score it claims"};
    if (!line.contains("score") || !line["score"].is_number_integer())
        return {VerdictKind::failed, 0, "the game's answer has no score"};
    return {VerdictKind::valid, line["score"].get<int>(), ""};
}
