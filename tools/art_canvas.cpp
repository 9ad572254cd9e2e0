// art_canvas.cpp -- drawing primitives of the asset generator and its PNG writer
#include "tools/art_canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float PI = 3.14159265f;

int ClampByte(float v)
{
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// Pixel span covered by design coordinates a..b along one axis.
void PixelSpan(float a, float b, int limit, int& first, int& last)
{
    first = std::max(0, static_cast<int>(std::ceil(a - 0.5f)));
    last = std::min(limit - 1, static_cast<int>(std::ceil(b - 0.5f)) - 1);
}

float ToPixelX(const Canvas& canvas, float x)
{
    return canvas.originX + x * canvas.unit;
}

float ToPixelY(const Canvas& canvas, float y)
{
    return canvas.originY + y * canvas.unit;
}

// Spreads painted colours into the transparent pixels around them, alpha left at 0.
void BleedColours(Canvas& canvas, int passes)
{
    std::vector<uint8_t> known(canvas.pixels.size());
    for (size_t i = 0; i < known.size(); ++i) {
        known[i] = canvas.pixels[i].a > 0;
    }
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<uint8_t> next = known;
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                size_t i = static_cast<size_t>(y) * canvas.width + x;
                if (known[i]) {
                    continue;
                }
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= canvas.width || ny >= canvas.height) {
                            continue;
                        }
                        size_t j = static_cast<size_t>(ny) * canvas.width + nx;
                        if (known[j]) {
                            r += canvas.pixels[j].r;
                            g += canvas.pixels[j].g;
                            b += canvas.pixels[j].b;
                            ++n;
                        }
                    }
                }
                if (n > 0) {
                    canvas.pixels[i] = {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                                        static_cast<uint8_t>(b / n), 0};
                    next[i] = 1;
                }
            }
        }
        known.swap(next);
    }
}

}  // namespace

uint32_t RngNext(Rng& rng)
{
    // xorshift32: tiny, and its sequence is fixed by the seed alone
    uint32_t x = rng.state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng.state = x;
    return x;
}

float RngFloat(Rng& rng)
{
    return static_cast<float>(RngNext(rng) >> 8) / 16777216.0f;
}

float RngSigned(Rng& rng)
{
    return RngFloat(rng) * 2.0f - 1.0f;
}

int RngRange(Rng& rng, int low, int high)
{
    return low + static_cast<int>(RngNext(rng) % static_cast<uint32_t>(high - low + 1));
}

Color WithAlpha(Color c, int a)
{
    c.a = static_cast<uint8_t>(std::clamp(a, 0, 255));
    return c;
}

Color Mix(Color a, Color b, float t)
{
    return {static_cast<uint8_t>(ClampByte(a.r + (b.r - a.r) * t)),
            static_cast<uint8_t>(ClampByte(a.g + (b.g - a.g) * t)),
            static_cast<uint8_t>(ClampByte(a.b + (b.b - a.b) * t)),
            static_cast<uint8_t>(ClampByte(a.a + (b.a - a.a) * t))};
}

Color Shade(Color c, float factor)
{
    if (factor <= 1.0f) {
        return {static_cast<uint8_t>(ClampByte(c.r * factor)), static_cast<uint8_t>(ClampByte(c.g * factor)),
                static_cast<uint8_t>(ClampByte(c.b * factor)), c.a};
    }
    float t = factor - 1.0f;
    return {static_cast<uint8_t>(ClampByte(c.r + (255 - c.r) * t)),
            static_cast<uint8_t>(ClampByte(c.g + (255 - c.g) * t)),
            static_cast<uint8_t>(ClampByte(c.b + (255 - c.b) * t)), c.a};
}

Canvas CanvasCreate(int width, int height, Color fill)
{
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.pixels.assign(static_cast<size_t>(width) * height, fill);
    return canvas;
}

void SetView(Canvas& canvas, float originX, float originY, float unit)
{
    canvas.originX = originX;
    canvas.originY = originY;
    canvas.unit = unit;
}

Color PixelAt(const Canvas& canvas, int x, int y)
{
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) {
        return TRANSPARENT;
    }
    return canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
}

void SetPixel(Canvas& canvas, int x, int y, Color c)
{
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) {
        return;
    }
    canvas.pixels[static_cast<size_t>(y) * canvas.width + x] = c;
}

