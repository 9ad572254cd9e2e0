// art_buildings.cpp -- the home and the nine buildings, seen from the front and a little above
#include "tools/art.h"

namespace {

// Paints the home and the nine buildings as small pixel pictures, with y growing downwards. Each
// public painter creates its own canvas, lays shapes from back to front, and hands the result to
// Finish for the outline. Later shapes cover earlier ones, so the order of calls decides what is
// visible: shadow first, then walls, roof, openings and props. The helpers share no state beyond
// the canvas passed to them, and a Roof merely pairs a face colour with the darker one for its
// shingle lines.
struct Roof {
    Color main;
    Color dark;
};

constexpr Roof ROOF_RED = {PAL_ROOF, PAL_ROOF_DARK};
constexpr Roof ROOF_SLATE = {{92, 98, 120, 255}, {64, 68, 88, 255}};
constexpr Roof ROOF_THATCH = {{206, 164, 84, 255}, {160, 120, 60, 255}};
constexpr Roof ROOF_TIMBER = {PAL_WOOD, PAL_WOOD_DARK};

// Painted before the building, so the walls hide its upper part and a translucent rim remains at
// the foot. With cy 27.5 and the fixed half-height 2.5 it spans y 25 to 30, exactly the bottom of
// a 30-pixel canvas.
void PaintGroundShadow(Canvas& c, float cx, float cy, float rx)
{
    FillEllipse(c, cx, cy, rx, 2.5f, WithAlpha(PAL_OUTLINE, 70));
}

// A pitched roof seen from the front: a trapezoid with rows of shingles.
void PaintRoof(Canvas& c, float x, float y, float w, float h, Roof roof)
{
    // The ridge is 3 pixels short of the wall on each side and the eaves hang 1 pixel over it. For
    // the home, x 4 and w 22 give a ridge from 7 to 23 and eaves from 3 to 27.
    FillPolygon(c, {{x + 3.0f, y}, {x + w - 3.0f, y}, {x + w + 1.0f, y + h}, {x - 1.0f, y + h}}, roof.main);
    // Shingle lines fall every 3 pixels and stop before the lower edge, which gets its own line
    // below. The home's roof, y 5 and h 11, has them at 7, 10 and 13, then the eave line at 15.
    for (float row = y + 2.0f; row < y + h - 0.5f; row += 3.0f) {
        FillRect(c, x - 1.0f, row, w + 2.0f, 1.0f, roof.dark);
    }
    FillRect(c, x - 1.0f, y + h - 1.0f, w + 2.0f, 1.0f, roof.dark);
    FillRect(c, x + 3.0f, y, w - 6.0f, 1.0f, Shade(roof.main, 1.2f));
}

// The two darker columns on the right put the light on the left, as the other shapes here do.
// Callers let the roof overlap the wall's top row, so no gap opens between them: the home's wall
// starts at 15 and its roof reaches down to 16.
void PaintWall(Canvas& c, float x, float y, float w, float h, Color wall)
{
    FillRect(c, x, y, w, h, wall);
    FillRect(c, x + w - 2.0f, y, 2.0f, h, Shade(wall, 0.8f));
    FillRect(c, x, y, w, 1.0f, Shade(wall, 0.7f));
}

// The rectangle is the glass alone; the frame adds a pixel on all four sides, so neighbouring
// shapes need that much room. The centre bar and the glint have to follow the glass, which would
// cover them.
void PaintWindow(Canvas& c, float x, float y, float w, float h)
{
    FillRect(c, x - 1.0f, y - 1.0f, w + 2.0f, h + 2.0f, PAL_WOOD_DARK);
    FillRect(c, x, y, w, h, PAL_WINDOW);
    FillRect(c, x + w / 2.0f - 0.5f, y, 1.0f, h, PAL_WOOD_DARK);
    FillRect(c, x, y, 1.0f, 1.0f, {255, 244, 200, 255});
}

// Unlike a window, the frame has no lower edge: it is h + 1 tall from y - 1 and ends level with
// the door, which can then stand on the wall's foot. The home's door runs from 19 to 27, where its
// wall ends, with the handle at pixel (16, 23).
void PaintDoor(Canvas& c, float x, float y, float w, float h)
{
    FillRect(c, x - 1.0f, y - 1.0f, w + 2.0f, h + 1.0f, PAL_WOOD_DARK);
    FillRect(c, x, y, w, h, PAL_WOOD);
    FillRect(c, x + w / 2.0f - 0.5f, y, 1.0f, h, PAL_WOOD_DARK);
    SetPixel(c, static_cast<int>(x + w - 1.0f), static_cast<int>(y + h / 2.0f), PAL_GOLD);
}

// Fills the wall with stone, then draws mortar over it in courses 3 pixels high.
void PaintBricks(Canvas& c, float x, float y, float w, float h, Color stone)
{
    FillRect(c, x, y, w, h, stone);
    Color mortar = Shade(stone, 0.72f);
    for (int row = 0; row * 3 < h; ++row) {
        FillRect(c, x, y + row * 3.0f, w, 1.0f, mortar);
        // Odd courses start 2 pixels in, half of the 4-pixel brick, so the joints are staggered.
        // For x 3 and w 22 they stand at 3, 7, 11 and so on in even courses, and at 5, 9, 13 in
        // odd ones.
        for (float bx = x + (row % 2 ? 2.0f : 0.0f); bx < x + w; bx += 4.0f) {
            FillRect(c, bx, y + row * 3.0f, 1.0f, 3.0f, mortar);
        }
    }
}

// The dark lower and right edges lie inside the given size, so blocks can be stacked edge to edge
// and still read as separate stones.
void PaintStoneBlock(Canvas& c, float x, float y, float w, float h)
{
    FillRect(c, x, y, w, h, PAL_STONE_LIGHT);
    FillRect(c, x, y + h - 1.0f, w, 1.0f, PAL_STONE_DARK);
    FillRect(c, x + w - 1.0f, y, 1.0f, h, PAL_STONE_DARK);
}

// Must come last, since the outline follows the shapes already on the canvas and anything drawn
// afterwards would go without it. It changes the caller's canvas in place and returns a copy.
Canvas Finish(Canvas& c)
{
    Outline(c, PAL_OUTLINE, 0);
    return c;
}

}  // namespace

