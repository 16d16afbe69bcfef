// stb_vorbis's decoder itself, which its header holds: compiled here once, with the
// compiler's warnings off for this file alone (CMakeLists.txt), as it is not the game's code.
#include <stb_vorbis.h>
