/*
 * Turns a picture file or its bytes into a square PNG symbol ready for a deck. FromFile reads the
 * file and passes on to FromBytes, which checks size and dimensions, decodes, cuts and scales with
 * CentredSquare, turns the result with Upright by the orientation ExifOrientation finds, and
 * encodes it. Scaling averages the covered source when shrinking and interpolates when enlarging.
 * Nothing is kept between calls, and a failure leaves the output symbol as it was.
 */
#include "themes/PlayerPictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/render/PictureCodec.h"
#include "platform/store/WholeFile.h"
#include "platform/text/Tr.h"

namespace om {

namespace {

bool Fail(std::string* why, const std::string& reason) {
    if (why)
        *why = reason;
    return false;
}

// Channel c sits at bits 8c to 8c + 7, with alpha as channel 3: Channel(0x80FF0000, 3) is 0x80.
uint32_t Channel(uint32_t p, int c) {
    return (p >> (8 * c)) & 0xFF;
}

// The mean of the source pixels under one output pixel, weighted by alpha so that clear
// pixels add no colour: (sx, sy, size) is the square of source the output covers.
uint32_t Average(const Picture& src, double sx, double sy, double size) {
    // Takes in every source pixel the square touches, even partly. With sx 2.5 and size 2.5 it
    // covers 2.5 to 5, so columns 2, 3 and 4 count with widths 0.5, 1 and 1. The bounds are
    // clipped to the picture because rounding can carry ceil past its edge.
    const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
    const int x1 = std::min(src.width, static_cast<int>(std::ceil(sx + size)));
    const int y1 = std::min(src.height, static_cast<int>(std::ceil(sy + size)));
    double sum[4] = {0, 0, 0, 0}, weight = 0;
    for (int y = std::max(0, y0); y < y1; ++y) {
        const double wy = std::min<double>(y + 1, sy + size) - std::max<double>(y, sy);
        for (int x = std::max(0, x0); x < x1; ++x) {
            const double w = wy * (std::min<double>(x + 1, sx + size) - std::max<double>(x, sx));
            const uint32_t p = src.At(x, y);
            const double a = Channel(p, 3) * w;
            for (int c = 0; c < 3; ++c)
                sum[c] += Channel(p, c) * a;
            sum[3] += a;
            weight += w;
        }
    }
    // Leaves before the divisions when the square is wholly clear or covers nothing.
    if (weight <= 0 || sum[3] <= 0)
        return 0;
    uint32_t out = 0;
    // Colour is divided by the summed alpha, but alpha by the covered area. An opaque pixel of
    // value 200 beside a clear one of equal weight gives colour 200 and alpha 127.5, rounded to
    // 128, so edges fade without darkening.
    for (int c = 0; c < 3; ++c)
        out |= static_cast<uint32_t>(std::lround(std::clamp(sum[c] / sum[3], 0.0, 255.0)))
               << (8 * c);
    return out | static_cast<uint32_t>(std::lround(std::clamp(sum[3] / weight, 0.0, 255.0))) << 24;
}

// Mixes the four pixels around a point, where whole numbers are pixel centres: x = 3.25 takes 75%
// of column 3 and 25% of column 4. Clamping the point and x1, y1 repeats the border pixels outside
// the picture, which must not be empty.
uint32_t Bilinear(const Picture& src, double x, double y) {
    x = std::clamp(x, 0.0, src.width - 1.0);
    y = std::clamp(y, 0.0, src.height - 1.0);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
    const double fx = x - x0, fy = y - y0;
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const double top = Channel(src.At(x0, y0), c) * (1 - fx) + Channel(src.At(x1, y0), c) * fx;
        const double low = Channel(src.At(x0, y1), c) * (1 - fx) + Channel(src.At(x1, y1), c) * fx;
        out |= static_cast<uint32_t>(std::lround(top * (1 - fy) + low * fy)) << (8 * c);
    }
    return out;
}

// TIFF data may be in either byte order: 0x0112 is stored as 12 01 when little and 01 12 when big.
// The caller checks that the bytes are there.
uint16_t Read16(const uint8_t* p, bool little) {
    return little ? static_cast<uint16_t>(p[0] | (p[1] << 8))
                  : static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t Read32(const uint8_t* p, bool little) {
    return little ? static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24))
                  : static_cast<uint32_t>((p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
}

}  // namespace

std::string PlayerPictures::NameOf(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    // web/pre.js files a picked picture as /picked/N-NAME.
    if (path.rfind("/picked/", 0) == 0) {
        const size_t dash = name.find('-');
        // The prefix goes only if everything before the first dash is digits: /picked/3-my-cat.png
        // becomes my-cat.png, while /picked/cat-3.png keeps cat-3.png.
        if (dash != std::string::npos && dash > 0 && name.find_first_not_of("0123456789") == dash)
            name = name.substr(dash + 1);
    }
    return name;
}

// Returns 1, meaning no turn, whenever the orientation is absent, out of range or cannot be read,
// so a picture with odd metadata is still accepted.
int PlayerPictures::ExifOrientation(const std::vector<uint8_t>& b) {
    // A JPEG's segments up to its first scan; the Exif one holds a TIFF directory whose
    // tag 0x0112 is the orientation.
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return 1;
    size_t at = 2;
    while (at + 4 <= b.size() && b[at] == 0xFF) {
        const uint8_t marker = b[at + 1];
        // The length is big-endian and counts its own two bytes but not the marker's. With at = 2
        // and length 16, the payload is the 14 bytes from 6 to 19 and the next segment starts at
        // 20.
        const size_t length = static_cast<size_t>(b[at + 2] << 8 | b[at + 3]);
        if (marker == 0xDA || length < 2 || at + 2 + length > b.size())
            break;
        const uint8_t* seg = b.data() + at + 4;
        const size_t segLength = length - 2;
        // 14 bytes are the 6 of the Exif mark plus the 8 of the TIFF header, tested before either
        // is read. Other data can use marker 0xE1 as well, in which case the walk goes on.
        if (marker == 0xE1 && segLength >= 14 && std::equal(seg, seg + 6, "Exif\0\0")) {
            const uint8_t* tiff = seg + 6;
            const size_t tiffLength = segLength - 6;
            const bool little = tiff[0] == 'I';
            const uint32_t ifd = Read32(tiff + 4, little);
            if (ifd + 2 > tiffLength)
                return 1;
            const uint16_t entries = Read16(tiff + ifd, little);
            for (uint16_t e = 0; e < entries; ++e) {
                // Offsets count from the start of the TIFF header. The directory is a two-byte
                // count, then 12 bytes per entry, so with ifd 8 entry 2 starts at 8 + 2 + 24 = 34.
                const size_t entry = ifd + 2 + static_cast<size_t>(e) * 12;
                if (entry + 12 > tiffLength)
                    return 1;
                if (Read16(tiff + entry, little) == 0x0112) {
                    // An entry holds tag, type and count in its first 8 bytes. A 16-bit value
                    // fills the first two bytes of the field after them in both byte orders.
                    const int value = Read16(tiff + entry + 8, little);
                    return value >= 1 && value <= 8 ? value : 1;
                }
            }
            return 1;
        }
        at += 2 + length;
    }
    return 1;
}

Picture PlayerPictures::Upright(const Picture& p, int orientation) {
    if (orientation <= 1 || orientation > 8)
        return p;
    // Orientations 5 to 8 stand on their side: width and height change places.
    const bool swap = orientation >= 5;
    Picture out(swap ? p.height : p.width, swap ? p.width : p.height);
    for (int y = 0; y < out.height; ++y) {
        // Walks the output and asks which source pixel belongs there, so each output pixel is
        // written exactly once.
        for (int x = 0; x < out.width; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2:
                    sx = p.width - 1 - x;
                    break;
                case 3:
                    sx = p.width - 1 - x;
                    sy = p.height - 1 - y;
                    break;
                case 4:
                    sy = p.height - 1 - y;
                    break;
                case 5:
                    sx = y;
                    sy = x;
                    break;
                // A quarter turn clockwise: for a 4 x 3 picture, output (0, 0) comes from (0, 2),
                // the bottom left corner. Case 8 turns the other way, and 5 and 7 are the mirrored
                // forms.
                case 6:
                    sx = y;
                    sy = p.height - 1 - x;
                    break;
                case 7:
                    sx = p.width - 1 - y;
                    sy = p.height - 1 - x;
                    break;
                case 8:
                    sx = p.width - 1 - y;
                    sy = x;
                    break;
                default:
                    break;
            }
            out.At(x, y) = p.At(sx, sy);
        }
    }
    return out;
}

