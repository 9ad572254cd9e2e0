// renderer_batch.cpp -- the frame's draws turned into vertices and runs, with every shortcut that keeps the picture
//
// On a software rasteriser (llvmpipe) the cost of a frame is the pixels it fills; the
// shortcuts are listed beside BatchSubmit, where the plain path and they part.
#include <algorithm>
#include <cmath>

#include "platform/renderer.h"

namespace {

// Opaque draws at least this big (pixels) are worth a call of their own without blending.
constexpr float UNBLENDED_MIN_AREA = 128.0f * 128.0f;


// Lives for a frame.
struct Batch {
    float halfWidth = 512.0f;
    float halfHeight = 384.0f;
    unsigned passes = RENDER_PASSES_ALL;
    RenderFrame frame;
};

Batch batch;

int On(unsigned pass)
{
    return (batch.passes & pass) != 0;
}

// How a draw colours its texel: texel times mul, plus add.
struct DrawColour {
    float mul[4];
    float add[3];
};

// Where a draw samples: a GL texture and the picture's texels in it.
struct Source {
    unsigned texture;
    float x, y, width, height;
    int own;  // the picture's own texture, not the atlas
};

// The draw with its transform, colour and source worked out.
struct Draw {
    const VEMesh* mesh;
    const DrawState* state;
    const MeshShape* shape;
    float cosine, sine;  // of the rotation
    DrawColour colour;
    Source source;
    int program;
    int blend;
};

// Blend pulls the texel toward its colour by its alpha, tint multiplies, opacity scales alpha.
DrawColour ColourOf(const DrawState& s)
{
    float a = s.blend[3];
    DrawColour c;
    for (int i = 0; i < 3; ++i) {
        c.mul[i] = (1.0f - a) * s.tint[i];
        c.add[i] = s.blend[i] * a * s.tint[i];
    }
    c.mul[3] = s.tint[3] * s.transparency;
    return c;
}

int Neutral(const DrawColour& c)
{
    return c.mul[0] == 1.0f && c.mul[1] == 1.0f && c.mul[2] == 1.0f && c.mul[3] == 1.0f && c.add[0] == 0.0f &&
           c.add[1] == 0.0f && c.add[2] == 0.0f;
}

int UvInsidePicture(const MeshShape& shape, const DrawState& s)
{
    return shape.uMin + s.uOffset >= 0.0f && shape.uMax + s.uOffset <= 1.0f && shape.vMin + s.vOffset >= 0.0f &&
           shape.vMax + s.vOffset <= 1.0f;
}

// 0 when the draw samples nothing that can show. A big unblended rectangle takes the
// picture's own texture even when it is in the atlas: it has a call of its own anyway,
// and GL samples its own texture with the cheapest shader.
int FindSource(Draw& d, int preferOwn)
{
    VETexture* texture = d.state->texture;
    if (!texture) {
        AtlasPlace white = AtlasWhite();
        d.source = !On(RENDER_PASS_ATLAS) ? Source{RendererWhiteTexture(), 0.0f, 0.0f, 1.0f, 1.0f, 1}
                                          : Source{white.texture, static_cast<float>(white.x),
                                                   static_cast<float>(white.y), 1.0f, 1.0f, 0};
        return d.source.texture != 0;
    }
    float width = static_cast<float>(texture->width);
    float height = static_cast<float>(texture->height);
    AtlasPlace place;
    if (On(RENDER_PASS_ATLAS) && !preferOwn && AtlasFind(texture, &place)) {
        d.source = {place.texture, static_cast<float>(place.x), static_cast<float>(place.y), width, height, 0};
        return 1;
    }
    d.source = {RendererOwnTexture(texture), 0.0f, 0.0f, width, height, 1};
    return d.source.texture != 0;
}

// The draw's rectangle in window pixels (rotation 0 only).
void PlacedBox(const Draw& d, float* left, float* right, float* bottom, float* top)
{
    const DrawState& s = *d.state;
    float x0 = d.shape->left * s.scaleX + s.x;
    float x1 = d.shape->right * s.scaleX + s.x;
    float y0 = d.shape->bottom * s.scaleY + s.y;
    float y1 = d.shape->top * s.scaleY + s.y;
    *left = std::fmin(x0, x1);
    *right = std::fmax(x0, x1);
    *bottom = std::fmin(y0, y1);
    *top = std::fmax(y0, y1);
}

int PlainRectangle(const Draw& d)
{
    return d.shape->rectangle && d.state->degrees == 0.0f;
}

// The rectangle shows its picture once, without repeating, texels spread over its box.
int UvFollowsBox(const Draw& d)
{
    return UvInsidePicture(*d.shape, *d.state) && d.shape->uLeft != d.shape->uRight &&
           d.shape->vBottom != d.shape->vTop;
}

int CoversWindow(const Draw& d)
{
    float left, right, bottom, top;
    PlacedBox(d, &left, &right, &bottom, &top);
    return left <= -batch.halfWidth && right >= batch.halfWidth && bottom <= -batch.halfHeight &&
           top >= batch.halfHeight;
}

float Area(const Draw& d)
{
    float left, right, bottom, top;
    PlacedBox(d, &left, &right, &bottom, &top);
    return (right - left) * (top - bottom);
}

int SourceOpaque(const Draw& d)
{
    return !d.state->texture || d.state->texture->shape.opaque;
}

// A black layer of one colour over the whole window darkens what is under it by 1 - its
// opacity; blending is linear, so scaling every earlier colour by that is the same picture.
// The opacity is taken in the 255ths an 8-bit window blends with: a layer that creeps by
// less from frame to frame leaves the frame as it was, so the kept picture stays good.
int FoldsAsDarkness(const Draw& d, float* scale)
{
    if (!PlainRectangle(d) || !CoversWindow(d))
        return 0;
    const VETexture* texture = d.state->texture;
    if (texture && !texture->shape.uniform)
        return 0;
    float texel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (texture)
        for (int i = 0; i < 4; ++i)
            texel[i] = texture->shape.texel[i] / 255.0f;
    for (int i = 0; i < 3; ++i)
        if (texel[i] * d.colour.mul[i] + d.colour.add[i] != 0.0f)
            return 0;
    *scale = 1.0f - std::round(std::fmin(1.0f, texel[3] * d.colour.mul[3]) * 255.0f) / 255.0f;
    return 1;
}

void FoldDarkness(float scale)
{
    for (RenderVertex& v : batch.frame.vertices)
        for (int i = 0; i < 3; ++i) {
            v.mul[i] *= scale;
            v.add[i] *= scale;
        }
    for (RenderRun& run : batch.frame.runs) {
        for (int i = 0; i < 3; ++i)
            run.colour[i] *= scale;
        if (run.program == PROGRAM_TEXTURE)
            run.program = PROGRAM_MODULATE;
        else if (run.program == PROGRAM_PICTURE)
            run.program = PROGRAM_PICTURE_TINTED;
    }
    batch.frame.clearScale *= scale;
}

int PictureProgram(int program)
{
    return program == PROGRAM_PICTURE || program == PROGRAM_PICTURE_TINTED;
}

// Runs of the per-vertex programs share a call whatever their colours; a picture
// program's colour is the run's, so only its own colour may join it.
int Joins(const RenderRun& run, const Draw& d, int blend)
{
    if (run.texture != d.source.texture || run.blend != blend)
        return 0;
    if (!PictureProgram(run.program) && !PictureProgram(d.program))
        return 1;
    return run.program == d.program && std::equal(run.colour, run.colour + 4, d.colour.mul);
}

void AppendRun(const Draw& d, int blend, int count)
{
    std::vector<RenderRun>& runs = batch.frame.runs;
    int first = static_cast<int>(batch.frame.vertices.size()) - count;
    if (!runs.empty() && Joins(runs.back(), d, blend)) {
        RenderRun& last = runs.back();
        last.count += count;
        last.program = last.program == d.program ? last.program : PROGRAM_MODULATE;
        return;
    }
    RenderRun run{d.source.texture, blend, d.program, first, count, {}};
    std::copy(d.colour.mul, d.colour.mul + 4, run.colour);
    runs.push_back(run);
}

// Scale, then rotate counter-clockwise, then translate.
void Place(const Draw& d, float x, float y, float* windowX, float* windowY)
{
    const DrawState& s = *d.state;
    float sx = x * s.scaleX;
    float sy = y * s.scaleY;
    *windowX = sx * d.cosine - sy * d.sine + s.x;
    *windowY = sx * d.sine + sy * d.cosine + s.y;
}

// No pixel centre of the window lies inside the box round the mesh's placed corners;
// each vertex lies inside it, every step of placing being monotonic.
int OutsideWindow(const Draw& d)
{
    const MeshShape& m = *d.shape;
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (float x : {m.left, m.right})
        for (float y : {m.bottom, m.top}) {
            float wx, wy;
            Place(d, x, y, &wx, &wy);
            left = std::min(left, wx);
            right = std::max(right, wx);
            bottom = std::min(bottom, wy);
            top = std::max(top, wy);
        }
    return right <= -batch.halfWidth || left >= batch.halfWidth || top <= -batch.halfHeight ||
           bottom >= batch.halfHeight;
}

// A vertex at a window position.
RenderVertex VertexAt(const Draw& d, float windowX, float windowY, float u, float v)
{
    const DrawState& s = *d.state;
    RenderVertex out;
    out.x = windowX;
    out.y = windowY;
    out.u = u + s.uOffset;
    out.v = v + s.vOffset;
    out.origin[0] = d.source.x;
    out.origin[1] = d.source.y;
    out.size[0] = d.source.width;
    out.size[1] = d.source.height;
    for (int i = 0; i < 4; ++i)
        out.mul[i] = d.colour.mul[i];
    for (int i = 0; i < 3; ++i)
        out.add[i] = d.colour.add[i];
    return out;
}

RenderVertex VertexOf(const Draw& d, float x, float y, float u, float v)
{
    float windowX, windowY;
    Place(d, x, y, &windowX, &windowY);
    return VertexAt(d, windowX, windowY, u, v);
}

// Where the picture's u (or v) lies on a rectangle's mesh.
float MeshXAt(const Draw& d, float u)
{
    const MeshShape& m = *d.shape;
    return m.left + (u - d.state->uOffset - m.uLeft) / (m.uRight - m.uLeft) * (m.right - m.left);
}

float MeshYAt(const Draw& d, float v)
{
    const MeshShape& m = *d.shape;
    return m.bottom + (v - d.state->vOffset - m.vBottom) / (m.vTop - m.vBottom) * (m.top - m.bottom);
}

// The picture's texel box (x0, y0, x1, y1) in the window, clipped to the draw's box.
RenderBox TexelsInWindow(const Draw& d, const int* texels, const RenderBox& placed)
{
    const DrawState& s = *d.state;
    const VETexture& t = *s.texture;
    if (texels[0] >= texels[2] || texels[1] >= texels[3])
        return {0.0f, 0.0f, 0.0f, 0.0f};
    float x0 = MeshXAt(d, static_cast<float>(texels[0]) / t.width) * s.scaleX + s.x;
    float x1 = MeshXAt(d, static_cast<float>(texels[2]) / t.width) * s.scaleX + s.x;
    float y0 = MeshYAt(d, static_cast<float>(texels[1]) / t.height) * s.scaleY + s.y;
    float y1 = MeshYAt(d, static_cast<float>(texels[3]) / t.height) * s.scaleY + s.y;
    return {std::fmax(placed.left, std::fmin(x0, x1)), std::fmin(placed.right, std::fmax(x0, x1)),
            std::fmax(placed.bottom, std::fmin(y0, y1)), std::fmin(placed.top, std::fmax(y0, y1))};
}

// A rectangle's pixels change only where its picture has alpha, and a blended one
// replaces them only where its texels are fully opaque and it is drawn at full opacity.
void RecordCover(const Draw& d, int first, int count)
{
    const VETexture* texture = d.state->texture;
    if (!On(RENDER_PASS_OCCLUSION) || !PlainRectangle(d) || (texture && !UvFollowsBox(d)))
        return;
    RenderBox placed;
    PlacedBox(d, &placed.left, &placed.right, &placed.bottom, &placed.top);
    RenderCover cover{first, count, placed, placed};
    if (d.blend && texture)
        cover.shown = TexelsInWindow(d, texture->shape.shown, placed);
    if (d.blend && d.colour.mul[3] < 1.0f)
        cover.solid = {0.0f, 0.0f, 0.0f, 0.0f};
    else if (d.blend && texture)
        cover.solid = TexelsInWindow(d, texture->shape.solid, placed);
    batch.frame.covers.push_back(cover);
}

void EmitMesh(const Draw& d)
{
    int first = static_cast<int>(batch.frame.vertices.size());
    for (const PlatformVertex& p : d.mesh->vertices)
        batch.frame.vertices.push_back(VertexOf(d, p.x, p.y, p.u, p.v));
    int count = static_cast<int>(d.mesh->vertices.size());
    AppendRun(d, d.blend, count);
    RecordCover(d, first, count);
}

// Two triangles over a rectangle, from its corners: left bottom, right bottom, left top, right top.
void PushQuad(const RenderVertex& lb, const RenderVertex& rb, const RenderVertex& lt, const RenderVertex& rt)
{
    batch.frame.vertices.insert(batch.frame.vertices.end(), {lb, rb, lt, rb, rt, lt});
}

// The part of the mesh that shows the picture's texels [u0, u1] x [v0, v1].
void EmitPart(const Draw& d, float u0, float u1, float v0, float v1)
{
    const DrawState& s = *d.state;
    float x0 = MeshXAt(d, u0), x1 = MeshXAt(d, u1), y0 = MeshYAt(d, v0), y1 = MeshYAt(d, v1);
    float pu0 = u0 - s.uOffset, pu1 = u1 - s.uOffset, pv0 = v0 - s.vOffset, pv1 = v1 - s.vOffset;
    PushQuad(VertexOf(d, x0, y0, pu0, pv0), VertexOf(d, x1, y0, pu1, pv0), VertexOf(d, x0, y1, pu0, pv1),
             VertexOf(d, x1, y1, pu1, pv1));
}

// Runs of tiles along each tile row whose class passes the test, clipped to what the draw
// shows of the picture. Returns the vertices emitted.
int EmitTiles(const Draw& d, int (*wanted)(uint8_t tile))
{
    const VETexture& t = *d.state->texture;
    const TextureShape& shape = t.shape;
    float uLow = d.shape->uMin + d.state->uOffset, uHigh = d.shape->uMax + d.state->uOffset;
    float vLow = d.shape->vMin + d.state->vOffset, vHigh = d.shape->vMax + d.state->vOffset;
    size_t before = batch.frame.vertices.size();
    for (int ty = 0; ty < shape.tilesY; ++ty) {
        float v0 = std::fmax(vLow, static_cast<float>(ty * TILE_SIZE) / t.height);
        float v1 = std::fmin(vHigh, static_cast<float>(std::min(t.height, (ty + 1) * TILE_SIZE)) / t.height);
        for (int tx = 0; tx < shape.tilesX;) {
            if (!wanted(shape.tiles[static_cast<size_t>(ty) * shape.tilesX + tx])) {
                ++tx;
                continue;
            }
            int end = tx + 1;
            while (end < shape.tilesX && wanted(shape.tiles[static_cast<size_t>(ty) * shape.tilesX + end]))
                ++end;
            float u0 = std::fmax(uLow, static_cast<float>(tx * TILE_SIZE) / t.width);
            float u1 = std::fmin(uHigh, static_cast<float>(std::min(t.width, end * TILE_SIZE)) / t.width);
            if (u0 < u1 && v0 < v1)
                EmitPart(d, u0, u1, v0, v1);
            tx = end;
        }
    }
    return static_cast<int>(batch.frame.vertices.size() - before);
}

int OpaqueTile(uint8_t tile)
{
    return tile == TILE_OPAQUE;
}

int TranslucentTile(uint8_t tile)
{
    return tile == TILE_TRANSLUCENT;
}

int ShownTile(uint8_t tile)
{
    return tile != TILE_EMPTY;
}

// The picture's clear tiles are left out; where the draw is fully opaque, its opaque
// tiles go first without blending.
void EmitVisibleTiles(Draw d)
{
    if (d.colour.mul[3] >= 1.0f) {
        int count = EmitTiles(d, OpaqueTile);
        if (count > 0)
            AppendRun(d, 0, count);
        count = EmitTiles(d, TranslucentTile);
        if (count > 0)
            AppendRun(d, 1, count);
        return;
    }
    int count = EmitTiles(d, ShownTile);
    if (count > 0)
        AppendRun(d, 1, count);
}

// The texels a rectangle shows, widened to whole texels, and the box of those with any alpha.
void ShownPart(const Draw& d, int* shown)
{
    VETexture& t = *d.state->texture;
    float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    const int range[4] = {
        std::max(0, static_cast<int>(std::floor((d.shape->uMin + d.state->uOffset) * w))),
        std::max(0, static_cast<int>(std::floor((d.shape->vMin + d.state->vOffset) * h))),
        std::min(t.width, static_cast<int>(std::ceil((d.shape->uMax + d.state->uOffset) * w))),
        std::min(t.height, static_cast<int>(std::ceil((d.shape->vMax + d.state->vOffset) * h)))};
    TexturePartShown(t, range, shown);
}

// Where a window column (row) of a rectangle lies on its picture, as the whole rectangle
// spreads the picture over its box.
float UAtWindowX(const Draw& d, float x)
{
    const MeshShape& m = *d.shape;
    float left = m.left * d.state->scaleX + d.state->x, right = m.right * d.state->scaleX + d.state->x;
    return m.uLeft + (x - left) / (right - left) * (m.uRight - m.uLeft);
}

float VAtWindowY(const Draw& d, float y)
{
    const MeshShape& m = *d.shape;
    float bottom = m.bottom * d.state->scaleY + d.state->y, top = m.top * d.state->scaleY + d.state->y;
    return m.vBottom + (y - bottom) / (top - bottom) * (m.vTop - m.vBottom);
}

// The rectangle's part over a box of the window, its picture spread as the whole one's.
void EmitBoxPart(const Draw& d, const RenderBox& b)
{
    float u0 = UAtWindowX(d, b.left), u1 = UAtWindowX(d, b.right);
    float v0 = VAtWindowY(d, b.bottom), v1 = VAtWindowY(d, b.top);
    PushQuad(VertexAt(d, b.left, b.bottom, u0, v0), VertexAt(d, b.right, b.bottom, u1, v0),
             VertexAt(d, b.left, b.top, u0, v1), VertexAt(d, b.right, b.top, u1, v1));
}

// The whole pixels an edge moves in by, over a clear margin this wide: each pixel left out
// has its centre half a pixel or more outside the texels that show.
float ClearPixels(float clear)
{
    return std::fmax(0.0f, std::floor(clear - 0.5f));
}

// A blended rectangle leaves the pixels under its clear texels as they were: on the web
// it is drawn only over the box of those that show. A glyph shows little of its cell.
// Its edges move in by whole pixels (the page's canvas is the picture's size), so the
// rasteriser snaps each corner as it snaps the whole rectangle's and every pixel left
// samples the texel the whole rectangle gives it: a scaled glyph puts pixel centres on or
// a hair from texel edges, where a corner cut at a texel edge and snapped otherwise
// tipped them onto the neighbouring texel.
void EmitShownPart(const Draw& d)
{
    int shown[4];
    ShownPart(d, shown);
    if (shown[0] == shown[2] || shown[1] == shown[3])
        return;
    RenderBox placed;
    PlacedBox(d, &placed.left, &placed.right, &placed.bottom, &placed.top);
    RenderBox texels = TexelsInWindow(d, shown, placed);
    RenderBox part = {placed.left + ClearPixels(texels.left - placed.left),
                      placed.right - ClearPixels(placed.right - texels.right),
                      placed.bottom + ClearPixels(texels.bottom - placed.bottom),
                      placed.top - ClearPixels(placed.top - texels.top)};
    if (part.left == placed.left && part.right == placed.right && part.bottom == placed.bottom &&
        part.top == placed.top) {
        EmitMesh(d);
        return;
    }
    int first = static_cast<int>(batch.frame.vertices.size());
    EmitBoxPart(d, part);
    AppendRun(d, 1, 6);
    RecordCover(d, first, 6);
}

// Only the big pictures, drawn at their own size: the pieces of a scaled one (the text's
// glyphs, even when drawn from their own texture) could each pick a neighbouring texel
// where the whole rectangle picks the other.
int Tiled(const Draw& d)
{
    const VETexture* t = d.state->texture;
    return t && d.source.own && !AtlasSized(*t) && !t->shape.tiles.empty() && PlainRectangle(d) && UvFollowsBox(d);
}

// A big rectangle from its own texture whose colour only scales the texel is sampled by
// GL: nearest texels at the pixel centres, repeating as the fetch does, the same texels.
int ProgramOfPicture(const Draw& d)
{
    int scaledOnly = d.colour.add[0] == 0.0f && d.colour.add[1] == 0.0f && d.colour.add[2] == 0.0f;
    if (d.source.own && scaledOnly && PlainRectangle(d) && Area(d) >= UNBLENDED_MIN_AREA)
        return Neutral(d.colour) ? PROGRAM_PICTURE : PROGRAM_PICTURE_TINTED;
    return Neutral(d.colour) ? PROGRAM_TEXTURE : PROGRAM_MODULATE;
}

// Without the programs pass a draw takes the plain path's shader, or in the atlas the
// fetch that finds its picture there.
int ProgramOf(Draw& d)
{
    if (!On(RENDER_PASS_PROGRAMS))
        return d.source.own ? PROGRAM_SAMPLED : PROGRAM_MODULATE;
    if (d.state->texture)
        return ProgramOfPicture(d);
    // Untextured: the colour is all there is.
    for (int i = 0; i < 3; ++i) {
        d.colour.mul[i] += d.colour.add[i];
        d.colour.add[i] = 0.0f;
    }
    return PROGRAM_FLAT;
}

void SubmitPlain(Draw& d)
{
    if (!FindSource(d, 1))
        return;
    d.program = PROGRAM_SAMPLED;
    d.blend = d.state->blendMode ? 1 : 0;
    EmitMesh(d);
}

// Each pass that is on takes its shortcut here; the others draw as the plain path would.
// The cull pass drops a draw wholly outside the window (the worker panel of a big village
// runs far below its bottom edge), and a blended one wholly clear.
void SubmitOptimised(Draw& d)
{
    int cull = On(RENDER_PASS_CULL);
    if (cull && OutsideWindow(d))
        return;
    VETexture* texture = d.state->texture;
    if (texture && !texture->shape.known)
        TextureShapeFind(*texture);
    int blended = d.state->blendMode != 0;
    if (cull && blended && (d.colour.mul[3] <= 0.0f || (texture && texture->shape.empty)))
        return;
    float scale = 1.0f;
    if (On(RENDER_PASS_FOLD) && blended && FoldsAsDarkness(d, &scale)) {
        FoldDarkness(scale);
        return;
    }
    int big = PlainRectangle(d) && Area(d) >= UNBLENDED_MIN_AREA;
    int opaqueAndBig = On(RENDER_PASS_UNBLEND) && SourceOpaque(d) && d.colour.mul[3] >= 1.0f && big;
    d.blend = blended && !opaqueAndBig;
    if (!FindSource(d, !d.blend && big))
        return;
    d.program = ProgramOf(d);
    int trim = On(RENDER_PASS_TRIM) && d.blend;
    if (trim && Tiled(d))
        EmitVisibleTiles(d);
    else if (RendererTuning().trimToShown && trim && texture && PlainRectangle(d) && UvFollowsBox(d))
        EmitShownPart(d);
    else
        EmitMesh(d);
}

}  // namespace

