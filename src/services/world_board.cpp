#include "services/world_board.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "common/calendar.h"
#include "engine/read_file.h"
#include "services/board_player.h"

namespace {

constexpr const char* runs_path = "/v1/runs";
// 200 answers a read, and a run the board had already (it counts once, for its first sender).
constexpr int status_ok = 200, status_created = 201, status_refused = 422;
constexpr std::size_t largest_waiting_run = 256u * 1024;

// Taken: the board ranked it, or it had this very run already. Refused for good: the board
// will never take it (another version's, a day gone by). Anything else (no network, a busy or
// failing board, the rate limit) may be taken later: it waits for the next start.
bool done_with(int status) {
    return status == status_created || status == status_ok || status == status_refused;
}

std::optional<WorldEntry> entry_of(const nlohmann::json& e) {
    if (!e.is_object() || !e.contains("rank") || !e["rank"].is_number_integer() || !e.contains("name") ||
        !e["name"].is_string() || !e.contains("score") || !e["score"].is_number_integer())
        return std::nullopt;
    return WorldEntry{e["rank"].get<int>(), e["name"].get<std::string>(), e["score"].get<int>()};
}

// None for an answer that is not a board's.
std::optional<WorldStanding> standing_of(const std::string& body) {
    const nlohmann::json page = nlohmann::json::parse(body, nullptr, false);
    if (!page.is_object() || !page.contains("top") || !page["top"].is_array()) return std::nullopt;
    WorldStanding s;
    for (const auto& e : page["top"]) {
        const auto entry = entry_of(e);
        if (!entry) return std::nullopt;
        if (s.top.size() < WorldBoard::top_shown) s.top.push_back(*entry);
    }
    if (page.contains("you")) s.you = entry_of(page["you"]);
    if (page.contains("of") && page["of"].is_number_integer()) s.of = page["of"].get<int>();
    return s;
}

}  // namespace

WorldBoard::WorldBoard(std::unique_ptr<BoardLink> link, const std::filesystem::path& save_dir)
    : link_(std::move(link)), outbox_(save_dir), player_(board_player(save_dir)) {}

void WorldBoard::send_waiting(std::uint32_t today) {
    for (const WaitingRun& run : outbox_.waiting(today)) {
        eng::FileText read = eng::read_file(run.file, largest_waiting_run);
        if (read.status == eng::FileStatus::read) post(run.file, std::move(read.bytes));
    }
}

void WorldBoard::submit(const WorldBoardName& name, const std::string& replay_bytes) {
    if (const auto file = outbox_.add(name, replay_bytes)) post(*file, replay_bytes);
}

void WorldBoard::post(const std::filesystem::path& file, std::string bytes) {
    for (const auto& [ticket, in_flight] : posts_)
        if (in_flight == file) return;  // the same run, already on its way
    const int ticket = next_ticket_++;
    posts_[ticket] = file;
    link_->send(
        ticket,
        {.method = BoardCall::Method::post, .path = runs_path, .body = std::move(bytes), .player = player_});
}

void WorldBoard::ask(const WorldBoardName& name) {
    asked_ = name;
    page_ = WorldPage::loading;
    standing_ = {};
    read_ticket_ = next_ticket_++;
    std::string path =
        "/v1/boards/" + name.board + "?limit=" + std::to_string(top_shown) + "&around=" + player_;
    if (name.day != 0) path += "&day=" + day_text(name.day);
    link_->send(read_ticket_,
                {.method = BoardCall::Method::get, .path = path, .body = {}, .player = player_});
}

void WorldBoard::pump() {
    for (const auto& [ticket, answer] : link_->answers()) take(ticket, answer);
}

void WorldBoard::finish() {
    link_->finish();
    pump();
}

void WorldBoard::take(int ticket, const BoardAnswer& answer) {
    if (const auto post = posts_.find(ticket); post != posts_.end()) {
        if (done_with(answer.status)) BoardOutbox::remove(post->second);
        if (answer.status == status_refused)
            std::cerr << "world board: a run was refused: " << answer.body << "\n";
        posts_.erase(post);
        return;
    }
    if (ticket != read_ticket_) return;  // a page the player has since left for another
    read_ticket_ = 0;
    const auto standing = answer.status == status_ok ? standing_of(answer.body) : std::nullopt;
    page_ = standing ? WorldPage::shown : WorldPage::unreachable;
    if (standing) standing_ = *standing;
}
