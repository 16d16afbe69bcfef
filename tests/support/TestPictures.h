#pragma once

#include <string>
#include <vector>

namespace om {

// Picture files made by a test, for the player's decks.
namespace test_pictures {

// The i-th of a set of pictures no player would take for one another: each square split
// in two halves of a different pair of nine plain colours (36 pairs), so any two share at
// most one colour. Written as a PNG of that size; false when it cannot be written.
bool WriteDistinct(const std::string& path, int i, int width = 200, int height = 160);
// A PNG of width x height pixels of one colour, written row by row without holding the
// picture (a 100-megapixel one is a few hundred kilobytes).
bool WriteLarge(const std::string& path, int width, int height);
// The bytes of a file, and a file of bytes.
std::vector<unsigned char> Read(const std::string& path);
bool Write(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace test_pictures

}  // namespace om