void BatchBegin(float halfWidth, float halfHeight, unsigned passes)
{
    batch.halfWidth = halfWidth;
    batch.halfHeight = halfHeight;
    batch.passes = passes;
    batch.frame.vertices.clear();
    batch.frame.runs.clear();
    batch.frame.covers.clear();
    batch.frame.clearScale = 1.0f;
    batch.frame.coveredWhole = 0;
}

void BatchSubmit(const VEMesh& mesh, const DrawState& state)
{
    if (mesh.vertices.empty())
        return;
    Draw d{};
    d.mesh = &mesh;
    d.state = &state;
    d.shape = &MeshShapeOf(mesh);
    d.colour = ColourOf(state);
    float radians = state.degrees * static_cast<float>(M_PI) / 180.0f;
    d.cosine = std::cos(radians);
    d.sine = std::sin(radians);
    // The plain path is the reference: every draw as given, untextured ones from one white
    // texel, nothing culled. The passes (render_passes.h) each keep its picture, as
    // platform_optimised_render_test finds with each pass alone: cull, fold, unblend,
    // programs and trim here; occlusion (renderer_occlusion.cpp); atlas (renderer_atlas.cpp);
    // the kept picture (renderer_retained.cpp). Each texture's clear and opaque areas and
    // each mesh's corners, which they read, are learnt once (renderer_shapes.cpp).
    if (batch.passes == RENDER_PASSES_PLAIN)
        SubmitPlain(d);
    else
        SubmitOptimised(d);
}

void BatchEnd()
{
    if (On(RENDER_PASS_OCCLUSION))
        OcclusionCull(batch.frame, batch.halfWidth, batch.halfHeight);
}

const RenderFrame& BatchFrame()
{
    return batch.frame;
}

void BatchRelease()
{
    batch = Batch{};
    OcclusionRelease();
}
