// icon_resource.h -- window icons embedded in the executable by the asset generator
#pragma once

// One embedded picture: RGBA, top row first, width * height * 4 bytes.
struct IconResource {
    int id;
    int width;
    int height;
    const unsigned char* rgba;
};

extern const IconResource iconResources[];
extern const int iconResourceCount;
