// What drawing asked of SDL, call by call. A benchmark records a frame this way and replays
// it straight through SDL, which measures the floor under the drawing: the same pictures,
// texts and lines with nothing of ours in between.
//
//   std::vector<SdlCall> calls;
//   draw.record_sdl_calls(&calls);  rt.draw(draw, true);  draw.record_sdl_calls(nullptr);
#pragma once
#include <SDL.h>

#include <vector>

namespace eng {

struct SdlCall {
    enum class Kind {
        clear,     // SDL_RenderClear in colour
        copy,      // SDL_RenderCopyExF of texture, source (whole when no_source) to dest, with the mods
        geometry,  // SDL_RenderGeometry of texture (or none)
        fill,      // SDL_RenderFillRectF of dest in colour, with blend
        target,    // SDL_SetRenderTarget to texture (null: the frame)
    };
    Kind kind = Kind::copy;
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    bool no_source = false;
    SDL_FRect dest{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color colour{};  // the colour and alpha mods of a copy; the colour of a clear or fill
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace eng
