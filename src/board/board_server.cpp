/*
 * Answers the board's HTTP requests by joining the HTTP library to the Store and the Verifier. The
 * constructor sets the limits and registers the handlers; bind() must succeed before run(), which
 * blocks until stop(). Each request passes the header and rate checks before its route. A posted
 * run is parsed, matched to a board and played again, and only then stored, while a board read
 * goes from query to store to JSON. Options, store and verifier are held by reference and must
 * outlive the server.
 */
#include "board/board_server.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "board/days.h"
#include "board/player.h"
#include "board/request_rules.h"
#include "board/run_hash.h"
#include "board/run_rules.h"

namespace {

using json = nlohmann::ordered_json;

// Beyond the verifiers and their queue, a few threads stay free for board reads.
constexpr int reader_threads = 8;
constexpr int status_created = 201, status_ok = 200, status_no_content = 204, status_bad_request = 400,
              status_not_found = 404, status_too_large = 413, status_unsupported = 415,
              status_unprocessable = 422, status_too_many = 429, status_headers_too_large = 431,
              status_server_error = 500, status_unavailable = 503;

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}
// Returns void, so a handler can refuse and leave in a single return statement.
void refuse(httplib::Response& res, int status, const std::string& why) {
    answer(res, status, {{"error", why}});
}

// Sends the name player_name gives for the player, not the stored id.
json entry_json(const BoardEntry& e) {
    return {{"rank", e.rank}, {"name", player_name(e.player)}, {"score", e.score}};
}

}  // namespace

BoardServer::BoardServer(const BoardOptions& options, Store& store, Verifier& verifier)
    : options_(options), store_(store), verifier_(verifier), rate_(options.rate_per_minute) {
    // A posted run holds its thread until its verdict. With the defaults that is 2 + 16 + 8 = 26
    // threads, so 18 runs playing or waiting still leave 8.
    const int threads = options.workers + options.queue + reader_threads;
    // The library calls this when it starts listening, and owns and deletes the pool it gets.
    http_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http_.set_read_timeout(options.read_timeout_seconds, 0);
    http_.set_write_timeout(options.read_timeout_seconds, 0);
    // A connection kept open between requests holds a thread as a slow request does.
    http_.set_keep_alive_timeout(options.read_timeout_seconds);
    // The library itself turns down a larger body with 413, so post_run never sees it.
    http_.set_payload_max_length(options.max_body);
    routes();
}

// The two library calls differ: the first returns the port it found or -1, the second only whether
// it succeeded.
int BoardServer::bind() {
    if (options_.port == 0) return http_.bind_to_any_port(options_.listen);
    return http_.bind_to_port(options_.listen, options_.port) ? options_.port : -1;
}

void BoardServer::run() { http_.listen_after_bind(); }
void BoardServer::stop() { http_.stop(); }

// Worked out afresh for each request, so a server without --date moves to the new day at midnight
// UTC without a restart.
std::uint32_t BoardServer::today() const { return options_.date.value_or(today_utc()); }

void BoardServer::routes() {
    // Handled ends the request here; Unhandled lets it go on to its route. The header count is
    // tested first, so a request refused for it does not reach the rate limit. Repeated headers
    // count each time, and a count equal to the limit passes.
    http_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.headers.size() > static_cast<std::size_t>(options_.max_headers)) {
            refuse(res, status_headers_too_large, "too many headers");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!rate_.allow(req.remote_addr)) {
            refuse(res, status_too_many, "too many requests from this address: try again in a minute");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Only the configured pages may call the board from a browser.
    http_.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const std::string origin = req.get_header_value("Origin");
        // Origins are compared as exact text, so a listed "*" is no wildcard.
        if (origin.empty() || std::find(options_.cors_origins.begin(), options_.cors_origins.end(), origin) ==
                                  options_.cors_origins.end())
            return;
        res.set_header("Access-Control-Allow-Origin", origin);
        // The answer depends on who asks, so caches must keep one copy per origin.
        res.set_header("Vary", "Origin");
        res.set_header("Access-Control-Allow-Methods", "GET, POST");
        res.set_header("Access-Control-Allow-Headers", "Content-Type, X-Player");
        res.set_header("Access-Control-Max-Age", "600");
    });
    // The library also calls this for errors the handlers answered themselves. Those have a body
    // already, and without this test their reason would be replaced by one of the general ones
    // below.
    http_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const char* why = res.status == 413                ? "larger than any replay the board takes"
                          : res.status == status_not_found ? "no such address"
                                                           : "refused";
        refuse(res, res.status, why);
    });
    // Rethrowing is how the exception's type is found. Clauses are tried in order, so
    // StoreUnavailable stands ahead of the general case to get 503 rather than 500. The details go
    // to the log, and the client gets a fixed sentence.
    http_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const StoreUnavailable& unavailable) {
            std::cerr << "vorlin-board: the boards cannot be reached: " << unavailable.what() << "\n";
            refuse(res, status_unavailable, "the boards cannot be reached right now");
        } catch (const std::exception& other) {
            std::cerr << "vorlin-board: " << other.what() << "\n";
            refuse(res, status_server_error, "the server failed");
        }
    });
    // Browsers ask this before a cross-origin post with these headers; the post-routing handler
    // adds the permissions to the empty answer.
    http_.Options(R"(/v1/.*)",
                  [](const httplib::Request&, httplib::Response& res) { res.status = status_no_content; });
    http_.Get("/v1/health", [this](const httplib::Request&, httplib::Response& res) {
        if (store_.healthy())
            answer(res, status_ok, {{"status", "ok"}});
        else
            refuse(res, status_unavailable, "the boards cannot be reached right now");
    });
    http_.Post("/v1/runs",
               [this](const httplib::Request& req, httplib::Response& res) { post_run(req, res); });
    // Any single path segment matches, so a board name that parse_board_query turns down gets 400,
    // not 404.
    http_.Get(R"(/v1/boards/([^/]+))",
              [this](const httplib::Request& req, httplib::Response& res) { get_board(req, res); });
}