void BlendPixel(Canvas& canvas, int x, int y, Color c)
{
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height || c.a == 0) {
        return;
    }
    Color& d = canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    float sa = c.a / 255.0f;
    float da = d.a / 255.0f;
    float oa = sa + da * (1.0f - sa);
    auto channel = [&](uint8_t s, uint8_t t) {
        return static_cast<uint8_t>(ClampByte((s * sa + t * da * (1.0f - sa)) / oa));
    };
    d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), static_cast<uint8_t>(ClampByte(oa * 255.0f))};
}

void FillRect(Canvas& canvas, float x, float y, float w, float h, Color c)
{
    int x0, x1, y0, y1;
    PixelSpan(ToPixelX(canvas, x), ToPixelX(canvas, x + w), canvas.width, x0, x1);
    PixelSpan(ToPixelY(canvas, y), ToPixelY(canvas, y + h), canvas.height, y0, y1);
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            BlendPixel(canvas, px, py, c);
        }
    }
}

void FillEllipse(Canvas& canvas, float cx, float cy, float rx, float ry, Color c)
{
    float pcx = ToPixelX(canvas, cx), pcy = ToPixelY(canvas, cy);
    float prx = rx * canvas.unit, pry = ry * canvas.unit;
    if (prx <= 0.0f || pry <= 0.0f) {
        return;
    }
    int y0, y1;
    PixelSpan(pcy - pry, pcy + pry, canvas.height, y0, y1);
    for (int py = y0; py <= y1; ++py) {
        float dy = (py + 0.5f - pcy) / pry;
        float half = 1.0f - dy * dy;
        if (half < 0.0f) {
            continue;
        }
        float span = prx * std::sqrt(half);
        int x0, x1;
        PixelSpan(pcx - span, pcx + span, canvas.width, x0, x1);
        for (int px = x0; px <= x1; ++px) {
            BlendPixel(canvas, px, py, c);
        }
    }
}

void FillCircle(Canvas& canvas, float cx, float cy, float r, Color c)
{
    FillEllipse(canvas, cx, cy, r, r, c);
}

void FillRing(Canvas& canvas, float cx, float cy, float inner, float outer, Color c)
{
    float pcx = ToPixelX(canvas, cx), pcy = ToPixelY(canvas, cy);
    float pin = inner * canvas.unit, pout = outer * canvas.unit;
    for (int py = 0; py < canvas.height; ++py) {
        for (int px = 0; px < canvas.width; ++px) {
            float d = std::hypot(px + 0.5f - pcx, py + 0.5f - pcy);
            if (d >= pin && d < pout) {
                BlendPixel(canvas, px, py, c);
            }
        }
    }
}

void FillPolygon(Canvas& canvas, const std::vector<Point>& points, Color c)
{
    std::vector<Point> p;
    p.reserve(points.size());
    float top = 1e9f, bottom = -1e9f;
    for (Point q : points) {
        p.push_back({ToPixelX(canvas, q.x), ToPixelY(canvas, q.y)});
        top = std::min(top, p.back().y);
        bottom = std::max(bottom, p.back().y);
    }
    int y0, y1;
    PixelSpan(top, bottom, canvas.height, y0, y1);
    std::vector<float> crossings;
    for (int py = y0; py <= y1; ++py) {
        float sy = py + 0.5f;
        crossings.clear();
        for (size_t i = 0; i < p.size(); ++i) {
            Point a = p[i], b = p[(i + 1) % p.size()];
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            int x0, x1;
            PixelSpan(crossings[i], crossings[i + 1], canvas.width, x0, x1);
            for (int px = x0; px <= x1; ++px) {
                BlendPixel(canvas, px, py, c);
            }
        }
    }
}

void FillTriangle(Canvas& canvas, Point a, Point b, Point c, Color color)
{
    FillPolygon(canvas, {a, b, c}, color);
}

void FillWedge(Canvas& canvas, float cx, float cy, float r, float from, float to, Color c)
{
    std::vector<Point> points = {{cx, cy}};
    int steps = std::max(2, static_cast<int>((to - from) / 3.0f));
    for (int i = 0; i <= steps; ++i) {
        float deg = from + (to - from) * i / steps;
        float rad = deg * PI / 180.0f;
        // 0 degrees points down; clockwise on screen goes on to the left (y grows downwards)
        points.push_back({cx - r * std::sin(rad), cy + r * std::cos(rad)});
    }
    FillPolygon(canvas, points, c);
}

