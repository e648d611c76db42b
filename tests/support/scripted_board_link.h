// A board link that answers what the test says, in place of the network: the calls sent wait
// in `sent`, and answer() hands the oldest one its answer.
//
//   BoardScript script;
//   services().world = std::make_unique<WorldBoard>(script.link(), dir);
//   script.answer(201);  world.pump();
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "services/board_link.h"

struct BoardScript {
    struct Sent {
        int ticket;
        BoardCall call;
    };
    std::deque<Sent> sent;
    std::vector<std::pair<int, BoardAnswer>> pending;

    std::unique_ptr<BoardLink> link() {
        struct Link final : BoardLink {
            BoardScript* script;
            explicit Link(BoardScript* s) : script(s) {}
            void send(int ticket, BoardCall call) override {
                script->sent.push_back({ticket, std::move(call)});
            }
            std::vector<std::pair<int, BoardAnswer>> answers() override {
                return std::exchange(script->pending, {});
            }
            void finish() override {}
        };
        return std::make_unique<Link>(this);
    }
    // The oldest call not yet answered gets this answer, taken at the world board's next pump.
    void answer(int status, std::string body = "{}") {
        ASSERT_FALSE(sent.empty());
        pending.emplace_back(sent.front().ticket, BoardAnswer{status, std::move(body)});
        sent.pop_front();
    }
};