Canvas PaintHome()
{
    Canvas c = CanvasCreate(30, 30);
    PaintGroundShadow(c, 15.0f, 27.5f, 13.0f);
    FillCircle(c, 22.5f, 2.0f, 1.6f, {224, 224, 230, 200});
    FillCircle(c, 25.0f, 1.2f, 1.1f, {224, 224, 230, 160});
    // The chimney goes in before the roof, which then hides its foot: of rows 3 to 9, the top two
    // stand clear above the ridge at y 5.
    FillRect(c, 19.0f, 3.0f, 4.0f, 7.0f, PAL_STONE);
    FillRect(c, 19.0f, 3.0f, 4.0f, 1.0f, PAL_STONE_DARK);
    PaintWall(c, 4.0f, 15.0f, 22.0f, 12.0f, {226, 200, 150, 255});
    PaintRoof(c, 4.0f, 5.0f, 22.0f, 11.0f, ROOF_RED);
    PaintDoor(c, 13.0f, 19.0f, 4.0f, 8.0f);
    PaintWindow(c, 6.5f, 19.0f, 4.0f, 3.0f);
    PaintWindow(c, 20.0f, 19.0f, 4.0f, 3.0f);
    // The doorstep starts at y 27, where wall and door end, and is 2 pixels wider than the door on
    // each side.
    FillRect(c, 11.0f, 27.0f, 8.0f, 1.0f, PAL_STONE);
    return Finish(c);
}

