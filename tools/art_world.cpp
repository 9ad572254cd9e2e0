// art_world.cpp -- the map background, the resource nodes, the decorations and the people
#include <cmath>

#include "tools/art.h"

namespace {

// The background is painted at a third of the window's resolution.
constexpr int BG_SCALE = 3;
constexpr float TWO_PI = 6.28318531f;
constexpr int BG_WIDTH = 343;   // 1029 / 3: the picture overlaps the window by half a column each side
constexpr int BG_HEIGHT = 256;  // 768 / 3

// Art pixel of a window position (origin at the centre, y up).
float ArtX(float screenX)
{
    return (screenX + 515.0f) / BG_SCALE;
}

float ArtY(float screenY)
{
    return (384.0f - screenY) / BG_SCALE;
}

// Smooth value noise on a square grid of random values.
struct NoiseField {
    int cell;
    int columns;
    std::vector<float> values;
};

NoiseField NoiseCreate(int width, int height, int cell, uint32_t seed)
{
    NoiseField field = {cell, width / cell + 2, {}};
    Rng rng = {seed};
    field.values.resize(static_cast<size_t>(field.columns) * (height / cell + 2));
    for (float& v : field.values) {
        v = RngFloat(rng);
    }
    return field;
}

float NoiseAt(const NoiseField& field, float x, float y)
{
    float fx = x / field.cell, fy = y / field.cell;
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    auto at = [&](int cx, int cy) { return field.values[static_cast<size_t>(cy) * field.columns + cx]; };
    float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// 4 x 4 ordered dither threshold, 0 to 1.
float Bayer(int x, int y)
{
    static const int matrix[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    return (matrix[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f;
}

void PaintGrass(Canvas& c)
{
    NoiseField coarse = NoiseCreate(BG_WIDTH, BG_HEIGHT, 24, 0x9a55u);
    NoiseField fine = NoiseCreate(BG_WIDTH, BG_HEIGHT, 7, 0x7e11u);
    for (int y = 0; y < BG_HEIGHT; ++y) {
        for (int x = 0; x < BG_WIDTH; ++x) {
            float n = NoiseAt(coarse, x, y) * 0.7f + NoiseAt(fine, x, y) * 0.3f;
            // a dithered band between tones keeps the patches soft but pixel-crisp
            float d = (Bayer(x, y) - 0.5f) * 0.12f;
            Color tone = PAL_GRASS;
            if (n + d < 0.3f) {
                tone = Mix(PAL_GRASS, PAL_GRASS_DARK, 0.55f);
            } else if (n + d > 0.68f) {
                tone = Mix(PAL_GRASS, PAL_GRASS_LIGHT, 0.55f);
            }
            SetPixel(c, x, y, tone);
        }
    }
    Rng rng = {0x61a55u};
    Speckle(c, 0, 0, BG_WIDTH, BG_HEIGHT, PAL_GRASS_DARK, 0.02f, rng);
    Speckle(c, 0, 0, BG_WIDTH, BG_HEIGHT, PAL_GRASS_LIGHT, 0.02f, rng);
    // tufts: little dark "v" marks
    for (int i = 0; i < 420; ++i) {
        int x = RngRange(rng, 1, BG_WIDTH - 2), y = RngRange(rng, 1, BG_HEIGHT - 2);
        Color dark = Shade(PAL_GRASS_DARK, 0.85f);
        SetPixel(c, x - 1, y - 1, dark);
        SetPixel(c, x, y, dark);
        SetPixel(c, x + 1, y - 1, dark);
    }
    // meadow flowers
    const Color petals[] = {{250, 246, 232, 255}, {252, 220, 90, 255}, {236, 150, 190, 255}};
    for (int i = 0; i < 90; ++i) {
        int x = RngRange(rng, 1, BG_WIDTH - 2), y = RngRange(rng, 1, BG_HEIGHT - 2);
        SetPixel(c, x, y, petals[i % 3]);
        SetPixel(c, x, y + 1, PAL_LEAF_DARK);
    }
}

float RoadCentre(int y)
{
    return 51.5f + 1.5f * std::sin(y * 0.05f) + std::sin(y * 0.13f + 1.0f);
}

void PaintRoad(Canvas& c)
{
    Rng rng = {0x20adu};
    for (int y = 0; y < BG_HEIGHT; ++y) {
        float centre = RoadCentre(y);
        int left = static_cast<int>(std::lround(centre - 11.5f));
        int right = static_cast<int>(std::lround(centre + 11.5f));
        for (int x = left; x <= right; ++x) {
            Color tone = PAL_DIRT;
            if (x == left || x == right) {
                tone = PAL_DIRT_DARK;
            } else if (RngFloat(rng) < 0.12f) {
                tone = RngFloat(rng) < 0.5f ? PAL_DIRT_LIGHT : PAL_DIRT_DARK;
            }
            SetPixel(c, x, y, tone);
        }
        // wheel ruts, broken here and there
        if ((y / 9) % 4 != 3) {
            SetPixel(c, static_cast<int>(std::lround(centre - 5.0f)), y, Shade(PAL_DIRT, 0.88f));
            SetPixel(c, static_cast<int>(std::lround(centre + 5.0f)), y, Shade(PAL_DIRT, 0.88f));
        }
        // grass creeping over the edges
        if (RngFloat(rng) < 0.3f) {
            SetPixel(c, left, y, PAL_GRASS_DARK);
        }
        if (RngFloat(rng) < 0.3f) {
            SetPixel(c, right, y, PAL_GRASS_DARK);
        }
        if (RngFloat(rng) < 0.05f) {
            SetPixel(c, RngRange(rng, left + 2, right - 2), y, PAL_STONE_LIGHT);
        }
    }
}

// A trodden trail from the road to the home, and the yard in front of it.
void PaintTrail(Canvas& c)
{
    Color trodden = Mix(PAL_GRASS, PAL_DIRT, 0.45f);
    for (int x = 60; x < 318; ++x) {
        float y = 98.0f + 4.0f * std::sin(x * 0.031f) + 1.5f * std::sin(x * 0.11f);
        for (int dy = -3; dy <= 3; ++dy) {
            int py = static_cast<int>(std::lround(y)) + dy;
            bool edge = dy == -3 || dy == 3;
            if (edge && ((x * 7 + dy) % 5 == 0)) {
                continue;
            }
            SetPixel(c, x, py, edge ? trodden : Mix(PAL_DIRT, PAL_GRASS, 0.15f));
        }
    }
    FillEllipse(c, ArtX(435.0f), ArtY(110.0f) + 8.0f, 17.0f, 7.0f, trodden);
    FillEllipse(c, ArtX(435.0f), ArtY(110.0f) + 8.0f, 14.0f, 5.5f, Mix(PAL_DIRT, PAL_GRASS, 0.15f));
}

// Lush ground and reeds around the pond; the pond itself is its own sprite.
void PaintMarsh(Canvas& c)
{
    float cx = ArtX(18.0f), cy = ArtY(-126.0f);
    FillEllipse(c, cx, cy + 1.0f, 16.0f, 13.5f, PAL_GRASS_DARK);
    FillEllipse(c, cx, cy + 1.0f, 13.0f, 11.0f, Shade(PAL_GRASS_DARK, 0.9f));
    Rng rng = {0x4eedu};
    for (int i = 0; i < 26; ++i) {
        float angle = i * 0.2416f * TWO_PI + RngSigned(rng) * 0.1f;
        float r = 13.5f + RngFloat(rng) * 2.5f;
        int x = static_cast<int>(cx + std::cos(angle) * r * 1.1f);
        int y = static_cast<int>(cy + std::sin(angle) * r * 0.95f);
        SetPixel(c, x, y, PAL_LEAF_DARK);
        SetPixel(c, x, y - 1, PAL_LEAF);
        SetPixel(c, x, y - 2, i % 3 == 0 ? PAL_WOOD : PAL_LEAF_LIGHT);
    }
}

// Scattered rocks on the hill in the north where the stone, the quarry and the mine stand.
void PaintRockyHill(Canvas& c)
{
    float cx = ArtX(104.0f), cy = ArtY(322.0f);
    FillEllipse(c, cx, cy, 34.0f, 17.0f, Mix(PAL_GRASS, PAL_DIRT, 0.25f));
    FillEllipse(c, cx, cy, 28.0f, 13.0f, Mix(PAL_GRASS, PAL_DIRT, 0.4f));
    Rng rng = {0x4111u};
    for (int i = 0; i < 30; ++i) {
        float angle = RngFloat(rng) * TWO_PI;
        float r = 0.4f + RngFloat(rng) * 0.75f;
        int x = static_cast<int>(cx + std::cos(angle) * r * 36.0f);
        int y = static_cast<int>(cy + std::sin(angle) * r * 18.0f);
        FillRect(c, x, y, 2, 2, PAL_STONE);
        SetPixel(c, x, y, PAL_STONE_LIGHT);
        FillRect(c, x, y + 2, 2, 1, PAL_STONE_DARK);
    }
}

void PaintPine(Canvas& c, float x, float base, float height, float width)
{
    Color dark = {30, 80, 50, 255};
    Color mid = {44, 108, 60, 255};
    Color light = {78, 146, 72, 255};
    FillRect(c, x - 1.5f, base - 7.0f, 3.0f, 7.0f, PAL_WOOD_DARK);
    float apex = base - height;
    float foliage = height - 5.0f;
    for (int k = 0; k < 4; ++k) {
        float top = apex + k * foliage * 0.2f;
        float bottom = top + foliage * 0.4f;
        float half = width * 0.5f * (0.45f + 0.55f * k / 3.0f);
        FillTriangle(c, {x, top}, {x - half, bottom}, {x + half, bottom}, mid);
        FillTriangle(c, {x, top}, {x + half, bottom}, {x + half * 0.2f, bottom}, dark);
        FillRect(c, x - half * 0.8f, bottom - 1.0f, half * 1.6f, 1.0f, dark);
        FillTriangle(c, {x, top + 1.0f}, {x - half * 0.8f, bottom - 0.5f}, {x - half * 0.35f, bottom - 0.5f},
                     light);
    }
}

// Each tree gets its own outline, so trees in front stand apart from those behind.
void PaintOutlinedPine(Canvas& c, float x, float base, float height, float width)
{
    Canvas tree = CanvasCreate(c.width, c.height);
    PaintPine(tree, x, base, height, width);
    Outline(tree, PAL_OUTLINE, 0);
    Blit(c, tree, 0, 0);
}

// Shadow under a sprite, mixed with the ground colour so it needs no blending at draw time.
void PaintShadow(Canvas& c, float cx, float cy, float rx, float ry)
{
    FillEllipse(c, cx, cy, rx, ry, WithAlpha(PAL_OUTLINE, 70));
}

}  // namespace

Canvas MakeBackground()
{
    Canvas c = CanvasCreate(BG_WIDTH, BG_HEIGHT, PAL_GRASS);
    PaintGrass(c);
    PaintRockyHill(c);
    PaintTrail(c);
    PaintRoad(c);
    PaintMarsh(c);
    return Upscale(c, BG_SCALE);
}

Canvas PaintForest()
{
    Canvas c = CanvasCreate(60, 120);
    PaintShadow(c, 30.0f, 113.0f, 28.0f, 6.0f);
    struct Tree {
        float x, base, height, width;
    };
    const Tree trees[] = {
        {16.0f, 88.0f, 84.0f, 28.0f}, {44.0f, 86.0f, 84.0f, 28.0f}, {30.0f, 80.0f, 78.0f, 30.0f},
        {10.0f, 108.0f, 72.0f, 20.0f}, {50.0f, 107.0f, 70.0f, 20.0f}, {22.0f, 113.0f, 66.0f, 24.0f},
        {38.0f, 115.0f, 72.0f, 26.0f},
    };
    for (const Tree& t : trees) {
        PaintOutlinedPine(c, t.x, t.base, t.height, t.width);
    }
    return c;
}

Canvas PaintPineGrove()
{
    Canvas c = CanvasCreate(50, 50);
    PaintShadow(c, 25.0f, 45.0f, 23.0f, 4.0f);
    PaintOutlinedPine(c, 12.0f, 42.0f, 36.0f, 22.0f);
    PaintOutlinedPine(c, 38.0f, 42.0f, 38.0f, 22.0f);
    PaintOutlinedPine(c, 25.0f, 47.0f, 44.0f, 26.0f);
    return c;
}

Canvas PaintBerryBush()
{
    Canvas c = CanvasCreate(30, 30);
    PaintShadow(c, 15.0f, 25.5f, 13.0f, 3.5f);
    const Point lobes[] = {{9.0f, 17.0f}, {21.0f, 17.0f}, {15.0f, 11.0f}, {15.0f, 18.0f}};
    const float radii[] = {7.0f, 7.0f, 8.0f, 9.0f};
    for (int i = 0; i < 4; ++i) {
        FillCircle(c, lobes[i].x, lobes[i].y + 1.0f, radii[i], PAL_LEAF_DARK);
    }
    for (int i = 0; i < 4; ++i) {
        FillCircle(c, lobes[i].x - 0.5f, lobes[i].y - 0.5f, radii[i] - 1.5f, PAL_LEAF);
    }
    FillCircle(c, 12.0f, 8.5f, 3.0f, PAL_LEAF_LIGHT);
    FillCircle(c, 6.5f, 14.5f, 2.2f, PAL_LEAF_LIGHT);
    const Point berries[] = {{8.0f, 18.0f}, {12.0f, 14.0f}, {17.5f, 9.5f}, {20.0f, 15.5f}, {15.5f, 20.0f},
                             {23.0f, 20.0f}, {10.5f, 22.0f}, {19.0f, 23.0f}, {13.0f, 9.0f}, {5.5f, 13.5f}};
    for (Point p : berries) {
        FillCircle(c, p.x, p.y, 1.6f, {186, 34, 84, 255});
        SetPixel(c, static_cast<int>(p.x - 1.0f), static_cast<int>(p.y - 1.0f), {250, 160, 190, 255});
    }
    Outline(c, PAL_OUTLINE, 0);
    return c;
}

Canvas PaintPond()
{
    Canvas c = CanvasCreate(30, 30);
    FillEllipse(c, 15.0f, 15.5f, 14.5f, 13.5f, PAL_DIRT_LIGHT);
    FillEllipse(c, 15.0f, 15.5f, 13.0f, 12.0f, PAL_WATER);
    FillEllipse(c, 15.5f, 16.5f, 8.5f, 7.0f, PAL_WATER_DARK);
    // ripples and the glint of the sky
    FillRect(c, 6.0f, 9.0f, 5.0f, 1.0f, PAL_WATER_LIGHT);
    FillRect(c, 8.0f, 11.0f, 3.0f, 1.0f, PAL_WATER_LIGHT);
    FillRing(c, 19.5f, 18.5f, 3.2f, 4.2f, PAL_WATER);
    // a fish just under the surface
    FillEllipse(c, 19.0f, 18.5f, 2.8f, 1.3f, PAL_WATER_LIGHT);
    FillTriangle(c, {21.0f, 18.5f}, {23.5f, 16.8f}, {23.5f, 20.2f}, PAL_WATER_LIGHT);
    // lily pads
    FillCircle(c, 8.0f, 20.5f, 2.6f, PAL_LEAF_LIGHT);
    FillTriangle(c, {8.0f, 20.5f}, {10.8f, 19.0f}, {10.8f, 21.6f}, PAL_WATER);
    FillCircle(c, 22.0f, 9.5f, 1.8f, PAL_LEAF);
    SetPixel(c, 7, 19, {250, 200, 220, 255});
    Outline(c, PAL_OUTLINE, 0);
    return c;
}

Canvas PaintSmallTree()
{
    Canvas c = CanvasCreate(30, 60);
    PaintShadow(c, 15.0f, 56.0f, 10.0f, 3.0f);
    FillRect(c, 12.5f, 34.0f, 5.0f, 22.0f, PAL_WOOD);
    FillRect(c, 15.5f, 34.0f, 2.0f, 22.0f, PAL_WOOD_DARK);
    DrawLine(c, 15.0f, 44.0f, 9.0f, 36.0f, 1.8f, PAL_WOOD);
    const Point lobes[] = {{15.0f, 24.0f}, {7.5f, 31.0f}, {22.5f, 31.0f}, {15.0f, 13.0f}, {8.0f, 19.0f},
                           {22.0f, 19.0f}};
    const float radii[] = {12.0f, 6.5f, 6.5f, 9.5f, 6.5f, 6.5f};
    for (int i = 0; i < 6; ++i) {
        FillCircle(c, lobes[i].x, lobes[i].y + 1.0f, radii[i], PAL_LEAF_DARK);
    }
    for (int i = 0; i < 6; ++i) {
        FillCircle(c, lobes[i].x - 0.6f, lobes[i].y - 0.6f, radii[i] - 1.4f, PAL_LEAF);
    }
    FillCircle(c, 11.0f, 9.5f, 3.0f, PAL_LEAF_LIGHT);
    FillCircle(c, 5.5f, 17.0f, 2.2f, PAL_LEAF_LIGHT);
    FillCircle(c, 12.0f, 21.0f, 2.4f, PAL_LEAF_LIGHT);
    Rng rng = {0x7ee5u};
    Speckle(c, 2, 2, 26, 36, PAL_LEAF_DARK, 0.06f, rng);
    Outline(c, PAL_OUTLINE, 0);
    return c;
}

Canvas MakeSmallBush()
{
    Canvas c = CanvasCreate(15, 15);
    FillCircle(c, 4.0f, 9.5f, 3.5f, PAL_LEAF_DARK);
    FillCircle(c, 11.0f, 9.5f, 3.5f, PAL_LEAF_DARK);
    FillCircle(c, 7.5f, 8.0f, 5.0f, PAL_LEAF_DARK);
    FillCircle(c, 7.0f, 7.2f, 4.0f, PAL_LEAF);
    FillCircle(c, 3.6f, 9.0f, 2.4f, PAL_LEAF);
    FillCircle(c, 10.8f, 9.0f, 2.4f, PAL_LEAF);
    SetPixel(c, 5, 5, PAL_LEAF_LIGHT);
    SetPixel(c, 6, 5, PAL_LEAF_LIGHT);
    SetPixel(c, 9, 7, {252, 220, 90, 255});
    SetPixel(c, 4, 9, {250, 246, 232, 255});
    Outline(c, PAL_OUTLINE, 0);
    return Upscale(c, 2);
}

Canvas PaintPlayer()
{
    Canvas c = CanvasCreate(16, 16);
    Color hair = {110, 66, 36, 255};
    Color tunic = {62, 108, 198, 255};
    Color tunicDark = {42, 76, 150, 255};
    Color trousers = {76, 60, 50, 255};
    PaintShadow(c, 8.0f, 15.0f, 5.0f, 1.0f);
    FillRect(c, 5, 12, 2, 3, trousers);
    FillRect(c, 9, 12, 2, 3, trousers);
    FillRect(c, 4, 14, 3, 1, PAL_WOOD_DARK);
    FillRect(c, 8, 14, 3, 1, PAL_WOOD_DARK);
    FillRect(c, 4, 7, 8, 6, tunic);
    FillRect(c, 10, 7, 2, 6, tunicDark);
    FillRect(c, 4, 11, 8, 1, PAL_WOOD);
    FillRect(c, 3, 8, 2, 3, tunicDark);
    FillRect(c, 3, 11, 2, 1, PAL_SKIN);
    FillRect(c, 5, 1, 6, 6, PAL_SKIN);
    FillRect(c, 4, 3, 1, 2, PAL_SKIN);  // nose: the face looks left
    FillRect(c, 5, 1, 6, 2, hair);
    FillRect(c, 8, 1, 3, 5, hair);
    FillRect(c, 11, 2, 1, 3, hair);
    SetPixel(c, 6, 4, PAL_OUTLINE);
    Outline(c, PAL_OUTLINE, 0);
    return c;
}

Canvas PaintTraveller()
{
    Canvas c = CanvasCreate(16, 16);
    Color hat = {120, 82, 48, 255};
    Color cloak = {78, 126, 74, 255};
    Color cloakDark = {54, 94, 58, 255};
    Color pack = {156, 106, 60, 255};
    PaintShadow(c, 8.0f, 15.0f, 6.0f, 1.0f);
    DrawLine(c, 2.5f, 3.0f, 2.5f, 15.0f, 1.0f, PAL_WOOD_LIGHT);  // walking stick
    FillRect(c, 10, 5, 5, 8, pack);
    FillRect(c, 10, 3, 5, 2, {214, 190, 140, 255});  // bedroll on the pack
    FillRect(c, 12, 6, 1, 6, PAL_WOOD_DARK);
    FillRect(c, 5, 13, 2, 2, PAL_WOOD_DARK);
    FillRect(c, 8, 13, 2, 2, PAL_WOOD_DARK);
    FillRect(c, 4, 7, 7, 7, cloak);
    FillRect(c, 9, 7, 2, 7, cloakDark);
    FillRect(c, 3, 9, 2, 2, PAL_SKIN);
    FillRect(c, 5, 3, 5, 4, PAL_SKIN);
    FillRect(c, 4, 4, 1, 2, PAL_SKIN);
    FillRect(c, 3, 2, 9, 1, hat);  // wide brim
    FillRect(c, 5, 0, 5, 2, hat);
    FillRect(c, 5, 6, 4, 1, {196, 190, 180, 255});  // grey beard
    SetPixel(c, 6, 4, PAL_OUTLINE);
    Outline(c, PAL_OUTLINE, 0);
    return c;
}

Canvas PaintWorker()
{
    Canvas c = CanvasCreate(16, 16);
    Color cap = {186, 72, 42, 255};
    Color shirt = {222, 150, 64, 255};
    Color apron = {118, 82, 52, 255};
    PaintShadow(c, 8.0f, 15.0f, 5.0f, 1.0f);
    // pickaxe over the shoulder
    DrawLine(c, 12.5f, 12.0f, 10.5f, 3.0f, 1.0f, PAL_WOOD_LIGHT);
    FillPolygon(c, {{7.5f, 3.2f}, {10.0f, 1.5f}, {14.5f, 2.0f}, {15.5f, 4.5f}, {13.0f, 3.2f}, {10.5f, 3.2f}},
                PAL_STONE_LIGHT);
    FillRect(c, 5, 12, 2, 3, apron);
    FillRect(c, 9, 12, 2, 3, apron);
    FillRect(c, 4, 14, 3, 1, PAL_OUTLINE);
    FillRect(c, 8, 14, 3, 1, PAL_OUTLINE);
    FillRect(c, 4, 7, 8, 6, shirt);
    FillRect(c, 5, 9, 6, 4, apron);
    FillRect(c, 3, 8, 2, 3, shirt);
    FillRect(c, 3, 11, 2, 1, PAL_SKIN);
    FillRect(c, 5, 2, 6, 5, PAL_SKIN);
    FillRect(c, 4, 4, 1, 2, PAL_SKIN);
    FillRect(c, 5, 1, 6, 2, cap);
    FillRect(c, 3, 3, 3, 1, cap);  // cap's peak, to the front
    SetPixel(c, 6, 4, PAL_OUTLINE);
    Outline(c, PAL_OUTLINE, 0);
    return c;
}
