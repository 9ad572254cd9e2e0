// web_png_file.cpp -- pictures the browser decoded while the page loaded, handed to textures
#include <emscripten/emscripten.h>

#include "platform/backend.h"

namespace {

// The page decoded every PNG of the packed Assets before the game started (the browser's
// decoder, read back without premultiplying): here is only a copy.
EM_JS(int, WebPictureSize, (const char* path, int* width, int* height), {
    const picture = Module.hearthmoorPictures.get(PATH.normalize("/" + UTF8ToString(path)));
    if (!picture)
        return 0;
    HEAP32[width >> 2] = picture.width;
    HEAP32[height >> 2] = picture.height;
    return 1;
});

EM_JS(void, WebPictureCopy, (const char* path, uint8_t* rgba), {
    HEAPU8.set(Module.hearthmoorPictures.get(PATH.normalize("/" + UTF8ToString(path))).rgba, rgba);
});

}  // namespace

void TextureDecode(VETexture& texture, const std::string& file)
{
    int width = 0;
    int height = 0;
    if (!WebPictureSize(file.c_str(), &width, &height) || width <= 0 || height <= 0)
        return;
    texture.rgba.resize(static_cast<size_t>(width) * height * 4);
    WebPictureCopy(file.c_str(), texture.rgba.data());
    texture.width = width;
    texture.height = height;
    texture.loaded = 1;
}

// The page takes its pictures from the canvas itself.
int PlatformSavePng(const char*)
{
    return 0;
}