Canvas PaintQuarry()
{
    Canvas c = CanvasCreate(30, 30);
    PaintGroundShadow(c, 15.0f, 27.5f, 14.0f);
    FillPolygon(c, {{1.0f, 26.0f}, {2.0f, 12.0f}, {7.0f, 4.0f}, {14.0f, 2.0f}, {22.0f, 3.0f}, {28.0f, 10.0f},
                    {29.0f, 26.0f}},
                PAL_STONE);
    FillPolygon(c, {{2.0f, 12.0f}, {7.0f, 4.0f}, {14.0f, 2.0f}, {12.0f, 8.0f}, {5.0f, 14.0f}}, PAL_STONE_LIGHT);
    FillPolygon(c, {{22.0f, 3.0f}, {28.0f, 10.0f}, {29.0f, 26.0f}, {24.0f, 26.0f}, {24.0f, 10.0f}},
                PAL_STONE_DARK);
    // the cut face and the blocks taken from it
    FillRect(c, 8.0f, 11.0f, 12.0f, 9.0f, PAL_STONE_DARK);
    FillRect(c, 9.0f, 12.0f, 10.0f, 1.0f, Shade(PAL_STONE_DARK, 0.8f));
    PaintStoneBlock(c, 3.0f, 21.0f, 6.0f, 5.0f);
    PaintStoneBlock(c, 10.0f, 21.0f, 6.0f, 5.0f);
    // The upper block spans x 6.5 to 12.5 and ends at y 21, so it rests on both lower blocks and
    // covers the top of the gap line between them at 9 to 10.
    PaintStoneBlock(c, 6.5f, 16.0f, 6.0f, 5.0f);
    // a pick leaning on the blocks
    DrawLine(c, 22.0f, 26.0f, 18.0f, 15.0f, 1.2f, PAL_WOOD_LIGHT);
    // The head is painted after the handle, whose upper end at (18, 15) disappears under it.
    FillPolygon(c, {{14.5f, 16.0f}, {17.0f, 14.0f}, {21.0f, 14.0f}, {23.0f, 16.5f}, {19.0f, 15.5f}}, PAL_STONE_LIGHT);
    return Finish(c);
}

Canvas PaintDock()
{
    // a jetty reaching from the shore at the top right out over the pond
    Canvas c = CanvasCreate(30, 30);
    // The posts come before the walkway so that the deck covers their tops. The last row of each
    // is light water, marking where the post enters the pond. This is the one painter without a
    // ground shadow.
    for (Point p : {Point{23.0f, 12.0f}, Point{17.0f, 6.0f}, Point{12.0f, 23.0f}, Point{6.0f, 17.0f}}) {
        FillRect(c, p.x - 1.0f, p.y, 3.0f, 5.0f, PAL_WOOD_DARK);
        FillRect(c, p.x - 1.0f, p.y + 4.0f, 3.0f, 1.0f, PAL_WATER_LIGHT);
    }
    const std::vector<Point> walk = {{21.0f, 0.5f}, {29.5f, 9.0f}, {14.0f, 24.5f}, {5.5f, 16.0f}};
    FillPolygon(c, walk, PAL_WOOD);
    // planks across the walkway
    for (float k = 0.0f; k < 22.0f; k += 2.5f) {
        // 0.71 is about 1 / sqrt(2), so k measures pixels along the 45-degree edge. That edge,
        // from (21, 0.5) to (5.5, 16), is about 21.9 long, which is why k stops below 22; the last
        // plank line is at k 20.
        DrawLine(c, 21.0f - k * 0.71f, 0.5f + k * 0.71f, 29.5f - k * 0.71f, 9.0f + k * 0.71f, 0.7f,
                 PAL_WOOD_DARK);
    }
    DrawLine(c, 5.5f, 16.0f, 21.0f, 0.5f, 0.9f, PAL_WOOD_LIGHT);
    FillRect(c, 19.0f, 9.0f, 3.0f, 3.0f, PAL_WOOD_DARK);
    FillRing(c, 14.0f, 13.0f, 0.6f, 2.0f, {214, 190, 140, 255});
    // a rowing boat tied at the end
    FillEllipse(c, 7.0f, 25.0f, 6.0f, 3.0f, PAL_WOOD_LIGHT);
    // A smaller dark ellipse set half a pixel higher hollows out the hull and leaves a thicker rim
    // at the front.
    FillEllipse(c, 7.0f, 24.5f, 4.2f, 1.6f, PAL_WOOD_DARK);
    DrawLine(c, 9.0f, 21.0f, 12.0f, 19.0f, 0.6f, {214, 190, 140, 255});
    return Finish(c);
}