void DrawLine(Canvas& canvas, float x0, float y0, float x1, float y1, float thickness, Color c)
{
    float ax = ToPixelX(canvas, x0), ay = ToPixelY(canvas, y0);
    float bx = ToPixelX(canvas, x1), by = ToPixelY(canvas, y1);
    float half = thickness * canvas.unit * 0.5f;
    int px0 = std::max(0, static_cast<int>(std::min(ax, bx) - half - 1));
    int px1 = std::min(canvas.width - 1, static_cast<int>(std::max(ax, bx) + half + 1));
    int py0 = std::max(0, static_cast<int>(std::min(ay, by) - half - 1));
    int py1 = std::min(canvas.height - 1, static_cast<int>(std::max(ay, by) + half + 1));
    float dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    for (int py = py0; py <= py1; ++py) {
        for (int px = px0; px <= px1; ++px) {
            float sx = px + 0.5f, sy = py + 0.5f;
            float t = len2 > 0.0f ? std::clamp(((sx - ax) * dx + (sy - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
            if (std::hypot(sx - (ax + t * dx), sy - (ay + t * dy)) <= half) {
                BlendPixel(canvas, px, py, c);
            }
        }
    }
}

void Outline(Canvas& canvas, Color c, int diagonal)
{
    Canvas before = canvas;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            if (PixelAt(before, x, y).a >= 128) {
                continue;
            }
            bool edge = PixelAt(before, x - 1, y).a >= 128 || PixelAt(before, x + 1, y).a >= 128 ||
                        PixelAt(before, x, y - 1).a >= 128 || PixelAt(before, x, y + 1).a >= 128;
            if (!edge && diagonal) {
                edge = PixelAt(before, x - 1, y - 1).a >= 128 || PixelAt(before, x + 1, y - 1).a >= 128 ||
                       PixelAt(before, x - 1, y + 1).a >= 128 || PixelAt(before, x + 1, y + 1).a >= 128;
            }
            if (edge) {
                SetPixel(canvas, x, y, c);
            }
        }
    }
}

void Speckle(Canvas& canvas, int x, int y, int w, int h, Color c, float density, Rng& rng)
{
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            if (RngFloat(rng) < density && PixelAt(canvas, px, py).a > 0) {
                BlendPixel(canvas, px, py, c);
            }
        }
    }
}

Canvas Upscale(const Canvas& canvas, int factor)
{
    return ScaleTo(canvas, canvas.width * factor, canvas.height * factor);
}

Canvas ScaleTo(const Canvas& canvas, int width, int height)
{
    Canvas out = CanvasCreate(width, height);
    for (int y = 0; y < height; ++y) {
        int sy = y * canvas.height / height;
        for (int x = 0; x < width; ++x) {
            out.pixels[static_cast<size_t>(y) * width + x] = PixelAt(canvas, x * canvas.width / width, sy);
        }
    }
    return out;
}

Canvas HalveBox(const Canvas& canvas)
{
    Canvas out = CanvasCreate(canvas.width / 2, canvas.height / 2);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < 4; ++k) {
                Color p = PixelAt(canvas, x * 2 + k % 2, y * 2 + k / 2);
                // weight colour by coverage so transparent neighbours do not darken edges
                r += p.r * p.a;
                g += p.g * p.a;
                b += p.b * p.a;
                a += p.a;
            }
            if (a > 0.0f) {
                out.pixels[static_cast<size_t>(y) * out.width + x] = {
                    static_cast<uint8_t>(ClampByte(r / a)), static_cast<uint8_t>(ClampByte(g / a)),
                    static_cast<uint8_t>(ClampByte(b / a)), static_cast<uint8_t>(ClampByte(a / 4.0f))};
            }
        }
    }
    return out;
}

void Blit(Canvas& target, const Canvas& source, int x, int y)
{
    for (int sy = 0; sy < source.height; ++sy) {
        for (int sx = 0; sx < source.width; ++sx) {
            BlendPixel(target, x + sx, y + sy, source.pixels[static_cast<size_t>(sy) * source.width + sx]);
        }
    }
}

void FlipHorizontal(Canvas& canvas)
{
    for (int y = 0; y < canvas.height; ++y) {
        auto row = canvas.pixels.begin() + static_cast<long>(y) * canvas.width;
        std::reverse(row, row + canvas.width);
    }
}

bool SavePng(const Canvas& canvas, const std::string& path)
{
    Canvas out = canvas;
    BleedColours(out, 4);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, out.width, out.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    for (int y = 0; y < out.height; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < out.width; ++x) {
            Color p = out.pixels[static_cast<size_t>(y) * out.width + x];
            row[x * 4 + 0] = p.r;
            row[x * 4 + 1] = p.g;
            row[x * 4 + 2] = p.b;
            row[x * 4 + 3] = p.a;
        }
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}