Picture PlayerPictures::CentredSquare(const Picture& p, int side) {
    // Crops the longer side equally at both ends. A 400 x 300 picture cut to side 100 has square
    // 300, left 50 and step 3, so output (0, 0) averages the 3 x 3 block at (50, 0).
    const int square = std::min(p.width, p.height);
    const double left = (p.width - square) * 0.5, top = (p.height - square) * 0.5;
    const double step = static_cast<double>(square) / side;
    Picture out(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The half-pixel shifts line up pixel centres when enlarging. Going from 50 to 100
            // pixels, step is 0.5 and output columns 0 and 1 sample at -0.25, which is clamped to
            // 0, and at 0.25.
            out.At(x, y) = step >= 1.0 ? Average(p, left + x * step, top + y * step, step)
                                       : Bilinear(p, left + (x + 0.5) * step - 0.5,
                                                  top + (y + 0.5) * step - 0.5);
        }
    }
    return out;
}

bool PlayerPictures::FromFile(const PictureCodec& codec, const std::string& path, PlayerSymbol& out,
                              std::string* why) {
    std::vector<uint8_t> bytes;
    std::string reason;
    // The limit goes to the reader too, so the size is bounded before FromBytes sees the bytes.
    if (!ReadWholeFile(path, kLargestFile, bytes, &reason))
        return Fail(why, reason);
    return FromBytes(codec, bytes, NameOf(path), out, why);
}

