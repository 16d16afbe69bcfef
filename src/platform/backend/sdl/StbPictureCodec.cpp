/*
 * Turns picture files held in memory into pixels, pixels into PNG bytes, and text into pictures.
 * Decoding and encoding go through stb and keep nothing between calls. DrawText goes through Font,
 * which keeps one open face for regular and one for bold and changes its size on demand, so calls
 * share that state even though they are const. Failures return false, or null from Font, with a
 * reason when the caller passed a string for it.
 */
#include "platform/backend/sdl/StbPictureCodec.h"

#include <SDL.h>
#include <SDL_ttf.h>

#define STBI_NO_STDIO
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <limits>

#include "platform/backend/sdl/AssetDigests.h"
#include "platform/store/WholeFile.h"
#include "platform/text/Tr.h"

namespace om {

namespace {

bool Fail(std::string* why, const std::string& reason) {
    if (why)
        *why = reason;
    return false;
}

// stb reads lengths as int: a larger file is no picture it can read.
bool Fits(const std::vector<uint8_t>& bytes) {
    // Callers rely on this before casting the size to int, which would otherwise overflow. Empty
    // input is refused here too, and they tell the two cases apart for the message.
    return !bytes.empty() && bytes.size() <= static_cast<size_t>(std::numeric_limits<int>::max());
}

// The encoder's output callback; it adds to the end, so the vector must be empty when encoding
// starts.
void AppendBytes(void* user, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(user);
    const auto* from = static_cast<const uint8_t*>(data);
    out->insert(out->end(), from, from + size);
}

}  // namespace

StbPictureCodec::StbPictureCodec(std::string assetFolder) : assets(std::move(assetFolder)) {
    // The font engine counts its users; the window's text renderer is another.
    bFontEngine = TTF_Init() == 0;
}

StbPictureCodec::~StbPictureCodec() {
    // Faces have to be closed while the font engine is still running, so this comes before
    // TTF_Quit. A face that was never asked for is null.
    for (_TTF_Font* face : faces) {
        if (face)
            TTF_CloseFont(face);
    }
    // Quits only if the constructor's init succeeded, or the count would drop for another user of
    // the engine.
    if (bFontEngine)
        TTF_Quit();
}

bool StbPictureCodec::Measure(const std::vector<uint8_t>& bytes, int& width, int& height,
                              std::string* why) const {
    if (!Fits(bytes))
        return Fail(why, bytes.empty() ? Tr("an empty file") : Tr("too large"));
    int channels = 0;
    // Reads only the header, so a picture can pass here and still fail in Decode when its pixel
    // data is damaged.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                               &channels)) {
        return Fail(why, Tr("not a picture the game reads (PNG, JPEG, GIF or BMP)"));
    }
    return true;
}

bool StbPictureCodec::Decode(const std::vector<uint8_t>& bytes, Picture& out,
                             std::string* why) const {
    if (!Fits(bytes))
        return Fail(why, bytes.empty() ? Tr("an empty file") : Tr("too large"));
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file has, so each pixel fills one
    // 32-bit word: 3 by 2 pixels come out as 24 bytes.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        return Fail(why, TrFormat("damaged or unreadable ({0})", {reason ? reason : "unknown"}));
    }
    out = Picture(w, h);
    std::memcpy(out.rgba.data(), pixels, out.rgba.size() * sizeof(uint32_t));
    stbi_image_free(pixels);
    return true;
}

bool StbPictureCodec::EncodePng(const Picture& picture, std::vector<uint8_t>& out) const {
    // Clears old content first, both because AppendBytes only adds and so that a refused picture
    // leaves nothing behind.
    out.clear();
    if (picture.Empty())
        return false;
    // The rows lie end to end, so the stride is width * 4 bytes: 400 for a picture 100 pixels
    // wide.
    return stbi_write_png_to_func(AppendBytes, &out, picture.width, picture.height, 4,
                                  picture.rgba.data(), picture.width * 4) != 0 &&
           !out.empty();
}

bool StbPictureCodec::ReadAsset(const std::string& path, size_t maxBytes,
                                std::vector<uint8_t>& bytes, std::string* why) const {
    // The digest is checked before the file is read, so a mismatch leaves bytes untouched.
    if (!AssetDigests::Check(path))
        return Fail(why, path + " does not match its digest");
    return ReadWholeFile(path, maxBytes, bytes, why);
}

_TTF_Font* StbPictureCodec::Font(bool bold, int pixels, std::string* why) const {
    const int i = bold ? 1 : 0;
    const std::string file =
        assets + (bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
    // Asking for regular text at 20, then 32, then 32 again opens the file, resizes the face, then
    // returns it as it is. The codec keeps ownership, and the size holds only until the next call
    // for the same weight.
    if (!faces[i]) {
        faces[i] = TTF_OpenFont(file.c_str(), pixels);
        if (!faces[i]) {
            Fail(why, "cannot open " + file + ": " + TTF_GetError());
            return nullptr;
        }
        facePixels[i] = pixels;
    } else if (facePixels[i] != pixels) {
        // On failure facePixels keeps its former value, so the next request for this size tries
        // again instead of passing for done.
        if (TTF_SetFontSize(faces[i], pixels) != 0) {
            Fail(why, "cannot size " + file + ": " + TTF_GetError());
            return nullptr;
        }
        facePixels[i] = pixels;
    }
    return faces[i];
}

bool StbPictureCodec::DrawText(const std::string& text, int pixels, bool bold, Picture& out,
                               std::string* why) const {
    if (!bFontEngine)
        return Fail(why, "no font engine");
    if (text.empty() || pixels <= 0)
        return Fail(why, "nothing to draw");
    _TTF_Font* font = Font(bold, pixels, why);
    if (!font)
        return false;
    // The text is drawn in white with its smooth edges in the alpha channel, so the shape is
    // carried by alpha alone.
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn)
        return Fail(why, std::string("cannot draw the text: ") + TTF_GetError());
    // Brings the surface to the same RGBA byte order that Decode produces. The drawn surface is
    // freed before the result is tested, which covers both outcomes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    if (!rgba)
        return Fail(why, SDL_GetError());
    out = Picture(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than its width * 4, while the
    // picture's rows have no padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&out.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace om
