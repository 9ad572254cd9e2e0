// art_canvas.h -- the asset generator's picture record, drawing primitives and seeded random numbers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Color {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;
};

struct Point {
    float x;
    float y;
};

// Pixels run left to right, top row first. Shapes are given in design units:
// a design point (x, y) lands on pixel (originX + x * unit, originY + y * unit),
// so one painter can draw the same picture at several resolutions.
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;
    float originX = 0.0f;
    float originY = 0.0f;
    float unit = 1.0f;
};

// Small fixed-seed generator: the same seed gives the same pictures and sounds on every run.
struct Rng {
    uint32_t state;
};

uint32_t RngNext(Rng& rng);
float RngFloat(Rng& rng);                  // 0 to 1, 1 excluded
float RngSigned(Rng& rng);                 // -1 to 1
int RngRange(Rng& rng, int low, int high);  // low to high, both included

constexpr Color TRANSPARENT = {0, 0, 0, 0};
Color WithAlpha(Color c, int a);
Color Mix(Color a, Color b, float t);
Color Shade(Color c, float factor);  // below 1 darker, above 1 lighter

Canvas CanvasCreate(int width, int height, Color fill = TRANSPARENT);
void SetView(Canvas& canvas, float originX, float originY, float unit);
Color PixelAt(const Canvas& canvas, int x, int y);
void BlendPixel(Canvas& canvas, int x, int y, Color c);  // c over what is there
void SetPixel(Canvas& canvas, int x, int y, Color c);    // replaces

// Filled shapes in design units; a pixel is painted when its centre lies inside.
void FillRect(Canvas& canvas, float x, float y, float w, float h, Color c);
void FillEllipse(Canvas& canvas, float cx, float cy, float rx, float ry, Color c);
void FillCircle(Canvas& canvas, float cx, float cy, float r, Color c);
void FillRing(Canvas& canvas, float cx, float cy, float inner, float outer, Color c);
void FillPolygon(Canvas& canvas, const std::vector<Point>& points, Color c);
void FillTriangle(Canvas& canvas, Point a, Point b, Point c, Color color);
// A wedge of a disc between two angles in degrees, 0 pointing down, growing clockwise on screen.
void FillWedge(Canvas& canvas, float cx, float cy, float r, float from, float to, Color c);
void DrawLine(Canvas& canvas, float x0, float y0, float x1, float y1, float thickness, Color c);

// Whole-picture passes, in pixels.
void Outline(Canvas& canvas, Color c, int diagonal);  // rings every opaque shape with c
void Speckle(Canvas& canvas, int x, int y, int w, int h, Color c, float density, Rng& rng);
Canvas Upscale(const Canvas& canvas, int factor);
Canvas ScaleTo(const Canvas& canvas, int width, int height);  // nearest neighbour
Canvas HalveBox(const Canvas& canvas);                         // 2 x 2 averaging
void Blit(Canvas& target, const Canvas& source, int x, int y);
void FlipHorizontal(Canvas& canvas);

// Writes an RGBA PNG through SDL_image. Fully transparent pixels first take the colour of
// their nearest painted neighbour, so filtered sampling shows no dark fringes.
bool SavePng(const Canvas& canvas, const std::string& path);
