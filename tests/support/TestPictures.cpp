/*
 * Makes PNG files and raw byte files on disk for tests. Small pictures are painted in memory,
 * encoded by the game's own codec and written in one go. Large ones are put together chunk by
 * chunk with zlib, so their pixels are never held as a whole. The chunk writer adds the length and
 * checksum, while its caller keeps the order PNG asks for: signature, header, data, end.
 */
#include "TestPictures.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/backend/sdl/StbPictureCodec.h"

namespace om::test_pictures {

namespace {

const uint32_t kColours[] = {0xFF2020E0, 0xFF20B020, 0xFFE04020, 0xFF20D0F0, 0xFFD020D0,
                             0xFFE0E020, 0xFF202020, 0xFF0080FF, 0xFF804000};

void Be32(std::vector<unsigned char>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<unsigned char>(v >> s));
}

// The length counts the data alone, while the CRC covers the type and the data but not the length.
void Chunk(std::FILE* f, const char* type, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> head;
    Be32(head, static_cast<uint32_t>(data.size()));
    head.insert(head.end(), type, type + 4);
    std::fwrite(head.data(), 1, head.size(), f);
    if (!data.empty())
        std::fwrite(data.data(), 1, data.size(), f);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // An empty vector may give a null pointer, for which crc32 returns its start value, and the
    // CRC of the type would be lost.
    if (!data.empty())
        crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    std::vector<unsigned char> tail;
    Be32(tail, static_cast<uint32_t>(crc));
    std::fwrite(tail.data(), 1, 4, f);
}

}  // namespace

bool WriteDistinct(const std::string& path, int i, int width, int height) {
    // The pairs (a, b) with a < b, in order.
    int a = 0, b = 1;
    // i = 7 gives (0, 8), i = 8 wraps to (1, 2) and i = 35 ends at (7, 8). A larger i would index
    // past the nine colours, so i must stay below 36.
    for (int k = 0; k < i; ++k) {
        if (++b == 9) {
            ++a;
            b = a + 1;
        }
    }
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.At(x, y) = x < width / 2 ? kColours[a] : kColours[b];
    }
    std::vector<uint8_t> png;
    if (!StbPictureCodec(".").EncodePng(picture, png))
        return false;
    return Write(path, png);
}

bool WriteLarge(const std::string& path, int width, int height) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::fwrite(signature, 1, sizeof signature, f);
    std::vector<unsigned char> header;
    Be32(header, static_cast<uint32_t>(width));
    Be32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(f, "IHDR", header);
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3 + 1, 0x80);
    row[0] = 0;  // no filter
    std::vector<unsigned char> out(1 << 16);
    std::vector<unsigned char> idat;
    // One turn more than there are rows: the last has no input and only finishes the stream.
    for (int y = 0; y <= height; ++y) {
        const bool bLast = y == height;
        z.next_in = bLast ? nullptr : row.data();
        z.avail_in = bLast ? 0 : static_cast<uInt>(row.size());
        // A full output buffer means deflate may hold more, so it is called again until some room
        // is left.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, bLast ? Z_FINISH : Z_NO_FLUSH);
            idat.insert(idat.end(), out.data(), out.data() + (out.size() - z.avail_out));
        } while (z.avail_out == 0);
        // Consecutive IDAT chunks join into one zlib stream, so it may be cut anywhere, here once
        // more than 1 MiB is waiting.
        if (idat.size() > (1u << 20) || bLast) {
            Chunk(f, "IDAT", idat);
            idat.clear();
        }
    }
    deflateEnd(&z);
    Chunk(f, "IEND", {});
    return std::fclose(f) == 0;
}

// A file that cannot be opened reads as empty.
std::vector<unsigned char> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Write(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace om::test_pictures
