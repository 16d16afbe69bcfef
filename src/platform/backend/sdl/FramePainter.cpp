/*
 * Turns the engine's current state into one frame's draw list, with a Painter built anew for the
 * frame. Frame sets the clip and background, gathers world items and canvases in one walk of the
 * object tree, draws the items by sorting order and then the canvases over them. Sprites, images,
 * labels and particles end up as quads in the batch, placed by a PlaneMap that leads from local
 * units to screen pixels. Use must name the texture before the quads that sample it, and clipRect
 * and the batch's clip change together. The final Flush has to follow the last quad.
 */
#include "platform/backend/sdl/FramePainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/backend/sdl/TextRenderer.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatch.h"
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

// Multiplies red, green and blue of a pressed button's image and leaves alpha alone: a white
// channel of 255 comes out as 191.
constexpr float kPressedShade = 0.75f;

DrawColor ToDraw(Color c) {
    // Clamping comes before the narrowing cast because a byte wraps: 1.2 would become 306 and be
    // stored as 50. Inside the range the value is rounded, so 0.5 gives 128.
    auto channel = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Mixes the four channels, alpha included. t is not clamped here; the caller keeps it within 0 to
// 1.
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// One thing to draw in the world. Collect sets either sprite or particles and leaves the other
// null, and Frame picks the draw method by that. The pointers are borrowed from the object tree,
// so the tree must not change while the frame is painted.
struct WorldItem {
    int order;
    const GameObject* object;
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
};

// Walks depth first, a parent before its children, which gives the order that the later stable
// sort keeps among equals. A destroyed or inactive object hides its whole subtree.
void Collect(const GameObject& o, std::vector<WorldItem>& world,
             std::vector<const GameObject*>& canvases) {
    if (o.IsDestroyed() || !o.ActiveSelf())
        return;
    // A canvas ends the walk whether it is enabled or not: DrawUi goes through its subtree later,
    // and a disabled canvas hides everything below it. World sprites placed under a canvas are
    // therefore not collected.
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
    // A texture that is missing or has no size makes the caller skip the drawing, and it also
    // keeps the divisions below from dividing by zero.
    int tw = 0, th = 0;
    if (!texture || !textures.Size(texture, tw, th) || tw <= 0 || th <= 0) {
        return false;
    }
    source = sprite.source;
    if (source.w <= 0 || source.h <= 0) {
        source = {0, 0, static_cast<float>(tw), static_cast<float>(th)};
    }
    // The cache is told which region will be drawn before a quad samples it, after the
    // whole-texture fallback has been settled.
    textures.Need(texture, source);
    // Texels become fractions of the texture: a region 64 wide at x 128 in a texture 512 wide
    // spans u from 0.25 to 0.375.
    uv = {source.x / tw, source.y / th, (source.x + source.w) / tw, (source.y + source.h) / th};
    return true;
}

class Painter {
  public:
    // The world map is taken once for the frame, at z 0, so the camera must already be in place.
    // unitPixels is how many screen pixels one canvas unit covers, with the viewport's height
    // standing for the canvas's full height.
    Painter(DrawList& l, bool snap, TextureCache& t, TextRenderer& tr, const Engine& e)
        : list(l), textures(t), text(tr), engine(e), batch(l, snap), bTexturedPlain(!snap) {
        world = MapFrom([&](float x, float y) { return engine.WorldToScreen({x, y, 0.0f}); });
        viewport = engine.ViewportPixels();
        unitPixels = viewport.h / Canvas::kHeight;
    }

    // The list is cleared first and its clip set before anything is batched, since the batch and
    // the masks start from that clip.
    void Frame() {
        list.Clear();
        list.clip = {
            static_cast<int>(std::lround(viewport.x)), static_cast<int>(std::lround(viewport.y)),
            static_cast<int>(std::lround(viewport.w)), static_cast<int>(std::lround(viewport.h))};
        clipRect = list.clip;
        batch.Clip(clipRect);
        if (const Camera* camera = engine.MainCamera()) {
            DrawColor background = ToDraw(camera->background);
            // The background covers what is below it whatever alpha the camera's colour has.
            background.a = 255;
            // In this branch the background is an ordinary quad, so it has to be batched before
            // the world's items to lie beneath them. The other branch leaves the filling to the
            // submitter.
            if (bTexturedPlain) {
                const PixelRect& c = list.clip;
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
        // The sort must be stable: items of equal order keep their hierarchy order, where a plain
        // sort could swap them from frame to frame and make overlapping sprites flicker.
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
    // The texture of the quads that follow, by its own size in texels.
    void Use(SDL_Texture* texture, int hueStep = 0) {
        // A null texture or a failed query leaves the size at 0 by 0.
        int w = 0, h = 0;
        if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0)
            w = h = 0;
        batch.Use(texture, w, h, hueStep);
    }

    // Screen pixels per pixel of the sprite's region where box shows it; 0 when the sprite
    // names no region (its size is not known before its picture is read).
    static float DrawnScale(const Sprite& sprite, const PlaneMap& plane, Box box) {
        if (sprite.source.w <= 0 || sprite.source.h <= 0)
            return 0;
        // The lengths of the plane's axes are screen pixels per local unit, so turned objects
        // measure correctly. The larger axis wins, so that neither direction gets too little
        // detail: a region 200 wide and 200 tall shown at 100 by 150 pixels gives 0.75.
        return std::max(glm::length(plane.ex) * (box.x1 - box.x0) / sprite.source.w,
                        glm::length(plane.ey) * (box.y1 - box.y0) / sprite.source.h);
    }

    void DrawSprite(const GameObject& o, const SpriteRenderer& sr) {
        glm::mat4 m = o.WorldMatrix();
        // Joins the object's matrix and the camera's map into one map from sprite units to the
        // screen; the depth of the transformed point is dropped.
        PlaneMap plane = MapFrom([&](float x, float y) {
            glm::vec4 p = m * glm::vec4(x, y, 0.0f, 1.0f);
            return world({p.x, p.y});
        });
        // A missing or negative density falls back to 100, which also keeps the divisions by ppu
        // valid.
        float ppu = sr.sprite.pixelsPerUnit > 0 ? sr.sprite.pixelsPerUnit : 100.0f;
        const Rect& named = sr.sprite.source;
        // The scale is needed to ask for the texture, before SourceOf can settle the region, so it
        // is worked out from the region the sprite names itself. Only the size of the box matters
        // to it, not its position.
        SDL_Texture* texture =
            textures.Get(sr.sprite.texture, 0, false,
                         DrawnScale(sr.sprite, plane, {0, 0, named.w / ppu, named.h / ppu}));
        Rect source;
        Uv uv;
        if (!SourceOf(sr.sprite, texture, textures, source, uv))
            return;
        float w = source.w / ppu, h = source.h / ppu;
        Use(texture);
        // The quad is centred on the object's origin: a region 200 pixels wide at 100 per unit
        // reaches from -1 to 1.
        batch.Quad(plane, {-w / 2, -h / 2, w / 2, h / 2}, uv, ToDraw(sr.color));
    }

    void DrawParticles(const ParticleSystem& ps) {
        Use(textures.Disc());
        for (const auto& p : ps.Particles()) {
            // A particle without a lifetime counts as finished and takes the end colour, which
            // avoids dividing by zero.
            float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            float r = p.size / 2;
            // Particle positions go through the world map directly; the matrix of the object that
            // owns the system is not applied here. The default Uv serves for the whole disc.
            batch.Quad(world,
                       {p.position.x - r, p.position.y - r, p.position.x + r, p.position.y + r},
                       Uv{}, ToDraw(Lerp(ps.startColor, ps.endColor, t)));
        }
    }

    // Draws an object and then its children over it, so hierarchy order is depth order. An object
    // without a RectTransform draws nothing itself, but its children are still visited.
    void DrawUi(const GameObject& o) {
        if (o.IsDestroyed() || !o.ActiveSelf())
            return;
        if (auto* rt = o.GetComponent<RectTransform>()) {
            PlaneMap plane = MapFrom([&](float x, float y) {
                glm::vec3 p = UiToWorld(o, {x, y});
                return world({p.x, p.y});
            });
            // The box is centred on the object's own origin, in canvas units, and is shared by the
            // image, slider and label, which are laid over each other in that order.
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
            // The mask narrows the children and not the object's own image or label, which are
            // already batched. The return keeps the children from being drawn a second time by the
            // loop below.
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
        // All four corners are mapped because the plane may be turned or mirrored. The clip stays
        // upright, so a turned mask cuts its children at its bounding rectangle and not at its
        // slanted edges.
        glm::vec2 lo = plane({box.x0, box.y0}), hi = lo;
        for (glm::vec2 p :
             {plane({box.x1, box.y0}), plane({box.x0, box.y1}), plane({box.x1, box.y1})}) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        PixelRect own{static_cast<int>(std::lround(lo.x)), static_cast<int>(std::lround(lo.y)),
                      static_cast<int>(std::lround(hi.x - lo.x)),
                      static_cast<int>(std::lround(hi.y - lo.y))};
        PixelRect inner;
        if (!PixelRect::Intersect(own, clipRect, inner))
            return;  // nothing of the children can show
        // The outer clip is kept on the stack, so nested masks shrink step by step and the
        // siblings that follow get back the clip they had before.
        const PixelRect outer = clipRect;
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
        // Leaving before the texture lookup means that a fully transparent image does not ask the
        // cache for its picture.
        if (color.a <= 0)
            return;
        if (image.sprite.Empty()) {
            DrawShape(image.shape, image.cornerRadius, plane, box, ToDraw(color));
            return;
        }
        // The hue goes to the cache along with whether the image carries the property at all, so
        // that a value of 0 can be told from no property. The scale is measured on the full box,
        // before its aspect is corrected, so it can exceed the scale finally drawn.
        const float hue = image.GetFloat("_HsvShift");
        SDL_Texture* texture = textures.Get(image.sprite.texture, hue, image.HasFloat("_HsvShift"),
                                            DrawnScale(image.sprite, plane, box));
        Rect source;
        Uv uv;
        if (!SourceOf(image.sprite, texture, textures, source, uv))
            return;
        float bw = box.x1 - box.x0, bh = box.y1 - box.y0;
        // Shrinks one side of the box about its centre until the region's proportions fit. A
        // square region in a box 400 by 100 has 4 against 1, so the width drops to 100 and the
        // height stays.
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
        Use(texture, TextureCache::HueStep(hue));
        batch.Quad(plane, box, uv, ToDraw(color));
    }

    // A box of one colour. A GPU renderer draws it from the middle of the white disc, which
    // gives the colour exactly: every draw of the frame then shares one shader, and the
    // first frame waits for one shader compile fewer.
    void Plain(const PlaneMap& plane, Box box, DrawColor color) {
        if (bTexturedPlain) {
            Use(textures.Disc());
            batch.Quad(plane, box, Uv{0.5f, 0.5f, 0.5f, 0.5f}, color);
        } else {
            Use(nullptr);
            batch.Quad(plane, box, Uv{}, color);
        }
    }

    void DrawShape(Image::Shape shape, float radius, const PlaneMap& plane, Box box,
                   DrawColor color) {
        switch (shape) {
            case Image::Shape::Rect:
                Plain(plane, box, color);
                break;
            case Image::Shape::RoundRect:
                Use(textures.Disc());
                batch.RoundBox(plane, box, radius, color);
                break;
            case Image::Shape::Circle:
                Use(textures.Disc());
                // The disc is stretched over the whole box, so a box that is not square shows an
                // ellipse.
                batch.Quad(plane, box, Uv{}, color);
                break;
        }
    }

    void DrawSlider(const Slider& slider, const PlaneMap& plane, Box box) {
        float height = box.y1 - box.y0;
        Use(textures.Disc());
        // A radius of half the height makes the ends of the bar round. The track goes first so
        // that the fill covers it.
        batch.RoundBox(plane, box, height / 2, ToDraw(slider.background));
        // The clamp keeps the fill inside the track: a value of 0.25 fills 50 of 200 units. At
        // zero the fill is left out altogether.
        float filled = (box.x1 - box.x0) * std::clamp(slider.Normalized(), 0.0f, 1.0f);
        if (filled > 0) {
            batch.RoundBox(plane, {box.x0, box.y0, box.x0 + filled, box.y1}, height / 2,
                           ToDraw(slider.fill));
        }
    }

    void DrawText(const Text& label, const PlaneMap& plane, Box box) {
        // The test of unitPixels guards the divisions further down, which bring the layout back
        // from pixels to canvas units.
        if (label.text.empty() || label.color.a <= 0 || unitPixels <= 0)
            return;
        std::vector<TextRun> runs;
        if (label.richText) {
            runs = ParseRichText(label.text, label.bold, label.color, label.fontSize);
        } else {
            runs.push_back({label.text, label.bold, label.color, label.fontSize});
        }
        // Text is laid out in screen pixels so that glyphs are made at the size they are shown.
        // Shrinking needs a width to shrink to, so a box without one takes the plain layout.
        float width = (box.x1 - box.x0) * unitPixels;
        TextRenderer::Block block =
            label.bShrinkToFit && width > 0
                ? text.LayoutShrunk(runs, unitPixels, width, (box.y1 - box.y0) * unitPixels,
                                    label.align)
                : text.Layout(runs, unitPixels, width, label.align);
        // Centres the block vertically and finds its top edge. With a box from -50 to 50 and a
        // block 40 pixels tall at 2 pixels per unit, the block is 20 units tall and its top lies
        // at 10.
        float blockTop = (box.y0 + box.y1) / 2 + block.height / unitPixels / 2;
        float left = box.x0;
        // With no width there is nothing to align within, so the block is moved by its own width
        // instead: its middle, or its right edge, then lies on the box's left side.
        if (width <= 0 && label.align == Text::Align::Center)
            left -= block.width / unitPixels / 2;
        if (width <= 0 && label.align == Text::Align::Right)
            left -= block.width / unitPixels;
        // Pieces are measured in pixels downward from the block's top, while canvas units grow
        // upward, hence the subtraction for y. The shift is in canvas units.
        auto place = [&](const TextRenderer::Piece& p, glm::vec2 shift) {
            float x0 = left + p.x / unitPixels + shift.x;
            float y1 = blockTop - p.y / unitPixels + shift.y;
            return Box{x0, y1 - p.h / unitPixels, x0 + p.w / unitPixels, y1};
        };
        if (label.shadow) {
            // A soft shadow: a few faint copies spread around the drop offset.
            const glm::vec2 taps[] = {{0, 0}, {1.5f, 0}, {-1.5f, 0}, {0, 1.5f}, {0, -1.5f}};
            for (const auto& p : block.pieces) {
                // The copies add up where they overlap: for opaque text, five layers of 0.16 reach
                // about 0.58.
                DrawColor shade = ToDraw({0, 0, 0, p.color.a * 0.16f});
                Use(p.texture);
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
                // Inverts the blending of four layers so that together they reach 0.9 of the
                // text's alpha. Opaque text gives a share of about 0.44, and 1 - 0.56 to the
                // fourth power is 0.9 again.
                const float share = 1.0f - std::pow(1.0f - 0.9f * p.color.a, 0.25f);
                DrawColor rim = ToDraw({0.16f, 0.08f, 0.24f, share});
                Use(p.texture);
                for (int k = 0; k < 8; ++k) {
                    // The copies stand 45 degrees apart on a circle of radius reach: 2 units for a
                    // font size of 40.
                    const float a = glm::radians(45.0f * static_cast<float>(k));
                    batch.Quad(plane, place(p, reach * glm::vec2(std::cos(a), std::sin(a))), Uv{},
                               rim);
                }
            }
        }
        // The letters themselves come last, over the shadow and rim of the whole block.
        for (const auto& p : block.pieces) {
            Use(p.texture);
            batch.Quad(plane, place(p, {0, 0}), Uv{}, ToDraw(p.color));
        }
    }

    DrawList& list;
    TextureCache& textures;
    TextRenderer& text;
    const Engine& engine;
    // Writes into list, which has to be bound before it.
    DrawBatch batch;
    PlaneMap world;
    Rect viewport;
    // The clip now in force, in screen pixels. It mirrors what the batch was last told, so that a
    // nested mask can intersect with it.
    PixelRect clipRect;
    float unitPixels = 1;
    bool bTexturedPlain;
};

}  // namespace

FramePainter::FramePainter(bool software, TextureCache& t, TextRenderer& tr)
    : bSoftware(software), textures(t), text(tr) {}

// The painter lives for this one call, so the viewport and camera map are read afresh for each
// frame.
void FramePainter::Paint(const Engine& engine, DrawList& list) {
    Painter(list, bSoftware, textures, text, engine).Frame();
}

}  // namespace om