Canvas PaintSawmill()
{
    Canvas c = CanvasCreate(30, 30);
    PaintGroundShadow(c, 15.0f, 27.5f, 14.0f);
    PaintWall(c, 3.0f, 14.0f, 20.0f, 13.0f, PAL_WOOD_LIGHT);
    for (float x = 3.0f; x < 23.0f; x += 3.0f) {
        FillRect(c, x, 14.0f, 1.0f, 13.0f, PAL_WOOD);
    }
    PaintRoof(c, 3.0f, 5.0f, 20.0f, 10.0f, ROOF_TIMBER);
    // the saw blade
    FillCircle(c, 12.0f, 20.5f, 5.5f, PAL_STONE_DARK);
    for (int i = 0; i < 8; ++i) {
        // Eight teeth, 12 degrees wide and 45 apart, reach 1 pixel beyond the 5.5 disc. The wedges
        // run to the centre, so the light disc has to follow and cover all but the dark rim.
        FillWedge(c, 12.0f, 20.5f, 6.5f, i * 45.0f, i * 45.0f + 12.0f, PAL_STONE_DARK);
    }
    FillCircle(c, 12.0f, 20.5f, 4.5f, PAL_STONE_LIGHT);
    FillCircle(c, 12.0f, 20.5f, 1.2f, PAL_STONE_DARK);
    // logs waiting on the right
    for (int i = 0; i < 3; ++i) {
        // Logs 0 and 1 lie side by side at (24, 25) and (27.4, 25). Log 2 sits above them at
        // (25.7, 21.5), shifted by half their spacing so that it rests in the middle.
        float y = 25.0f - (i == 2 ? 3.5f : 0.0f);
        float x = 24.0f + (i == 1 ? 3.4f : 0.0f) + (i == 2 ? 1.7f : 0.0f);
        FillCircle(c, x, y, 1.9f, PAL_DIRT_LIGHT);
        SetPixel(c, static_cast<int>(x), static_cast<int>(y), PAL_WOOD);
    }
    return Finish(c);
}

Canvas PaintGreenhouse()
{
    Canvas c = CanvasCreate(30, 30);
    PaintGroundShadow(c, 15.0f, 27.5f, 14.0f);
    Color glass = {170, 214, 228, 255};
    Color glassLight = {222, 244, 250, 255};
    Color frame = {240, 240, 236, 255};
    FillRect(c, 2.0f, 14.0f, 26.0f, 13.0f, glass);
    FillPolygon(c, {{5.0f, 4.0f}, {25.0f, 4.0f}, {28.0f, 14.0f}, {2.0f, 14.0f}}, glassLight);
    // plants behind the glass
    for (float x : {5.0f, 10.0f, 15.0f, 20.0f, 25.0f}) {
        FillCircle(c, x, 21.0f, 2.6f, PAL_LEAF);
        FillCircle(c, x - 0.5f, 20.5f, 1.2f, PAL_LEAF_LIGHT);
    }
    SetPixel(c, 9, 22, {214, 52, 44, 255});
    SetPixel(c, 19, 20, {214, 52, 44, 255});
    SetPixel(c, 25, 22, {214, 52, 44, 255});
    // Everything behind the glass must be painted by now: this planter and the white frame go over
    // the plants.
    FillRect(c, 2.0f, 24.0f, 26.0f, 3.0f, PAL_WOOD);
    for (float x = 2.0f; x <= 27.0f; x += 6.5f) {
        FillRect(c, x, 14.0f, 1.0f, 13.0f, frame);
    }
    FillRect(c, 2.0f, 14.0f, 26.0f, 1.0f, frame);
    for (float x = 5.0f; x <= 25.0f; x += 5.0f) {
        // Roof bars fan out from the ridge to meet the wall. The factor 0.3 sends x 5 to 2, 10 to
        // 8.5, 15 to 15 and 20 to 21.5, exactly where the 6.5-pixel loop put the wall bars, so
        // changing one spacing means changing the other.
        DrawLine(c, x, 4.0f, x + (x - 15.0f) * 0.3f, 14.0f, 0.9f, frame);
    }
    FillRect(c, 5.0f, 4.0f, 20.0f, 1.0f, frame);
    return Finish(c);
}

