// The one place the picture codecs are compiled. They allocate through SDL, so that a
// decoded picture can become a surface's own pixels and be freed by SDL_FreeSurface.
#include <SDL.h>

#define STBI_MALLOC(size) SDL_malloc(size)
#define STBI_REALLOC(p, size) SDL_realloc(p, size)
#define STBI_FREE(p) SDL_free(p)
// PNG for the game's own pictures; JPEG, GIF and BMP for the pictures a player brings.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STBIW_MALLOC(size) SDL_malloc(size)
#define STBIW_REALLOC(p, size) SDL_realloc(p, size)
#define STBIW_FREE(p) SDL_free(p)
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
