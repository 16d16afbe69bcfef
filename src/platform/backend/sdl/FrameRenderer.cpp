#include "platform/backend/sdl/FrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/backend/sdl/PicturePrefetch.h"
#include "platform/backend/sdl/TextRenderer.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenGeometry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace om {

namespace {

constexpr float kPressedShade = 0.75f;

// An affine map from a plane in local units to screen pixels. Every camera and canvas
// transform of the game is affine on screen, so three points fix it.
struct PlaneMap {
    glm::vec2 origin{0.0f}, ex{1.0f, 0.0f}, ey{0.0f, 1.0f};
    glm::vec2 operator()(glm::vec2 p) const { return origin + ex * p.x + ey * p.y; }
};

template <class F>
PlaneMap MapFrom(F at) {
    glm::vec2 o = at(0.0f, 0.0f);
    return {o, at(1.0f, 0.0f) - o, at(0.0f, 1.0f) - o};
}

// A box in local units, y up.
struct Box {
    float x0, y0, x1, y1;
};
// Texture coordinates, v down: (u0, v0) is the top-left.
struct Uv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

// Everything one frame sends to SDL, kept so that the next frame can tell whether it
// draws the same picture.
struct FrameRenderer::DrawList {
    struct Call {
        SDL_Texture* texture;
        int hueStep;  // the hue-turned texture is one texture whatever its turn
        size_t firstVertex, vertexCount, firstIndex, indexCount;
        int clipX, clipY, clipW, clipH;  // a masked box narrows the frame's clip
        bool operator==(const Call&) const = default;
    };
    bool hasBackground = false;
    SDL_Color background{0, 0, 0, 255};
    SDL_Rect clip{0, 0, 0, 0};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Call> calls;

