// The board's HTTP face: POST /v1/runs takes a replay and answers where it stands once the game
// has played it again; GET /v1/boards/{classic|time|daily} lists a board; GET /v1/health says
// whether the server can reach its boards. Every answer is JSON.
//
//   BoardServer server(options, *store, verifier);
//   const int port = server.bind();  server.run();   // until stop()
#pragma once
#include <httplib.h>

#include "board/board_options.h"
#include "board/rate_limit.h"
#include "board/store.h"
#include "board/verifier.h"

class BoardServer {
public:
    BoardServer(const BoardOptions& options, Store& store, Verifier& verifier);
    // The port listened on; -1 when the address cannot be bound.
    int bind();
    void run();
    void stop();

private:
    void routes();
    void post_run(const httplib::Request& req, httplib::Response& res);
    void get_board(const httplib::Request& req, httplib::Response& res);
    std::uint32_t today() const;

    const BoardOptions& options_;
    Store& store_;
    Verifier& verifier_;
    RateLimit rate_;
    httplib::Server http_;
};