Canvas PaintMasonry()
{
    Canvas c = CanvasCreate(30, 30);
    PaintGroundShadow(c, 15.0f, 27.5f, 14.0f);
    PaintBricks(c, 3.0f, 14.0f, 22.0f, 13.0f, PAL_STONE_LIGHT);
    PaintRoof(c, 3.0f, 5.0f, 22.0f, 10.0f, ROOF_SLATE);
    PaintDoor(c, 12.0f, 19.0f, 5.0f, 8.0f);
    PaintWindow(c, 5.5f, 18.0f, 4.0f, 3.0f);
    // a sign with a chisel, and blocks ready to go
    FillRect(c, 19.5f, 17.0f, 5.0f, 4.0f, PAL_WOOD_LIGHT);
    DrawLine(c, 20.5f, 20.0f, 23.5f, 17.8f, 1.0f, PAL_STONE_DARK);
    PaintStoneBlock(c, 24.0f, 22.0f, 5.0f, 5.0f);
    // Stands exactly on the block below: it spans y 18 to 22, and the lower one begins at 22.
    PaintStoneBlock(c, 25.0f, 18.0f, 4.0f, 4.0f);
    return Finish(c);
}

Canvas PaintFishery()
{
    Canvas c = CanvasCreate(30, 60);
    PaintGroundShadow(c, 15.0f, 57.0f, 14.0f);
    // a tall smokehouse
    PaintWall(c, 4.0f, 17.0f, 22.0f, 24.0f, PAL_WOOD_LIGHT);
    for (float x = 4.0f; x < 26.0f; x += 3.0f) {
        FillRect(c, x, 17.0f, 1.0f, 24.0f, PAL_WOOD);
    }
    PaintRoof(c, 4.0f, 5.0f, 22.0f, 13.0f, ROOF_SLATE);
    // Here the chimney follows the roof, so it stands in front of the ridge: it reaches down to y
    // 7 while the roof starts at 5.
    FillRect(c, 13.0f, 1.0f, 4.0f, 6.0f, PAL_STONE);
    FillCircle(c, 16.0f, 0.8f, 1.2f, {224, 224, 230, 200});
    PaintWindow(c, 7.0f, 21.0f, 4.0f, 3.0f);
    PaintWindow(c, 19.0f, 21.0f, 4.0f, 3.0f);
    PaintDoor(c, 12.5f, 32.0f, 5.0f, 9.0f);
    // the fish sign above the door
    FillEllipse(c, 15.0f, 27.0f, 3.5f, 1.6f, {128, 176, 214, 255});
    // The tail's point at x 12.5 lies inside the body, whose left end is at 11.5, so the two join
    // without a gap.
    FillTriangle(c, {11.0f, 25.6f}, {12.5f, 27.0f}, {11.0f, 28.4f}, {128, 176, 214, 255});
    // drying rack with the catch
    FillRect(c, 3.0f, 44.0f, 2.0f, 13.0f, PAL_WOOD_DARK);
    FillRect(c, 25.0f, 44.0f, 2.0f, 13.0f, PAL_WOOD_DARK);
    FillRect(c, 3.0f, 45.0f, 24.0f, 1.0f, PAL_WOOD);
    for (float x : {8.0f, 12.5f, 17.0f, 21.5f}) {
        FillRect(c, x, 46.0f, 1.0f, 1.0f, PAL_OUTLINE);
        // The half-pixel shift centres the fish under its one-pixel hook. The body spans y 47 to
        // 53 and the tail starts at 52.5, so they overlap; the fish end at 55, above the feet of
        // the rack at 57.
        FillEllipse(c, x + 0.5f, 50.0f, 1.4f, 3.0f, {128, 176, 214, 255});
        FillTriangle(c, {x + 0.5f, 52.5f}, {x - 1.0f, 55.0f}, {x + 2.0f, 55.0f}, {84, 124, 170, 255});
    }
    return Finish(c);
}

