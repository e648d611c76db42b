// What drawing the busy Classic frame costs with the software renderer at 384 x 512, set
// against its floor: the same SDL calls replayed straight through SDL, from the textures the
// game already made, with nothing of ours in between.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "booted.h"

namespace {

void BM_RenderFrame(benchmark::State& state) {
    Booted b;
    b.enter_busy_classic();
    if (!b.busy()) state.SkipWithError("the busy run did not come together");
    // The same frame drawn again and again: every draw pass, every draw handler, in pixels.
    // Drawn once beforehand, as the bare replay's recording is, so the sprites are cut.
    b.game->runtime().draw(b.game->draw(), true);
    for (auto _ : state) b.game->runtime().draw(b.game->draw(), true);
    state.SetLabel(b.contents());
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

void replay(SDL_Renderer* renderer, const std::vector<eng::SdlCall>& calls) {
    using Kind = eng::SdlCall::Kind;
    for (const eng::SdlCall& c : calls) {
        switch (c.kind) {
            case Kind::clear:
                SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
                SDL_RenderClear(renderer);
                break;
            case Kind::copy:
                SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
                SDL_SetTextureAlphaMod(c.texture, c.colour.a);
                SDL_RenderCopyExF(renderer, c.texture, c.no_source ? nullptr : &c.source, &c.dest, 0, nullptr,
                                  c.flip);
                break;
            case Kind::geometry:
                if (c.texture) {
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                }
                SDL_RenderGeometry(renderer, c.texture, c.vertices.data(),
                                   static_cast<int>(c.vertices.size()), c.indices.data(),
                                   static_cast<int>(c.indices.size()));
                break;
            case Kind::fill:
                SDL_SetRenderDrawBlendMode(renderer, c.blend);
                SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
                SDL_RenderFillRectF(renderer, &c.dest);
                break;
            case Kind::target: SDL_SetRenderTarget(renderer, c.texture); break;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderFlush(renderer);
}

void BM_BareRender(benchmark::State& state) {
    Booted b;
    b.enter_busy_classic();
    if (!b.busy()) state.SkipWithError("the busy run did not come together");
    const std::vector<eng::SdlCall> calls = b.record_drawing();
    SDL_Renderer* renderer = b.game->draw().sdl_renderer();
    for (auto _ : state) replay(renderer, calls);
    state.SetLabel(b.contents());
}
BENCHMARK(BM_BareRender)->Unit(benchmark::kMicrosecond);

}  // namespace