    void Clear() {
        hasBackground = false;
        vertices.clear();
        indices.clear();
        calls.clear();
    }
    bool Same(const DrawList& o) const {
        auto sameColor = [](SDL_Color a, SDL_Color b) {
            return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        };
        return hasBackground == o.hasBackground && sameColor(background, o.background) &&
               clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w &&
               clip.h == o.clip.h && calls == o.calls && indices == o.indices &&
               vertices.size() == o.vertices.size() &&
               std::memcmp(vertices.data(), o.vertices.data(),
                           vertices.size() * sizeof(SDL_Vertex)) == 0;
    }
};

namespace {

// Triangles gathered for one texture, kept in the frame's list as one SDL_RenderGeometry
// call.
class Batch {
  public:
    Batch(FrameRenderer::DrawList& l, bool snap) : list(l), bSnap(snap) {}
    void Use(SDL_Texture* texture, int hueStep = 0) {
        if (texture != current || hueStep != currentHue)
            Flush();
        current = texture;
        currentHue = hueStep;
    }
    // Calls after this one are cut to r.
    void Clip(const SDL_Rect& r) {
        if (r.x != clip.x || r.y != clip.y || r.w != clip.w || r.h != clip.h)
            Flush();
        clip = r;
    }
    void Flush() {
        if (!indices.empty()) {
            list.calls.push_back({current, currentHue, list.vertices.size(), vertices.size(),
                                  list.indices.size(), indices.size(), clip.x, clip.y, clip.w,
                                  clip.h});
            list.vertices.insert(list.vertices.end(), vertices.begin(), vertices.end());
            list.indices.insert(list.indices.end(), indices.begin(), indices.end());
        }
        vertices.clear();
        indices.clear();
    }
    // A quad as a grid of pieces x pieces quads, rows from the top; one piece gives the
    // same two triangles as ever.
    void Quad(const PlaneMap& m, Box b, Uv uv, SDL_Color color) {
        int pieces = PiecesFor(m, b, uv);
        int base = static_cast<int>(vertices.size());
        for (int row = 0; row <= pieces; ++row) {
            float t = static_cast<float>(row) / pieces;
            for (int col = 0; col <= pieces; ++col) {
                float s = static_cast<float>(col) / pieces;
                Vertex(m({b.x0 + (b.x1 - b.x0) * s, b.y1 + (b.y0 - b.y1) * t}),
                       uv.u0 + (uv.u1 - uv.u0) * s, uv.v0 + (uv.v1 - uv.v0) * t, color);
            }
        }
        const int stride = pieces + 1;
        for (int row = 0; row < pieces; ++row) {
            for (int col = 0; col < pieces; ++col) {
                int tl = base + row * stride + col;
                for (int i : {tl, tl + 1, tl + stride + 1, tl, tl + stride + 1, tl + stride})
                    indices.push_back(i);
            }
        }
    }
    // A rounded box from the nine cells of the soft disc: its quarters make the corners,
    // its middle column and row the edges, its centre the inside.
    void RoundBox(const PlaneMap& m, Box b, float radius, SDL_Color color) {
        float r = std::min({radius, (b.x1 - b.x0) / 2, (b.y1 - b.y0) / 2});
        r = std::max(r, 0.0f);
        const float xs[4] = {b.x0, b.x0 + r, b.x1 - r, b.x1};
        const float ys[4] = {b.y1, b.y1 - r, b.y0 + r, b.y0};
        const float ts[4] = {0.0f, 0.5f, 0.5f, 1.0f};
        int base = static_cast<int>(vertices.size());
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col)
                Vertex(m({xs[col], ys[row]}), ts[col], ts[row], color);
        }
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                int tl = base + row * 4 + col;
                for (int i : {tl, tl + 1, tl + 5, tl, tl + 5, tl + 4})
                    indices.push_back(i);
            }
        }
    }

  private:
    // SDL's software rasteriser works out texture coordinates in 32 bits: twice a
    // triangle's area, in half pixels, times the largest texel coordinate of its corners
    // must stay below 2^31, or it draws noise or crashes (the title logo breaks from a
    // 1296x2304 screen on, an icon on a 12000x12000 one). A large textured quad is cut
    // into pieces that keep under half of that; the map is affine, so they fit exactly.
    int PiecesFor(const PlaneMap& m, Box b, Uv uv) const {
        int tw = 0, th = 0;
        if (!current || SDL_QueryTexture(current, nullptr, nullptr, &tw, &th) != 0)
            return 1;
        const glm::vec2 c[4] = {m({b.x0, b.y1}), m({b.x1, b.y1}), m({b.x1, b.y0}), m({b.x0, b.y0})};
        glm::vec2 lo = c[0], hi = c[0];
        for (const glm::vec2& p : c) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        double texel = std::max(std::max(std::abs(uv.u0), std::abs(uv.u1)) * tw,
                                std::max(std::abs(uv.v0), std::abs(uv.v1)) * th);
        double load = 4.0 * (hi.x - lo.x) * (hi.y - lo.y) * texel;
        constexpr double kSafeLoad = 1 << 30;
        constexpr int kMostPieces = 64;
        if (!(load > kSafeLoad))
            return 1;
        return std::min(kMostPieces, static_cast<int>(std::ceil(std::sqrt(load / kSafeLoad))));
    }
    void Vertex(glm::vec2 p, float u, float v, SDL_Color color) {
        if (bSnap)
            p = glm::floor(p) + 0.5f;
        vertices.push_back(SDL_Vertex{{p.x, p.y}, color, {u, v}});
    }
    FrameRenderer::DrawList& list;
    // SDL's software rasteriser leaves one-pixel cracks between triangles whose shared edge
    // lies just past a whole pixel; on pixel centres it leaves none.
    bool bSnap;
    SDL_Texture* current = nullptr;
    int currentHue = 0;
    SDL_Rect clip{0, 0, 0, 0};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

struct WorldItem {
    int order;
    const GameObject* object;
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
};

void Collect(const GameObject& o, std::vector<WorldItem>& world,
             std::vector<const GameObject*>& canvases) {
    if (o.IsDestroyed() || !o.ActiveSelf())
        return;
    if (auto* canvas = o.GetComponent<Canvas>()) {
        if (canvas->enabled)
            canvases.push_back(&o);
        return;
    }
    for (const auto& c : o.Components()) {
        if (!c->enabled)
            continue;
        if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
            if (!sr->sprite.Empty())
                world.push_back({sr->sortingOrder, &o, sr, nullptr});
        } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
            world.push_back({ps->sortingOrder, &o, nullptr, ps});
        }
    }
    for (const auto& child : o.Children())
        Collect(*child, world, canvases);
}

// The sprite's region of its texture, the whole texture when the sprite names none.
bool SourceOf(const Sprite& sprite, SDL_Texture* texture, TextureCache& textures, Rect& source,
              Uv& uv) {
    int tw = 0, th = 0;
    if (!texture || !textures.Size(texture, tw, th) || tw <= 0 || th <= 0) {
        return false;
    }
    source = sprite.source;
    if (source.w <= 0 || source.h <= 0) {
        source = {0, 0, static_cast<float>(tw), static_cast<float>(th)};
    }
    textures.Need(texture, source);
    uv = {source.x / tw, source.y / th, (source.x + source.w) / tw, (source.y + source.h) / th};
    return true;
}