bool PlayerPictures::FromBytes(const PictureCodec& codec, const std::vector<uint8_t>& bytes,
                               const std::string& name, PlayerSymbol& out, std::string* why) {
    if (bytes.empty())
        return Fail(why, Tr("an empty file"));
    if (bytes.size() > kLargestFile)
        return Fail(why,
                    TrFormat("too large (at most {0} MB)", {std::to_string(kLargestFile >> 20)}));
    int w = 0, h = 0;
    std::string reason;
    // Measures before decoding, so a small file that claims huge dimensions is refused before its
    // pixels are unpacked.
    if (!codec.Measure(bytes, w, h, &reason))
        return Fail(why, reason);
    // The product is taken in 64 bits: 50000 x 50000 is 2.5 billion, more than a 32-bit int holds.
    if (static_cast<int64_t>(w) * h > kMostPixels) {
        return Fail(why, TrFormat("{0} x {1} pixels is too large (at most {2} megapixels)",
                                  {std::to_string(w), std::to_string(h),
                                   std::to_string(kMostPixels / 1'000'000)}));
    }
    if (w < kSmallestSide || h < kSmallestSide) {
        return Fail(
            why, TrFormat("{0} x {1} pixels is too small (at least {2} a side)",
                          {std::to_string(w), std::to_string(h), std::to_string(kSmallestSide)}));
    }
    Picture picture;
    if (!codec.Decode(bytes, picture, &reason))
        return Fail(why, reason);
    // The centred square of the upright picture is the centred square turned upright: cut
    // first, and only the small square is turned.
    const Picture square = Upright(CentredSquare(picture, kSide), ExifOrientation(bytes));
    // Releases the full-size pixels before encoding; only the small square is needed from here.
    picture = Picture();
    PlayerSymbol symbol;
    symbol.kind = PlayerSymbol::Kind::Picture;
    symbol.label = name;
    if (!codec.EncodePng(square, symbol.png))
        return Fail(why, Tr("cannot be kept (the picture would not encode)"));
    // Set as the last step, so out changes only on success. The symbol has no id of its own yet;
    // the store assigns one when it is added.
    out = std::move(symbol);
    return true;
}

}  // namespace om
