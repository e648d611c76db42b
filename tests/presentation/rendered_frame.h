// One frame of the real game rendered, as a screenshot frame is, and read back as a player's
// screenshot. Everything the harness runs besides is unrendered.
#pragma once
#include "../engine/draw_test_support.h"
#include "game_harness.h"

class RenderedFrame : public eng::draw_support::Shot {
public:
    explicit RenderedFrame(GameHarness& g) : Shot(render(g), g.save_dir()) {}

private:
    static const eng::Draw& render(GameHarness& g) {
        g.game().tick(eng::InputSample{}, true);
        return g.game().draw();
    }
};
