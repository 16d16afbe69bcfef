/*
 * Decides whether a frame needs drawing, and draws it. Prepare paints the engine into one of two
 * draw lists and compares it with the other, which holds what was last submitted; Submit sends the
 * new one and swaps them. The texture cache and text renderer outlast the frames, and a countdown
 * started by a scene change tells when they may drop what was not drawn since.
 */
#include "platform/backend/sdl/FrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/sdl/DrawSubmitter.h"
#include "platform/backend/sdl/FramePainter.h"
#include "platform/backend/sdl/PicturePrefetch.h"
#include "platform/backend/sdl/TextRenderer.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace om {

FrameRenderer::FrameRenderer(SDL_Renderer* r, const Assets& assets)
    : renderer(r), prepared(std::make_unique<DrawList>()), shown(std::make_unique<DrawList>()) {
    // SDL reads this hint when a texture is created, so it has to be set before the cache and text
    // renderer make any. The value 1 asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_RendererInfo info;
    // If the query fails, the renderer is treated as a GPU one.
    bSoftware = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                std::string(info.name) == "software";
    textures = std::make_unique<TextureCache>(renderer, assets);
    text = std::make_unique<TextRenderer>(renderer, assets);
}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::PutOffUploads() {
    textures->PutOffUploads();
}

bool FrameRenderer::FinishUploads() {
    return textures->FinishUploads();
}

std::vector<std::string> FrameRenderer::PictureFiles(const Engine& engine, const Assets& assets,
                                                     int outputHeight) {
    std::vector<std::string> files;
    auto add = [&](const Sprite& sprite) {
        if (sprite.Empty())
            return;
        std::string file = TextureCache::FileFor(assets, sprite.texture, outputHeight);
        // Several sprites may share a file, so each name is kept once, in the order first met; a
        // sprite with no file adds nothing.
        if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(std::move(file));
    };
    engine.ForEachObject([&](GameObject& o) {
        if (o.IsDestroyed() || !o.ActiveInHierarchy())
            return;
        for (const auto& c : o.Components()) {
            if (!c->enabled)
                continue;
            if (auto* image = dynamic_cast<const Image*>(c.get()))
                add(image->sprite);
            else if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get()))
                add(sr->sprite);
        }
    });
    return files;
}

void FrameRenderer::Prefetched(std::unique_ptr<PicturePrefetch> pictures) {
    textures->Prefetched(std::move(pictures));
    bPrefetched = true;
}

void FrameRenderer::Draw(const Engine& engine) {
    Prepare(engine);
    Submit();
}

bool FrameRenderer::Prepare(const Engine& engine) {
    // A new scene's first frames show what it draws; the pictures and labels of the scene
    // before that none of them drew are let go.
    if (engine.ActiveScene() != scene) {
        // Marking comes before this frame is painted, so that its own pictures and labels count as
        // drawn. Another scene change during the countdown starts it over.
        scene = engine.ActiveScene();
        textures->MarkDrawn();
        text->MarkDrawn();
        settleFrames = kSettleFrames;
    }
    textures->BeginFrame();
    FramePainter(bSoftware, *textures, *text).Paint(engine, *prepared);
    text->EndFrame();
    if (settleFrames > 0 && --settleFrames == 0) {
        textures->ForgetUndrawn();
        text->ForgetUndrawn();
        // What the window shows may be of the ones let go: the next frame is drawn afresh.
        bShownValid = false;
    }
    if (bPrefetched) {
        // Released after painting, when the frame has taken what it wanted.
        textures->Prefetched(nullptr);
        bPrefetched = false;
    }
    // Without a valid shown list the comparison is skipped and the frame counts as changed.
    return !bShownValid || !prepared->Same(*shown);
}

void FrameRenderer::Submit() {
    DrawSubmitter(renderer).Submit(*prepared);
    // The list just sent becomes the reference for the next comparison, and the old one is painted
    // over by the next Prepare. A second Submit with no Prepare between them would send the older
    // frame.
    std::swap(prepared, shown);
    bShownValid = true;
}

}  // namespace om
