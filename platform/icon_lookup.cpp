// icon_lookup.cpp -- finding a window icon among those the asset generator embedded
#include "platform/backend.h"
#include "platform/icon_resource.h"

int IconResourceFind(int resourceId, int* width, int* height, const unsigned char** rgba)
{
    for (int i = 0; i < iconResourceCount; ++i) {
        const IconResource& icon = iconResources[i];
        if (icon.id != resourceId || icon.width <= 0 || icon.height <= 0 || !icon.rgba)
            continue;
        if (width)
            *width = icon.width;
        if (height)
            *height = icon.height;
        if (rgba)
            *rgba = icon.rgba;
        return 1;
    }
    return 0;
}