Canvas PaintInn()
{
    Canvas c = CanvasCreate(30, 30);
    PaintGroundShadow(c, 15.0f, 27.5f, 14.0f);
    Color plaster = {240, 226, 190, 255};
    PaintWall(c, 3.0f, 11.0f, 24.0f, 16.0f, plaster);
    // timber framing
    FillRect(c, 3.0f, 18.0f, 24.0f, 1.0f, PAL_WOOD_DARK);
    for (float x : {3.0f, 10.0f, 19.0f, 26.0f}) {
        // The beams run the full wall height; the roof painted later hides their top row, and the
        // door and lower windows are placed to fit between them.
        FillRect(c, x, 11.0f, 1.0f, 16.0f, PAL_WOOD_DARK);
    }
    DrawLine(c, 4.0f, 17.5f, 9.5f, 11.5f, 0.9f, PAL_WOOD_DARK);
    DrawLine(c, 20.0f, 11.5f, 25.5f, 17.5f, 0.9f, PAL_WOOD_DARK);
    PaintRoof(c, 3.0f, 2.0f, 24.0f, 10.0f, ROOF_THATCH);
    PaintWindow(c, 12.5f, 13.0f, 5.0f, 3.0f);
    PaintWindow(c, 5.0f, 21.0f, 3.0f, 3.0f);
    PaintWindow(c, 21.5f, 21.0f, 3.0f, 3.0f);
    PaintDoor(c, 12.5f, 21.0f, 5.0f, 6.0f);
    // hanging sign with a mug of ale
    FillRect(c, 26.0f, 13.0f, 3.0f, 1.0f, PAL_WOOD_DARK);
    FillRect(c, 25.0f, 14.0f, 4.0f, 4.0f, PAL_WOOD_LIGHT);
    FillRect(c, 26.0f, 15.0f, 2.0f, 2.0f, PAL_GOLD);
    return Finish(c);
}

Canvas PaintArmory()
{
    Canvas c = CanvasCreate(30, 30);
    PaintGroundShadow(c, 15.0f, 27.5f, 14.0f);
    PaintBricks(c, 3.0f, 13.0f, 24.0f, 14.0f, PAL_STONE);
    // battlements instead of a roof
    FillRect(c, 2.0f, 9.0f, 26.0f, 5.0f, PAL_STONE_DARK);
    for (float x = 2.0f; x < 28.0f; x += 5.0f) {
        // Merlons 3 wide every 5 pixels leave gaps of 2. They reach down to y 10, one row into the
        // parapet that starts at 9, so no seam shows.
        FillRect(c, x, 6.0f, 3.0f, 4.0f, PAL_STONE_DARK);
        FillRect(c, x, 6.0f, 3.0f, 1.0f, PAL_STONE_LIGHT);
    }
    // crossed swords behind a shield over the gate
    DrawLine(c, 8.0f, 9.0f, 22.0f, 21.0f, 1.0f, PAL_STONE_LIGHT);
    DrawLine(c, 22.0f, 9.0f, 8.0f, 21.0f, 1.0f, PAL_STONE_LIGHT);
    FillPolygon(c, {{11.0f, 10.0f}, {19.0f, 10.0f}, {19.0f, 15.0f}, {15.0f, 19.0f}, {11.0f, 15.0f}}, PAL_GOLD);
    // The same shield drawn about a pixel smaller leaves the gold as a rim. The shield covers the
    // point (15, 15) where the swords cross.
    FillPolygon(c, {{12.0f, 11.0f}, {18.0f, 11.0f}, {18.0f, 14.5f}, {15.0f, 17.5f}, {12.0f, 14.5f}},
                {58, 88, 172, 255});
    FillRect(c, 14.5f, 11.0f, 1.0f, 6.0f, PAL_GOLD);
    FillRect(c, 11.5f, 20.0f, 7.0f, 7.0f, PAL_WOOD_DARK);
    FillRect(c, 12.5f, 21.0f, 5.0f, 6.0f, PAL_WOOD);
    FillRect(c, 14.5f, 21.0f, 1.0f, 6.0f, PAL_WOOD_DARK);
    return Finish(c);
}

