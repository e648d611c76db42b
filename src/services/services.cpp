/*
 * Passes the game's requests on to the backend of their kind and, for most of them, first adds a
 * JSON entry to that kind's capped log. Answers and the review prompt are logged afterwards,
 * because the entry holds the result. Runs for the desktop board go to the local board instead of
 * the game service, though their entries share its log. The backend pointers are used without a
 * check, so they must be set before the first call.
 */
#include "services/services.h"

#include <iostream>

// One entry comes in and at most one goes out, so a log that starts within the limit stays there:
// the 1001st entry pushes out the one at the front. Dropping the front shifts the rest, so index 0
// is the oldest entry kept, not the first call of the session.
void log_call(nlohmann::json& log, nlohmann::json entry) {
    log.push_back(std::move(entry));
    if (log.size() > call_log_kept) log.erase(log.begin());
}

// The world board stays null and the platform keeps its default; a caller that wants either
// otherwise sets it on the returned object.
Services Services::desktop(const std::filesystem::path& save_dir) {
    Services s;
    s.game = std::make_unique<DesktopGameServices>();
    s.local_board = LocalBoard::load(save_dir);
    s.analytics = std::make_unique<DesktopAnalytics>(save_dir);
    s.adverts = std::make_unique<DesktopAdverts>();
    s.sharing = std::make_unique<DesktopSharing>(save_dir);
    return s;
}

void Services::sign_in() {
    // The doubled braces matter: a list of pairs that start with a string becomes a JSON object,
    // here with the single key "op".
    log_call(game_service_calls, {{"op", "sign_in"}});
    game->sign_in();
}

void Services::post_score(const std::string& leaderboard, int score) {
    log_call(game_service_calls, {{"op", "post_score"}, {"id", leaderboard}, {"score", score}});
    game->post_score(leaderboard, score);
}

void Services::post_achievement(const std::string& id, int percent) {
    log_call(game_service_calls, {{"op", "post_achievement"}, {"id", id}, {"percent", percent}});
    game->post_achievement(id, percent);
}

void Services::show_leaderboards() {
    log_call(game_service_calls, {{"op", "show_leaderboards"}});
    game->show_leaderboards();
}

void Services::show_achievements() {
    log_call(game_service_calls, {{"op", "show_achievements"}});
    game->show_achievements();
}

// Nothing is returned here; the rows arrive later through take_answers.
void Services::load_leaderboard(const std::string& leaderboard, int first, int last, int filter) {
    log_call(game_service_calls, {{"op", "load_leaderboard"},
                                  {"id", leaderboard},
                                  {"first", first},
                                  {"last", last},
                                  {"filter", filter}});
    game->load_leaderboard(leaderboard, first, last, filter);
}

void Services::load_achievement_progress() {
    log_call(game_service_calls, {{"op", "load_achievement_progress"}});
    game->load_achievement_progress();
}

std::vector<nlohmann::json> Services::take_answers() {
    std::vector<nlohmann::json> answers = game->take_answers();
    // An answer is logged when it is collected, not when the service produced it, so its place in
    // the log shows when the game took it.
    for (const nlohmann::json& a : answers) log_call(game_service_calls, {{"op", "answer"}, {"answer", a}});
    return answers;
}

void Services::record_run(GameMode mode, int score) {
    // Phones leave before the log, so a run there adds no record_run entry.
    if (is_phone(platform)) return;
    log_call(game_service_calls, {{"op", "record_run"}, {"mode", mode_value(mode)}, {"score", score}});
    local_board.record(mode, score);
}

void Services::seed_board(GameMode mode, int best) {
    // Unlike record_run this leaves no log entry, though it may add a score to the board and write
    // its file.
    if (!is_phone(platform)) local_board.seed(mode, best);
}

void Services::analytics_start(const std::string& tracking_id, const std::string& app_name,
                               const std::string& version, const std::string& app_id) {
    // Only forwarded: the analytics log gets its entries from event alone.
    analytics->start(tracking_id, app_name, version, app_id);
}

void Services::event(const std::string& category, const std::string& action, int value,
                     const std::string& label) {
    log_call(analytics_events,
             {{"category", category}, {"action", action}, {"value", value}, {"label", label}});
    analytics->event(category, action, value, label);
}

void Services::adverts_initialise(const std::string& publisher_id, int mode) {
    log_call(advert_calls, {{"op", "initialise"}, {"publisher_id", publisher_id}, {"mode", mode}});
    adverts->initialise(publisher_id, mode);
}

void Services::request_reward_video() {
    log_call(advert_calls, {{"op", "request_reward_video"}});
    adverts->request_reward_video();
}

void Services::show_reward_video() {
    log_call(advert_calls, {{"op", "show_reward_video"}});
    adverts->show_reward_video();
}

void Services::advert_resume_fix() {
    log_call(advert_calls, {{"op", "resume_fix"}});
    adverts->resume_fix();
}

std::optional<KeptPicture> Services::share(const std::filesystem::path& picture, const std::string& text,
                                           const std::optional<std::string>& link) {
    // Only the file name is logged, so /tmp/a/shot.png appears as shot.png and the entry does not
    // depend on the folder. No link is logged as null, which keeps it apart from an empty link.
    log_call(sharing_requests, {{"op", "share"},
                                {"picture", picture.filename().string()},
                                {"text", text},
                                {"link", link ? nlohmann::json(*link) : nlohmann::json()}});
    return sharing->share(picture, text, link);
}

bool Services::review_prompt() {
    // The prompt has to run before the log call, since whether it was displayed is part of the
    // entry. requestReview uses the same result to decide on the review page.
    const bool displayed = sharing->review_prompt();
    log_call(sharing_requests, {{"op", "review_prompt"}, {"displayed", displayed}});
    return displayed;
}

void Services::open_link(const std::string& address) {
    // Logged even when the backend opens nothing, as on a desktop.
    log_call(sharing_requests, {{"op", "open_link"}, {"address", address}});
    sharing->open_link(address);
}

void Services::debug(const std::string& line) {
    // Entries here are plain strings, where the other logs hold objects.
    log_call(debug_lines, line);
    std::cerr << line << '\n';
}
