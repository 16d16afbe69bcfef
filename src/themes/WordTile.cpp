/*
 * Turns a player's word into a finished tile picture in three stages: tidy and split the text,
 * find the largest size at which it wraps into the tile's box, then paint the tile and blend the
 * text over it. The size search measures by really drawing each candidate line through the codec,
 * and the lines drawn in the last round are the ones painted. The output picture is assigned only
 * once all the text has been drawn, so a failure leaves the caller's picture as it was.
 */
#include "themes/WordTile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/PictureCodec.h"

namespace om {

namespace {

// Light colours that the dark ink reads on, different enough to tell tiles apart.
const uint32_t kTiles[] = {0xFFB4D9FF, 0xFFC8F0B9, 0xFFFFD6A8, 0xFFF5C6FF,
                           0xFFA8EEF7, 0xFFFFC2C9, 0xFFFFF0A8, 0xFFD8CCFF};
// The ink: the game's dark violet grey (RGB 46, 36, 72).
constexpr uint32_t kInk = 0x48242E;
constexpr float kCorner = 0.18f;  // of the side
constexpr float kMargin = 0.09f;  // of the side, on each edge
constexpr int kMostLines = 3;

// Splits at spaces and skips empty pieces, so runs of spaces give no empty words. The last word
// has no space after it: find then gives npos, which min turns into the text's end, and the step
// past it ends the loop.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The tile's own alpha at a pixel: the rounded square, smooth at its edge.
float Coverage(int x, int y, int side) {
    // The pixel's centre is clamped to the square inset by r, and its distance from there decides
    // the alpha. At side 100, r is 18: pixel (0, 0) lies about 24.7 away and gets 0, while one
    // halfway down the left edge lies 17.5 away and gets 1. So only the corners are softened.
    const float r = kCorner * side;
    const float px = x + 0.5f, py = y + 0.5f;
    const float cx = std::clamp(px, r, side - r), cy = std::clamp(py, r, side - r);
    const float d = std::hypot(px - cx, py - cy);
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

}  // namespace

std::string WordTile::Tidy(const std::string& typed) {
    std::string out;
    for (char c : typed) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (space) {
            // A space is kept only after a character that is not one, which drops leading spaces
            // and leaves at most one at the end for the check after the loop.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

int WordTile::Characters(const std::string& text) {
    int n = 0;
    for (char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx; counting the other bytes counts each
        // character once. A two-byte "é" adds 1. The text is not checked for being well formed.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

bool WordTile::Draw(const PictureCodec& codec, const std::string& word, int index, int side,
                    Picture& out, std::string* why) {
    const std::vector<std::string> words = Words(Tidy(word));
    if (words.empty()) {
        if (why)
            *why = "no word to draw";
        return false;
    }
    // At side 100 the box is 82 pixels wide and high, and the sizes tried run 34, 32, and so on
    // down to 10.
    const int box = static_cast<int>(std::lround(side * (1.0f - 2 * kMargin)));
    // From the largest size down, the first at which the words wrap into the box; at the
    // smallest, whatever they make, narrowed below.
    std::vector<Picture> lines;
    const int largest = side * 34 / 100, smallest = side / 10;
    for (int size = largest; size >= smallest; size -= 2) {
        lines.clear();
        std::string line;
        Picture drawn;
        for (const std::string& w : words) {
            const std::string longer = line.empty() ? w : line + " " + w;
            // Drawn only to measure the line with the next word added; the picture is kept only if
            // it turns out to be the whole line.
            if (!codec.DrawText(longer, size, true, drawn, why))
                return false;
            // The first word of a line is taken however wide it is. Without that, a word wider
            // than the box would push out an empty line before it.
            if (line.empty() || drawn.width <= box) {
                line = longer;
                continue;
            }
            // The picture now holds the line that was too long, so the line is drawn again without
            // the new word.
            if (!codec.DrawText(line, size, true, drawn, why))
                return false;
            lines.push_back(std::move(drawn));
            line = w;
        }
        if (!codec.DrawText(line, size, true, drawn, why))
            return false;
        lines.push_back(std::move(drawn));
        int height = 0, widest = 0;
        for (const Picture& p : lines) {
            height += p.height;
            widest = std::max(widest, p.width);
        }
        // When no size passes, the loop simply runs out and the lines of the last size tried stay
        // in place for the squeezing below.
        if (static_cast<int>(lines.size()) <= kMostLines && height <= box && widest <= box)
            break;
    }

    // The colours repeat after eight symbols: index 8 has the colour of index 0.
    const uint32_t tile = kTiles[static_cast<size_t>(index) % std::size(kTiles)];
    out = Picture(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const auto a = static_cast<uint32_t>(std::lround(Coverage(x, y, side) * 255.0f));
            out.At(x, y) = (tile & 0xFFFFFF) | (a << 24);
        }
    }
    // The lines, centred, in ink over the tile; a line wider or a block taller than the box
    // is narrowed or flattened into it.
    int height = 0;
    for (const Picture& p : lines)
        height += p.height;
    // One factor for the whole block, so that all lines are flattened alike; the width is squeezed
    // line by line, and a short line beside a long one keeps its shape.
    const float squeezeY = height > box ? static_cast<float>(box) / height : 1.0f;
    float y0 = (side - height * squeezeY) * 0.5f;
    for (const Picture& p : lines) {
        const float squeezeX = p.width > box ? static_cast<float>(box) / p.width : 1.0f;
        const float w = p.width * squeezeX, h = p.height * squeezeY;
        const float x0 = (side - w) * 0.5f;
        for (int y = static_cast<int>(y0); y < static_cast<int>(std::ceil(y0 + h)) && y < side;
             ++y) {
            for (int x = static_cast<int>(x0); x < static_cast<int>(std::ceil(x0 + w)) && x < side;
                 ++x) {
                // Maps the middle of the tile's pixel back to the nearest pixel of the line's
                // picture. The clamp is needed because the loops round outwards, so the first and
                // last pixels may fall just outside it.
                const int sx =
                    std::clamp(static_cast<int>((x + 0.5f - x0) / squeezeX), 0, p.width - 1);
                const int sy =
                    std::clamp(static_cast<int>((y + 0.5f - y0) / squeezeY), 0, p.height - 1);
                // Only the text's alpha is used, as the strength of the ink; the colour it was
                // drawn in does not matter.
                const float ink = (p.At(sx, sy) >> 24) / 255.0f;
                if (ink <= 0)
                    continue;
                uint32_t& d = out.At(x, y);
                // The tile's own alpha is kept, so ink never makes a see-through corner solid.
                // Each colour byte moves towards the ink by its strength: red 255 under ink 46 at
                // strength 0.2 becomes 213.
                uint32_t mixed = d & 0xFF000000u;
                for (int c = 0; c < 3; ++c) {
                    const float under = static_cast<float>((d >> (8 * c)) & 0xFF);
                    const float over = static_cast<float>((kInk >> (8 * c)) & 0xFF);
                    mixed |= static_cast<uint32_t>(std::lround(under + (over - under) * ink))
                             << (8 * c);
                }
                d = mixed;
            }
        }
        y0 += h;
    }
    return true;
}

}  // namespace om