Canvas PaintGoldMine()
{
    Canvas c = CanvasCreate(60, 30);
    PaintGroundShadow(c, 30.0f, 27.5f, 28.0f);
    // the hillside
    FillPolygon(c, {{1.0f, 27.0f}, {6.0f, 12.0f}, {16.0f, 5.0f}, {30.0f, 2.0f}, {44.0f, 5.0f}, {54.0f, 12.0f},
                    {59.0f, 27.0f}},
                PAL_STONE);
    FillPolygon(c, {{6.0f, 12.0f}, {16.0f, 5.0f}, {30.0f, 2.0f}, {24.0f, 7.0f}, {10.0f, 14.0f}}, PAL_STONE_LIGHT);
    FillPolygon(c, {{44.0f, 5.0f}, {54.0f, 12.0f}, {59.0f, 27.0f}, {50.0f, 27.0f}}, PAL_STONE_DARK);
    // A fixed seed gives the same gold flecks on each run. The generator is local, so other
    // pictures neither affect them nor are affected.
    Rng rng = {0x601du};
    for (int i = 0; i < 14; ++i) {
        int x = RngRange(rng, 6, 53), y = RngRange(rng, 7, 24);
        // The alpha test keeps flecks off the empty canvas and the translucent shadow, and x 20 to
        // 40 is left out because the tunnel goes there. A rejected spot is not tried again, so 14
        // is an upper limit.
        if (PixelAt(c, x, y).a == 255 && (x < 20 || x > 40)) {
            SetPixel(c, x, y, PAL_GOLD);
        }
    }
    // timbered tunnel mouth
    FillRect(c, 21.0f, 10.0f, 18.0f, 17.0f, PAL_WOOD_DARK);
    FillRect(c, 24.0f, 13.0f, 12.0f, 14.0f, {26, 18, 16, 255});
    FillRect(c, 21.0f, 10.0f, 18.0f, 3.0f, PAL_WOOD);
    FillRect(c, 21.0f, 13.0f, 3.0f, 14.0f, PAL_WOOD);
    FillRect(c, 36.0f, 13.0f, 3.0f, 14.0f, PAL_WOOD);
    FillRect(c, 21.0f, 10.0f, 18.0f, 1.0f, PAL_WOOD_LIGHT);
    // rails running out of the tunnel
    FillRect(c, 25.0f, 26.0f, 30.0f, 1.0f, PAL_STONE_DARK);
    for (float x = 26.0f; x < 55.0f; x += 3.0f) {
        FillRect(c, x, 25.0f, 1.0f, 3.0f, PAL_WOOD);
    }
    // a cart heaped with gold
    FillCircle(c, 46.0f, 18.5f, 4.5f, PAL_GOLD);
    FillCircle(c, 44.0f, 17.5f, 1.4f, PAL_GOLD_LIGHT);
    FillCircle(c, 49.0f, 19.0f, 1.0f, PAL_GOLD_LIGHT);
    // The cart's body covers the lower part of the gold circle, which spans y 14 to 23, so only
    // the heap above the rim at 19 remains.
    FillPolygon(c, {{39.5f, 19.0f}, {52.5f, 19.0f}, {51.0f, 25.0f}, {41.0f, 25.0f}}, {110, 112, 124, 255});
    FillRect(c, 40.0f, 19.0f, 12.0f, 1.0f, PAL_STONE_LIGHT);
    FillCircle(c, 43.0f, 25.5f, 1.5f, PAL_OUTLINE);
    FillCircle(c, 49.0f, 25.5f, 1.5f, PAL_OUTLINE);
    return Finish(c);
}
