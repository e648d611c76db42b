// The browser's board link: the page's fetch, whose answers the page keeps until the game
// takes them on its next frame. The browser never lets a page wait, so finish has nothing to
// do: a run still in flight at quit waits in the outbox and is sent at the next start.
#include <emscripten.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "services/board_link.h"

namespace {

// clang-format off
EM_JS(void, board_fetch, (int ticket, int post, const char* url, const char* body, int body_len,
                          const char* player), {
    // Into the list as it is when the answer comes: the game takes the list whole each frame.
    var answered = function(status, text) { (Module.boardAnswers = Module.boardAnswers || []).push([ticket, status, text]); };
    var options = { method: post ? 'POST' : 'GET', headers: { 'X-Player': UTF8ToString(player) } };
    if (post) {
        options.headers['Content-Type'] = 'application/octet-stream';
        options.body = HEAPU8.slice(body, body + body_len);
    }
    fetch(UTF8ToString(url), options)
        .then(function(res) { return res.text().then(function(text) { answered(res.status, text); }); })
        .catch(function() { answered(0, ''); });
});

EM_JS(char*, board_take_answers, (), {
    var answers = Module.boardAnswers || [];
    Module.boardAnswers = [];
    return stringToNewUTF8(JSON.stringify(answers));
});
// clang-format on

class FetchBoardLink final : public BoardLink {
public:
    explicit FetchBoardLink(const BoardAddress& address) : url_(address.url()) {}

    void send(int ticket, BoardCall call) override {
        const std::string url = url_ + call.path;
        board_fetch(ticket, call.method == BoardCall::Method::post, url.c_str(), call.body.data(),
                    static_cast<int>(call.body.size()), call.player.c_str());
    }

    std::vector<std::pair<int, BoardAnswer>> answers() override {
        char* text = board_take_answers();
        const nlohmann::json taken = nlohmann::json::parse(text, nullptr, false);
        std::free(text);
        std::vector<std::pair<int, BoardAnswer>> out;
        for (const auto& a : taken)
            out.emplace_back(a[0].get<int>(), BoardAnswer{a[1].get<int>(), a[2].get<std::string>()});
        return out;
    }

    void finish() override {}

private:
    std::string url_;
};

}  // namespace

std::unique_ptr<BoardLink> open_board_link(const BoardAddress& address) {
    return std::make_unique<FetchBoardLink>(address);
}
