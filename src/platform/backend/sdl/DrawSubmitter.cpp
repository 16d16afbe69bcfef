// The SDL side of a draw list, all of it:
// - the whole output cleared to black, the letterbox bars included;
// - the camera's background as one filled box where the list asks for it (the software
//   renderer; a GPU one draws it as a textured quad among the calls);
// - the list's clip, and each call's own where a mask narrows it;
// - each call as one SDL_RenderGeometryRaw of its texture (none for a plain colour), read
//   straight from the list's vertices, with alpha blending.
#include "platform/backend/sdl/DrawSubmitter.h"

#include <SDL.h>

#include <cstddef>

#include "platform/render/DrawList.h"

namespace om {

namespace {

static_assert(sizeof(DrawColor) == sizeof(SDL_Color) && offsetof(DrawColor, a) == 3,
              "a vertex's colour is read as SDL's");

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

void DrawSubmitter::Submit(const DrawList& list) const {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect clip = ToSdl(list.clip);
    if (list.hasBackground) {
        SDL_SetRenderDrawColor(renderer, list.background.r, list.background.g, list.background.b,
                               255);
        SDL_RenderFillRect(renderer, &clip);
    }
    SDL_RenderSetClipRect(renderer, &clip);
    // Triangles without a texture blend by the draw blend mode. SDL's software renderer
    // blends translucent plain triangles whatever it says; a GPU renderer left at NONE
    // draws every translucent plain rect opaque.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    PixelRect current = list.clip;
    constexpr int kStride = sizeof(DrawVertex);
    for (const DrawList::Call& call : list.calls) {
        if (!(call.clip == current)) {
            current = call.clip;
            clip = ToSdl(current);
            SDL_RenderSetClipRect(renderer, &clip);
        }
        const DrawVertex* v = list.vertices.data() + call.firstVertex;
        SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(call.texture), &v->x, kStride,
                              reinterpret_cast<const SDL_Color*>(&v->color), kStride, &v->u,
                              kStride, static_cast<int>(call.vertexCount),
                              list.indices.data() + call.firstIndex,
                              static_cast<int>(call.indexCount), sizeof(int));
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace om
