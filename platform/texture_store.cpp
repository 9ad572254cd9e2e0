// texture_store.cpp -- loading PNG pictures into textures that keep their RGBA pixels
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/backend.h"

namespace {

// Lives until unloaded: every texture handed out and not yet unloaded. Never destroyed
// itself, so a texture still held at exit stays reachable rather than reported as lost.
std::vector<VETexture*>& textureRegistry = *new std::vector<VETexture*>;

// A file that cannot be read or decoded, or is no picture of ours, leaves the texture
// empty: it then draws nothing.
void DecodeInto(VETexture& texture, const std::string& file)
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

void Unregister(VETexture* texture)
{
    int index = texture->registryIndex;
    VETexture* moved = textureRegistry.back();
    textureRegistry[index] = moved;
    moved->registryIndex = index;
    textureRegistry.pop_back();
}

}  // namespace

VETexture* VEGfxTextureLoad(const char* path)
{
    auto* texture = new VETexture;
    texture->path = path ? path : "";
    if (path)
        DecodeInto(*texture, ResolveAssetPath(path));
    texture->registryIndex = static_cast<int>(textureRegistry.size());
    textureRegistry.push_back(texture);
    return texture;
}

void VEGfxTextureUnload(VETexture* texture)
{
    if (!texture)
        return;
    RendererForgetTexture(texture);
    Unregister(texture);
    delete texture;
}

void TexturesReleaseAll()
{
    for (VETexture* texture : textureRegistry) {
        RendererForgetTexture(texture);
        delete texture;
    }
    textureRegistry.clear();
}

VETexture* const* TextureRegistry(int* count)
{
    *count = static_cast<int>(textureRegistry.size());
    return textureRegistry.data();
}

const char* PlatformTexturePath(const VETexture* texture)
{
    return texture ? texture->path.c_str() : "";
}

int PlatformTextureLoaded(const VETexture* texture)
{
    return texture ? texture->loaded : 0;
}

int PlatformTextureCount()
{
    return static_cast<int>(textureRegistry.size());
}
