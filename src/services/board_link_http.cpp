// The desktop's board link: one worker thread with cpp-httplib's client, so that a slow or
// absent board never holds up a frame.
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "services/board_link.h"

namespace {

// Short: on a board that cannot be reached the run waits in the outbox, and quitting waits
// for the call in flight. A post is verified before it is answered, which takes a moment.
constexpr int connect_seconds = 3, write_seconds = 5, read_seconds = 15;

class HttpBoardLink final : public BoardLink {
public:
    explicit HttpBoardLink(const BoardAddress& address) : address_(address), worker_([this] { work(); }) {}
    ~HttpBoardLink() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    void send(int ticket, BoardCall call) override {
        {
            std::lock_guard lock(mutex_);
            calls_.emplace_back(ticket, std::move(call));
        }
        wake_.notify_all();
    }

    std::vector<std::pair<int, BoardAnswer>> answers() override {
        std::lock_guard lock(mutex_);
        return std::exchange(answers_, {});
    }

    void finish() override {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return calls_.empty() && !busy_; });
    }

private:
    void work() {
        httplib::Client client(address_.host, address_.port);
        client.set_connection_timeout(connect_seconds, 0);
        client.set_write_timeout(write_seconds, 0);
        client.set_read_timeout(read_seconds, 0);
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
            if (calls_.empty()) return;
            auto [ticket, call] = std::move(calls_.front());
            calls_.pop_front();
            busy_ = true;
            lock.unlock();
            const BoardAnswer answer = perform(client, call);
            lock.lock();
            answers_.emplace_back(ticket, answer);
            busy_ = false;
            idle_.notify_all();
        }
    }

    static BoardAnswer perform(httplib::Client& client, const BoardCall& call) {
        const httplib::Headers headers{{"X-Player", call.player}};
        const httplib::Result res =
            call.method == BoardCall::Method::post
                ? client.Post(call.path, headers, call.body, "application/octet-stream")
                : client.Get(call.path, headers);
        if (!res) return {};
        return {res->status, res->body};
    }

    const BoardAddress address_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::pair<int, BoardCall>> calls_;
    std::vector<std::pair<int, BoardAnswer>> answers_;
    bool busy_ = false, stopping_ = false;
    std::thread worker_;  // last: it starts once the rest is made
};

}  // namespace

std::unique_ptr<BoardLink> open_board_link(const BoardAddress& address) {
    return std::make_unique<HttpBoardLink>(address);
}
