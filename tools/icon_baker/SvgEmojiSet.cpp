/*
 * Turns an icon set held in two JSON files into SVG documents and rasterises them on request. Open
 * resolves each entry of chars.json to an icon of icons.json and stores a complete SVG text under
 * the entry's key. Has and Render look only in that store, and both derive the key from the emoji
 * text through KeyOf, so an entry is found only if chars.json spells its key the same way. Render
 * parses the stored text with librsvg, draws it through cairo and copies the pixels into an
 * RgbaImage.
 */
#include "SvgEmojiSet.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Utf8.h"

namespace om::tools {

namespace {

using Json = nlohmann::json;

bool ReadJson(const std::string& path, Json* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot open";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    *out = Json::parse(text.str(), nullptr, false);
    // Parsing runs with exceptions off, so a syntax error arrives as a discarded value. A
    // top-level array is refused too, because the callers look values up by name.
    if (out->is_discarded() || !out->is_object()) {
        *error = path + ": not a JSON object";
        return false;
    }
    return true;
}

// A missing key, a non-integer, zero or a negative number gives the fallback: 24 is taken, while 0
// or the string "24" is not.
int Dimension(const Json& object, const char* key, int fallback) {
    const auto it = object.find(key);
    return (it != object.end() && it->is_number_integer() && it->get<int>() > 0) ? it->get<int>()
                                                                                 : fallback;
}

// The icon a name stands for, following plain aliases; aliases that flip or turn their parent
// would need more than its body, so they count as missing.
const Json* FindIcon(const Json& set, const std::string& name) {
    std::string current = name;
    // The const operator[] requires the key to exist, which Open checks before it calls this. The
    // returned pointer refers into `set` and is good only as long as that is.
    const Json& icons = set["icons"];
    const auto aliases = set.find("aliases");
    // The bound ends alias loops such as a to b to a: the name itself and at most seven parents
    // are tried.
    for (int depth = 0; depth < 8; ++depth) {
        const auto icon = icons.find(current);
        if (icon != icons.end()) {
            return icon->is_object() ? &*icon : nullptr;
        }
        if (aliases == set.end() || !aliases->is_object()) {
            return nullptr;
        }
        const auto alias = aliases->find(current);
        // Exactly one member, the parent, makes an alias plain; a second one, such as a flip,
        // rejects it.
        if (alias == aliases->end() || !alias->is_object() || alias->size() != 1 ||
            !alias->contains("parent") || !(*alias)["parent"].is_string()) {
            return nullptr;
        }
        current = (*alias)["parent"].get<std::string>();
    }
    return nullptr;
}

// These deleters let each early return in Render release what it has acquired so far.
struct GObjectUnref {
    void operator()(void* p) const { g_object_unref(p); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

}  // namespace

// Builds lowercase hex code points, at least four digits each, joined by hyphens: U+1F469 U+200D
// U+1F680 gives 1f469-200d-1f680.
std::string SvgEmojiSet::KeyOf(const std::string& text) {
    std::string key;
    for (const std::uint32_t cp : DecodeUtf8(text)) {
        // Variation selectors only choose text or emoji style, so U+2764 with or without U+FE0F
        // gives the key 2764.
        if (cp == 0xFE0E || cp == 0xFE0F) {
            continue;
        }
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(cp));
        if (!key.empty()) {
            key.push_back('-');
        }
        key.append(hex);
    }
    return key;
}

bool SvgEmojiSet::Open(const std::string& dir, std::string* error) {
    Json set, chars;
    if (!ReadJson(dir + "/icons.json", &set, error) ||
        !ReadJson(dir + "/chars.json", &chars, error)) {
        return false;
    }
    if (!set.contains("icons") || !set["icons"].is_object()) {
        *error = dir + "/icons.json: no \"icons\" object";
        return false;
    }
    // Sizes given for the whole set stand in for icons without their own, and 16 for a set that
    // names none.
    const int setWidth = Dimension(set, "width", 16);
    const int setHeight = Dimension(set, "height", 16);
    // Cleared only after both files have passed their checks, so a failed read leaves the earlier
    // pictures in place.
    documents.clear();
    for (const auto& [key, name] : chars.items()) {
        if (!name.is_string()) {
            continue;
        }
        const Json* icon = FindIcon(set, name.get<std::string>());
        // An entry that cannot be resolved is skipped rather than failing the set; Has then
        // reports false for it.
        if (!icon || !icon->contains("body") || !(*icon)["body"].is_string()) {
            continue;
        }
        const int w = Dimension(*icon, "width", setWidth);
        const int h = Dimension(*icon, "height", setHeight);
        // The body is only the inner markup, so it needs a root element with the namespaces its
        // tags may use. A 128 x 128 icon at the origin gets the viewBox 0 0 128 128.
        documents[key] =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "viewBox=\"" +
            std::to_string(Dimension(*icon, "left", 0)) + " " +
            std::to_string(Dimension(*icon, "top", 0)) + " " + std::to_string(w) + " " +
            std::to_string(h) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
            std::to_string(h) + "\">" + (*icon)["body"].get<std::string>() + "</svg>";
    }
    if (documents.empty()) {
        *error = dir + ": no emoji pictures in the set";
        return false;
    }
    return true;
}

// True means that a document is stored, not that it parses or draws; Render can still fail.
bool SvgEmojiSet::Has(const std::string& text) const {
    return documents.count(KeyOf(text)) != 0;
}

bool SvgEmojiSet::Render(const std::string& text, int width, int height, const Box& box,
                         RgbaImage* out, std::string* error) const {
    const auto doc = documents.find(KeyOf(text));
    if (doc == documents.end()) {
        *error = "the vector set has no picture for " + KeyOf(text);
        return false;
    }
    GError* gerror = nullptr;
    std::unique_ptr<RsvgHandle, GObjectUnref> handle(rsvg_handle_new_from_data(
        reinterpret_cast<const guint8*>(doc->second.data()), doc->second.size(), &gerror));
    if (!handle) {
        *error = "SVG " + doc->first + ": " + (gerror ? gerror->message : "unreadable");
        // Clearing frees the message, so it must come after the text has been copied into `error`.
        g_clear_error(&gerror);
        return false;
    }
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(surface.get()));
    // librsvg scales the document to fit this rectangle, so a 16 unit icon in a 128 pixel box is
    // drawn at eight times its size. The surface around the box stays transparent.
    const RsvgRectangle viewport = {box.x, box.y, box.width, box.height};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
        *error = "SVG " + doc->first + ": " + (gerror ? gerror->message : "render failed");
        g_clear_error(&gerror);
        return false;
    }
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface.get());
    // Cairo keeps premultiplied ARGB in native-endian words, the form RgbaImage holds.
    *out = RgbaImage(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by the stride in bytes, which cairo chooses and which may exceed width
        // * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // Shifting the whole word works with either byte order. 0x80400000 gives alpha 128/255
            // and red 64/255, with no further multiplication needed.
            const std::uint32_t p = row[x];
            float* o = out->At(x, y);
            o[0] = ((p >> 16) & 0xFF) / 255.0f;
            o[1] = ((p >> 8) & 0xFF) / 255.0f;
            o[2] = (p & 0xFF) / 255.0f;
            o[3] = (p >> 24) / 255.0f;
        }
    }
    // Catches a document that parses and renders without error but leaves no visible mark, so the
    // caller can use another picture.
    if (out->IsTransparent()) {
        *error = "SVG " + doc->first + " draws nothing";
        return false;
    }
    return true;
}

}  // namespace om::tools