class Painter {
  public:
    Painter(FrameRenderer::DrawList& l, bool snap, TextureCache& t, TextRenderer& tr,
            const Engine& e)
        : list(l), textures(t), text(tr), engine(e), batch(l, snap), bTexturedPlain(!snap) {
        world = MapFrom([&](float x, float y) { return engine.WorldToScreen({x, y, 0.0f}); });
        viewport = engine.ViewportPixels();
        unitPixels = viewport.h / Canvas::kHeight;
    }

    void Frame() {
        list.Clear();
        list.clip = {
            static_cast<int>(std::lround(viewport.x)), static_cast<int>(std::lround(viewport.y)),
            static_cast<int>(std::lround(viewport.w)), static_cast<int>(std::lround(viewport.h))};
        clipRect = list.clip;
        batch.Clip(clipRect);
        if (const Camera* camera = engine.MainCamera()) {
            SDL_Color background = ToSdl(camera->background);
            background.a = 255;
            if (bTexturedPlain) {
                const SDL_Rect& c = list.clip;
                Plain(PlaneMap{},
                      {static_cast<float>(c.x), static_cast<float>(c.y),
                       static_cast<float>(c.x + c.w), static_cast<float>(c.y + c.h)},
                      background);
            } else {
                list.hasBackground = true;
                list.background = background;
            }
        }

        std::vector<WorldItem> items;
        std::vector<const GameObject*> canvases;
        for (const GameObject* root : engine.Roots())
            Collect(*root, items, canvases);
        std::stable_sort(items.begin(), items.end(),
                         [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
        for (const WorldItem& item : items) {
            if (item.sprite)
                DrawSprite(*item.object, *item.sprite);
            if (item.particles)
                DrawParticles(*item.particles);
        }
        for (const GameObject* canvas : canvases)
            DrawUi(*canvas);
        batch.Flush();
    }

  private:
    void DrawSprite(const GameObject& o, const SpriteRenderer& sr) {
        SDL_Texture* texture = textures.Get(sr.sprite.texture);
        Rect source;
        Uv uv;
        if (!SourceOf(sr.sprite, texture, textures, source, uv))
            return;
        float ppu = sr.sprite.pixelsPerUnit > 0 ? sr.sprite.pixelsPerUnit : 100.0f;
        float w = source.w / ppu, h = source.h / ppu;
        glm::mat4 m = o.WorldMatrix();
        PlaneMap plane = MapFrom([&](float x, float y) {
            glm::vec4 p = m * glm::vec4(x, y, 0.0f, 1.0f);
            return world({p.x, p.y});
        });
        batch.Use(texture);
        batch.Quad(plane, {-w / 2, -h / 2, w / 2, h / 2}, uv, ToSdl(sr.color));
    }

    void DrawParticles(const ParticleSystem& ps) {
        batch.Use(textures.Disc());
        for (const auto& p : ps.Particles()) {
            float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            float r = p.size / 2;
            batch.Quad(world,
                       {p.position.x - r, p.position.y - r, p.position.x + r, p.position.y + r},
                       Uv{}, ToSdl(Lerp(ps.startColor, ps.endColor, t)));
        }
    }

    void DrawUi(const GameObject& o) {
        if (o.IsDestroyed() || !o.ActiveSelf())
            return;
        if (auto* rt = o.GetComponent<RectTransform>()) {
            PlaneMap plane = MapFrom([&](float x, float y) {
                glm::vec3 p = UiToWorld(o, {x, y});
                return world({p.x, p.y});
            });
            Box box{-rt->size.x / 2, -rt->size.y / 2, rt->size.x / 2, rt->size.y / 2};
            if (auto* image = o.GetComponent<Image>(); image && image->enabled) {
                DrawImage(o, *image, plane, box);
            }
            if (auto* slider = o.GetComponent<Slider>(); slider && slider->enabled) {
                DrawSlider(*slider, plane, box);
            }
            if (auto* label = o.GetComponent<Text>(); label && label->enabled) {
                DrawText(*label, plane, box);
            }
            if (auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled) {
                DrawMaskedChildren(o, plane, box);
                return;
            }
        }
        for (const auto& child : o.Children())
            DrawUi(*child);
    }

    // The children clipped to the masking object's screen bounds, inside any outer mask.
    void DrawMaskedChildren(const GameObject& o, const PlaneMap& plane, Box box) {
        glm::vec2 lo = plane({box.x0, box.y0}), hi = lo;
        for (glm::vec2 p :
             {plane({box.x1, box.y0}), plane({box.x0, box.y1}), plane({box.x1, box.y1})}) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        SDL_Rect own{static_cast<int>(std::lround(lo.x)), static_cast<int>(std::lround(lo.y)),
                     static_cast<int>(std::lround(hi.x - lo.x)),
                     static_cast<int>(std::lround(hi.y - lo.y))};
        SDL_Rect inner{0, 0, 0, 0};
        if (!SDL_IntersectRect(&own, &clipRect, &inner))
            return;  // nothing of the children can show
        const SDL_Rect outer = clipRect;
        clipRect = inner;
        batch.Clip(clipRect);
        for (const auto& child : o.Children())
            DrawUi(*child);
        clipRect = outer;
        batch.Clip(clipRect);
    }

    void DrawImage(const GameObject& o, const Image& image, const PlaneMap& plane, Box box) {
        Color color = image.color;
        if (auto* button = o.GetComponent<Button>(); button && button->enabled && button->pressed) {
            color.r *= kPressedShade;
            color.g *= kPressedShade;
            color.b *= kPressedShade;
        }
        if (color.a <= 0)
            return;
        if (image.sprite.Empty()) {
            DrawShape(image.shape, image.cornerRadius, plane, box, ToSdl(color));
            return;
        }
        const float hue = image.GetFloat("_HsvShift");
        SDL_Texture* texture = textures.Get(image.sprite.texture, hue, image.HasFloat("_HsvShift"));
        Rect source;
        Uv uv;
        if (!SourceOf(image.sprite, texture, textures, source, uv))
            return;
        float bw = box.x1 - box.x0, bh = box.y1 - box.y0;
        if (image.preserveAspect && bw > 0 && bh > 0) {
            float aspect = source.w / source.h;
            float cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
            if (bw / bh > aspect) {
                bw = bh * aspect;
            } else {
                bh = bw / aspect;
            }
            box = {cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2};
        }
        batch.Use(texture, TextureCache::HueStep(hue));
        batch.Quad(plane, box, uv, ToSdl(color));
    }

    // A box of one colour. A GPU renderer draws it from the middle of the white disc, which
    // gives the colour exactly: every draw of the frame then shares one shader, and the
    // first frame waits for one shader compile fewer.
    void Plain(const PlaneMap& plane, Box box, SDL_Color color) {
        if (bTexturedPlain) {
            batch.Use(textures.Disc());
            batch.Quad(plane, box, Uv{0.5f, 0.5f, 0.5f, 0.5f}, color);
        } else {
            batch.Use(nullptr);
            batch.Quad(plane, box, Uv{}, color);
        }
    }

    void DrawShape(Image::Shape shape, float radius, const PlaneMap& plane, Box box,
                   SDL_Color color) {
        switch (shape) {
            case Image::Shape::Rect:
                Plain(plane, box, color);
                break;
            case Image::Shape::RoundRect:
                batch.Use(textures.Disc());
                batch.RoundBox(plane, box, radius, color);
                break;
            case Image::Shape::Circle:
                batch.Use(textures.Disc());
                batch.Quad(plane, box, Uv{}, color);
                break;
        }
    }

    void DrawSlider(const Slider& slider, const PlaneMap& plane, Box box) {
        float height = box.y1 - box.y0;
        batch.Use(textures.Disc());
        batch.RoundBox(plane, box, height / 2, ToSdl(slider.background));
        float filled = (box.x1 - box.x0) * std::clamp(slider.Normalized(), 0.0f, 1.0f);
        if (filled > 0) {
            batch.RoundBox(plane, {box.x0, box.y0, box.x0 + filled, box.y1}, height / 2,
                           ToSdl(slider.fill));
        }
    }

    void DrawText(const Text& label, const PlaneMap& plane, Box box) {
        if (label.text.empty() || label.color.a <= 0 || unitPixels <= 0)
            return;
        std::vector<TextRun> runs;
        if (label.richText) {
            runs = ParseRichText(label.text, label.bold, label.color, label.fontSize);
        } else {
            runs.push_back({label.text, label.bold, label.color, label.fontSize});
        }
        float width = (box.x1 - box.x0) * unitPixels;
        TextRenderer::Block block = text.Layout(runs, unitPixels, width, label.align);
        float blockTop = (box.y0 + box.y1) / 2 + block.height / unitPixels / 2;
        float left = box.x0;
        if (width <= 0 && label.align == Text::Align::Center)
            left -= block.width / unitPixels / 2;
        if (width <= 0 && label.align == Text::Align::Right)
            left -= block.width / unitPixels;
        auto place = [&](const TextRenderer::Piece& p, glm::vec2 shift) {
            float x0 = left + p.x / unitPixels + shift.x;
            float y1 = blockTop - p.y / unitPixels + shift.y;
            return Box{x0, y1 - p.h / unitPixels, x0 + p.w / unitPixels, y1};
        };
        if (label.shadow) {
            // A soft shadow: a few faint copies spread around the drop offset.
            const glm::vec2 taps[] = {{0, 0}, {1.5f, 0}, {-1.5f, 0}, {0, 1.5f}, {0, -1.5f}};
            for (const auto& p : block.pieces) {
                SDL_Color shade = ToSdl({0, 0, 0, p.color.a * 0.16f});
                batch.Use(p.texture);
                for (glm::vec2 tap : taps) {
                    batch.Quad(plane, place(p, glm::vec2(3.0f, -3.0f) + tap), Uv{}, shade);
                }
            }
        }
        if (label.outline) {
            // Eight dark copies around the glyph, about a twentieth of the letter height out.
            // About four of them overlap at any point of the rim, so each takes a share of the
            // text's own alpha: a fading text fades its rim with it, never darker than itself.
            const float reach = label.fontSize / 20.0f;
            for (const auto& p : block.pieces) {
                const float share = 1.0f - std::pow(1.0f - 0.9f * p.color.a, 0.25f);
                SDL_Color rim = ToSdl({0.16f, 0.08f, 0.24f, share});
                batch.Use(p.texture);
                for (int k = 0; k < 8; ++k) {
                    const float a = glm::radians(45.0f * static_cast<float>(k));
                    batch.Quad(plane, place(p, reach * glm::vec2(std::cos(a), std::sin(a))), Uv{},
                               rim);
                }
            }
        }
        for (const auto& p : block.pieces) {
            batch.Use(p.texture);
            batch.Quad(plane, place(p, {0, 0}), Uv{}, ToSdl(p.color));
        }
    }

    FrameRenderer::DrawList& list;
    TextureCache& textures;
    TextRenderer& text;
    const Engine& engine;
    Batch batch;
    PlaneMap world;
    Rect viewport;
    SDL_Rect clipRect{0, 0, 0, 0};
    float unitPixels = 1;
    bool bTexturedPlain;
};

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* r, const Assets& assets)
    : renderer(r), prepared(std::make_unique<DrawList>()), shown(std::make_unique<DrawList>()) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_RendererInfo info;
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
        scene = engine.ActiveScene();
        textures->MarkDrawn();
        text->MarkDrawn();
        settleFrames = kSettleFrames;
    }
    Painter(*prepared, bSoftware, *textures, *text, engine).Frame();
    text->EndFrame();
    if (settleFrames > 0 && --settleFrames == 0) {
        textures->ForgetUndrawn();
        text->ForgetUndrawn();
        // What the window shows may be of the ones let go: the next frame is drawn afresh.
        bShownValid = false;
    }
    if (bPrefetched) {
        textures->Prefetched(nullptr);
        bPrefetched = false;
    }
    return !bShownValid || !prepared->Same(*shown);
}

void FrameRenderer::Submit() {
    const DrawList& list = *prepared;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (list.hasBackground) {
        SDL_SetRenderDrawColor(renderer, list.background.r, list.background.g, list.background.b,
                               255);
        SDL_RenderFillRect(renderer, &list.clip);
    }
    SDL_RenderSetClipRect(renderer, &list.clip);
    // Triangles without a texture blend by the draw blend mode. SDL's software renderer
    // blends translucent plain triangles whatever it says; a GPU renderer left at NONE
    // draws every translucent plain rect opaque.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_Rect clip = list.clip;
    for (const DrawList::Call& call : list.calls) {
        if (call.clipW != clip.w || call.clipH != clip.h || call.clipX != clip.x ||
            call.clipY != clip.y) {
            clip = {call.clipX, call.clipY, call.clipW, call.clipH};
            SDL_RenderSetClipRect(renderer, &clip);
        }
        SDL_RenderGeometry(renderer, call.texture, list.vertices.data() + call.firstVertex,
                           static_cast<int>(call.vertexCount),
                           list.indices.data() + call.firstIndex,
                           static_cast<int>(call.indexCount));
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    std::swap(prepared, shown);
    bShownValid = true;
}

}  // namespace om
