// png_file.cpp -- PNG files through SDL_image: pictures decoded into textures, frames written out
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/small_file.h"
#include "platform/backend.h"

// A file that cannot be read or decoded, or is no picture of ours, leaves the texture
// empty: it then draws nothing.
void TextureDecode(VETexture& texture, const std::string& file)
{
    std::string bytes;
    if (!ReadPictureFile(file, bytes))
        return;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = IMG_LoadTyped_RW(source, 1, "PNG");
    if (!decoded)
        return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba)
        return;
    if (rgba->w > 0 && rgba->h > 0 && SDL_LockSurface(rgba) == 0) {
        size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
        texture.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
        const auto* source = static_cast<const uint8_t*>(rgba->pixels);
        for (int row = 0; row < rgba->h; ++row)
            std::memcpy(&texture.rgba[rowBytes * row], source + static_cast<size_t>(rgba->pitch) * row, rowBytes);
        SDL_UnlockSurface(rgba);
        texture.width = rgba->w;
        texture.height = rgba->h;
        texture.loaded = 1;
    }
    SDL_FreeSurface(rgba);
}

int PlatformSavePng(const char* path)
{
    std::vector<uint8_t> rgba;
    if (!path || !PlatformReadPixels(rgba))
        return 0;
    int width = static_cast<int>(VEGfxGetWinMaxX() * 2.0f);
    int height = static_cast<int>(rgba.size() / 4) / width;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return 0;
    // Made in memory and written by us: SDL closes a file without telling whether its
    // last bytes reached the disk. Room for the picture stored uncompressed, and more.
    std::string png(2 * rgba.size() + (1 << 16), '\0');
    SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    int encoded = memory && IMG_SavePNG_RW(surface, memory, 0) == 0;
    if (encoded)
        png.resize(static_cast<size_t>(SDL_RWtell(memory)));
    if (memory)
        SDL_RWclose(memory);
    SDL_FreeSurface(surface);
    return encoded && WriteSmallFile(path, png);
}
