// The world board's requests, never waited for: a call is handed over and its answer is
// taken on a later frame. The desktop sends on a worker thread of its own, the browser
// through fetch.
//
//   link->send(7, {.method = BoardCall::Method::post, .path = "/v1/runs", .body = bytes, .player = id});
//   for (auto& [ticket, answer] : link->answers()) ...     // each frame
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/board_address.h"

struct BoardCall {
    enum class Method { get, post };
    Method method = Method::get;
    std::string path;  // with its query
    std::string body;  // a replay, posted as application/octet-stream
    std::string player;
};

struct BoardAnswer {
    static constexpr int unreached = 0;  // no answer came: no network, a refused connection, a timeout
    int status = unreached;
    std::string body;
};

class BoardLink {
public:
    virtual ~BoardLink() = default;
    virtual void send(int ticket, BoardCall call) = 0;
    // The answers that came since the last call, each with its call's ticket.
    virtual std::vector<std::pair<int, BoardAnswer>> answers() = 0;
    // At quit: waits for the calls sent to be answered or time out, where the platform can.
    virtual void finish() = 0;
};

std::unique_ptr<BoardLink> open_board_link(const BoardAddress& address);