// The checks run from cheap to costly: headers, replay format and board rules come before the game
// is started, and the store is touched only once the score is confirmed.
void BoardServer::post_run(const httplib::Request& req, httplib::Response& res) {
    if (!replay_content_type(req.get_header_value("Content-Type")))
        return refuse(res, status_unsupported, "a run is sent as application/octet-stream");
    const std::string hash = run_hash(req.body);
    // A run without a player stands on its own, as a player of its own.
    std::string player = hash.substr(0, player_id_length);
    if (req.has_header("X-Player")) {
        // get_header_value returns just one value, so a second X-Player would go unnoticed without
        // the count.
        if (req.get_header_value_count("X-Player") != 1 || !valid_player_id(req.get_header_value("X-Player")))
            return refuse(res, status_bad_request, "X-Player must be a player id of 32 hex digits");
        player = canonical_player_id(req.get_header_value("X-Player"));
    }
    std::string why;
    const auto replay = read_replay(req.body, why);
    if (!replay) return refuse(res, status_unprocessable, "not a replay the board takes: " + why);
    const auto board = board_of_run(*replay, {.longest_frames = options_.max_frames, .today = today()}, why);
    if (!board) return refuse(res, status_unprocessable, why);

    const Verdict verdict = verifier_.verify(req.body);
    // Only valid goes on past the switch. A failed verdict is the server's trouble, not the run's,
    // so its reason is logged and kept out of the answer.
    switch (verdict.kind) {
        case VerdictKind::valid: break;
        case VerdictKind::refused:
        case VerdictKind::too_long: return refuse(res, status_unprocessable, verdict.why);
        case VerdictKind::busy:
            res.set_header("Retry-After", "5");
            return refuse(res, status_unavailable, verdict.why);
        case VerdictKind::failed:
            std::cerr << "vorlin-board: a verification failed: " << verdict.why << "\n";
            return refuse(res, status_server_error, "the run could not be played here");
    }
    // The replay's own score is only a claim: one that says 50 but plays to 48 is refused, and
    // nothing is stored.
    if (verdict.score != replay->score)
        return refuse(res, status_unprocessable, "the score does not match the run");

    // In the answer, score is this run's, while best comes from the store, which replaces a kept
    // score only with a higher one: 18 after 25 leaves 25.
    const Standing s = store_.post({board->stored_name(), player, verdict.score, hash});
    json body = {{"score", verdict.score}, {"mode", board_name(board->kind)}};
    if (board->kind == BoardKind::daily) body["day"] = day_text(board->day);
    body["best"] = s.best;
    body["rank"] = s.rank;
    body["of"] = s.of;
    // The same run again changes nothing: it is answered as it stands, without a new entry.
    answer(res, s.counted ? status_created : status_ok, body);
}

void BoardServer::get_board(const httplib::Request& req, httplib::Response& res) {
    std::string why;
    const auto query = parse_board_query(req.matches[1].str(), req.params, today(), why);
    if (!query) return refuse(res, status_bad_request, why);
    const BoardPage page = store_.page(query->board.stored_name(), query->limit, query->around);
    json body = {{"board", board_name(query->board.kind)}};
    if (query->board.kind == BoardKind::daily) body["day"] = day_text(query->board.day);
    body["of"] = page.of;
    // Set before the loop so that an empty board lists [] instead of having no "top" at all.
    body["top"] = json::array();
    for (const BoardEntry& e : page.top) body["top"].push_back(entry_json(e));
    // Both keys appear only when the query asked for a player's surroundings; "you" is null when
    // the page has no entry for that player.
    if (query->around) {
        body["you"] = page.you ? entry_json(*page.you) : json(nullptr);
        body["around"] = json::array();
        for (const BoardEntry& e : page.around) body["around"].push_back(entry_json(e));
    }
    answer(res, status_ok, body);
}
