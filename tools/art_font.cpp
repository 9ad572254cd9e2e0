// art_font.cpp -- the game's pixel font and the glyph and digit atlases built from it
#include <algorithm>

#include "tools/art.h"

namespace {

// Each glyph: rows top to bottom separated by '/', '#' ink, 'o' faint ink, '.' empty.
// Capitals and ascenders stand on rows 0-8 (the baseline is under row 8), the x-height
// is rows 3-8, descenders reach row 11.
struct GlyphRow {
    char ch;
    const char* rows;
};

const GlyphRow glyphTable[] = {
    {'a', "...../...../...../.###./....#/.####/#...#/#..##/.##.#"},
    {'b', "#..../#..../#..../####./#...#/#...#/#...#/#...#/####."},
    {'c', "...../...../...../.###./#...#/#..../#..../#...#/.###."},
    {'d', "....#/....#/....#/.####/#...#/#...#/#...#/#...#/.####"},
    {'e', "...../...../...../.###./#...#/#####/#..../#...#/.###."},
    {'f', "..##/.#../.#../####/.#../.#../.#../.#../.#.."},
    {'g', "...../...../...../.####/#...#/#...#/#...#/#...#/.####/....#/#...#/.###."},
    {'h', "#..../#..../#..../####./#...#/#...#/#...#/#...#/#...#"},
    {'i', ".../.#./.../##./.#./.#./.#./.#./###"},
    {'j', "..../...#/..../..##/...#/...#/...#/...#/...#/...#/#..#/.##."},
    {'k', "#..../#..../#..../#...#/#..#./#.#../###../#..#./#...#"},
    {'l', "##./.#./.#./.#./.#./.#./.#./.#./###"},
    {'m', "...../...../...../####./#.#.#/#.#.#/#.#.#/#.#.#/#.#.#"},
    {'n', "...../...../...../####./#...#/#...#/#...#/#...#/#...#"},
    {'o', "...../...../...../.###./#...#/#...#/#...#/#...#/.###."},
    {'p', "...../...../...../####./#...#/#...#/#...#/#...#/####./#..../#..../#...."},
    {'q', "...../...../...../.####/#...#/#...#/#...#/#...#/.####/....#/....#/....#"},
    {'r', "...../...../...../#.##./##..#/#..../#..../#..../#...."},
    {'s', "...../...../...../.####/#..../.###./....#/....#/####."},
    {'t', "..../.#../.#../####/.#../.#../.#../.#../..##"},
    {'u', "...../...../...../#...#/#...#/#...#/#...#/#...#/.####"},
    {'v', "...../...../...../#...#/#...#/#...#/.#.#./.#.#./..#.."},
    {'w', "...../...../...../#...#/#...#/#...#/#.#.#/#.#.#/.#.#."},
    {'x', "...../...../...../#...#/.#.#./..#../..#../.#.#./#...#"},
    {'y', "...../...../...../#...#/#...#/#...#/#...#/#...#/.####/....#/#...#/.###."},
    {'z', "...../...../...../#####/...#./..#../.#.../#..../#####"},
    {'A', "..##../.#..#./#....#/#....#/#....#/######/#....#/#....#/#....#"},
    {'B', "#####./#....#/#....#/#....#/#####./#....#/#....#/#....#/#####."},
    {'C', ".####./#....#/#...../#...../#...../#...../#...../#....#/.####."},
    {'D', "####../#...#./#....#/#....#/#....#/#....#/#....#/#...#./####.."},
    {'E', "######/#...../#...../#...../#####./#...../#...../#...../######"},
    {'F', "######/#...../#...../#...../#####./#...../#...../#...../#....."},
    {'G', ".####./#....#/#...../#...../#..###/#....#/#....#/#....#/.####."},
    {'H', "#....#/#....#/#....#/#....#/######/#....#/#....#/#....#/#....#"},
    {'I', "###/.#./.#./.#./.#./.#./.#./.#./###"},
    {'J', "..###/....#/....#/....#/....#/....#/#...#/#...#/.###."},
    {'K', "#....#/#...#./#..#../#.#.../##..../#.#.../#..#../#...#./#....#"},
    {'L', "#...../#...../#...../#...../#...../#...../#...../#...../######"},
    {'M', "#....#/##..##/#.##.#/#.##.#/#....#/#....#/#....#/#....#/#....#"},
    {'N', "#....#/##...#/##...#/#.#..#/#.#..#/#..#.#/#..#.#/#...##/#....#"},
    {'O', ".####./#....#/#....#/#....#/#....#/#....#/#....#/#....#/.####."},
    {'P', "#####./#....#/#....#/#....#/#####./#...../#...../#...../#....."},
    {'Q', ".####./#....#/#....#/#....#/#....#/#....#/#..#.#/#...#./.###.#"},
    {'R', "#####./#....#/#....#/#....#/#####./#..#../#...#./#....#/#....#"},
    {'S', ".####./#....#/#...../#...../.####./.....#/.....#/#....#/.####."},
    {'T', "#####/..#../..#../..#../..#../..#../..#../..#../..#.."},
    {'U', "#....#/#....#/#....#/#....#/#....#/#....#/#....#/#....#/.####."},
    {'V', "#....#/#....#/#....#/#....#/.#..#./.#..#./.#..#./..##../..##.."},
    {'W', "#....#/#....#/#....#/#....#/#.##.#/#.##.#/#.##.#/##..##/#....#"},
    {'X', "#....#/#....#/.#..#./.#..#./..##../.#..#./.#..#./#....#/#....#"},
    {'Y', "#...#/#...#/.#.#./.#.#./..#../..#../..#../..#../..#.."},
    {'Z', "######/.....#/....#./....#./...#../..#.../.#..../#...../######"},
    {'0', ".####./#....#/#...##/#..#.#/#.#..#/##...#/#....#/#....#/.####."},
    {'1', "..#../.##../#.#../..#../..#../..#../..#../..#../#####"},
    {'2', ".####./#....#/.....#/.....#/....#./...#../..#.../.#..../######"},
    {'3', ".####./#....#/.....#/.....#/..###./.....#/.....#/#....#/.####."},
    {'4', "....#./...##./..#.#./.#..#./#...#./######/....#./....#./....#."},
    {'5', "######/#...../#...../#####./.....#/.....#/.....#/#....#/.####."},
    {'6', ".####./#....#/#...../#...../#####./#....#/#....#/#....#/.####."},
    {'7', "######/.....#/....#./....#./...#../...#../..#.../..#.../..#..."},
    {'8', ".####./#....#/#....#/#....#/.####./#....#/#....#/#....#/.####."},
    {'9', ".####./#....#/#....#/#....#/.#####/.....#/.....#/#....#/.####."},
    // '(' ends abbreviations and lines in the credits, so it is drawn as a full stop
    {'(', "../../../../../../../##/##"},
    {')', "#../.#./..#/..#/..#/..#/..#/.#./#.."},
    // '*' stands before a year in the credits: the copyright sign
    {'*', ".#####./#.....#/#..##.#/#.#...#/#.#...#/#.#...#/#..##.#/#.....#/.#####."},
    {'+', "...../...../..#../..#../#####/..#../..#.."},
    {',', ".../.../.../.../.../.../.../.##/.##/.#./#.."},
    {'-', "..../..../..../..../..../####"},
    // '.' pads the start of report lines: a barely visible dot
    {'.', "./././././././.o"},
    {'/', "....#/....#/...#./...#./..#../.#.../.#.../#..../#...."},
};

constexpr int CELL_ART = 16;    // a square atlas cell, in font pixels
constexpr int ART_SCALE = 3;    // texels per font pixel
constexpr int CELL = CELL_ART * ART_SCALE;
constexpr int GLYPH_TOP = 2;    // free rows above a glyph inside its cell
constexpr int FAINT_ALPHA = 40;

const char* FindRows(char ch)
{
    for (const GlyphRow& g : glyphTable) {
        if (g.ch == ch) {
            return g.rows;
        }
    }
    return nullptr;
}

// Ink columns of a glyph: first and one past the last.
void InkColumns(const char* rows, int& first, int& end)
{
    first = 99;
    end = 0;
    int col = 0;
    for (const char* p = rows; *p != '\0'; ++p) {
        if (*p == '/') {
            col = 0;
            continue;
        }
        if (*p != '.') {
            first = std::min(first, col);
            end = std::max(end, col + 1);
        }
        ++col;
    }
    if (end == 0) {
        first = 0;
    }
}

void PaintRows(Canvas& canvas, const char* rows, int x, int y, int scale, Color c)
{
    int col = 0, row = 0;
    for (const char* p = rows; *p != '\0'; ++p) {
        if (*p == '/') {
            col = 0;
            ++row;
            continue;
        }
        if (*p != '.') {
            Color ink = *p == 'o' ? WithAlpha(c, FAINT_ALPHA) : c;
            for (int k = 0; k < scale * scale; ++k) {
                BlendPixel(canvas, x + col * scale + k % scale, y + row * scale + k / scale, ink);
            }
        }
        ++col;
    }
}

// Puts a glyph into atlas cell (column, row), centred in the middle half of the cell.
// With outlined set the glyph gets a dark rim two texels wide, which fits the middle half
// too. It is thinner than a font pixel's two sides, so that a tint, which recolours the
// rim with the digit, leaves most of the gaps between strokes open.
void PlaceInCell(Canvas& atlas, char ch, int column, int row, int outlined)
{
    const char* rows = FindRows(ch);
    int first, end;
    InkColumns(rows, first, end);
    int left = CELL_ART / 4 + (CELL_ART / 2 - (end - first)) / 2 - first;
    Canvas cell = CanvasCreate(CELL_ART, CELL_ART);
    PaintRows(cell, rows, left, GLYPH_TOP, 1, PAL_WHITE);
    Canvas texels = Upscale(cell, ART_SCALE);
    if (outlined) {
        Outline(texels, PAL_OUTLINE, 1);
        Outline(texels, PAL_OUTLINE, 0);
    }
    Blit(atlas, texels, column * CELL, row * CELL);
}

}  // namespace

void PaintGlyph(Canvas& canvas, char ch, int x, int y, Color c)
{
    const char* rows = FindRows(ch);
    if (rows != nullptr) {
        PaintRows(canvas, rows, x, y, 1, c);
    }
}

Canvas TextPicture(const std::string& text, Color c)
{
    // proportional layout for painted titles: each glyph's own width plus one free column
    int width = 0;
    for (char ch : text) {
        const char* rows = FindRows(ch);
        int first, end;
        if (rows == nullptr) {
            width += 4;
            continue;
        }
        InkColumns(rows, first, end);
        width += end - first + 1;
    }
    Canvas canvas = CanvasCreate(std::max(1, width - 1), 12);
    int x = 0;
    for (char ch : text) {
        const char* rows = FindRows(ch);
        if (rows == nullptr) {
            x += 4;
            continue;
        }
        int first, end;
        InkColumns(rows, first, end);
        PaintRows(canvas, rows, x - first, 0, 1, c);
        x += end - first + 1;
    }
    return canvas;
}

Canvas MakeTextAtlas()
{
    Canvas atlas = CanvasCreate(26 * CELL, 3 * CELL);
    for (int i = 0; i < 26; ++i) {
        PlaceInCell(atlas, static_cast<char>('a' + i), i, 0, 0);
        PlaceInCell(atlas, static_cast<char>('A' + i), i, 1, 0);
    }
    // symbol row: the six resource icons, then an empty cell for the apostrophe,
    // then the white marks "(" to "/"
    int iconSize = CELL / 2;
    for (int i = 0; i < ICON_COUNT; ++i) {
        Canvas icon = PaintIcon(static_cast<IconKind>(i), iconSize);
        Blit(atlas, icon, i * CELL + CELL / 4, 2 * CELL + (GLYPH_TOP + 2) * ART_SCALE - 4);
    }
    const char* marks = "()*+,-./";
    for (int i = 0; marks[i] != '\0'; ++i) {
        PlaceInCell(atlas, marks[i], 7 + i, 2, 0);
    }
    return atlas;
}

Canvas MakeNumbersAtlas()
{
    // Digits are drawn untinted on dark panels and on light parchment alike, so they are
    // white with a dark rim.
    Canvas atlas = CanvasCreate(10 * CELL, CELL);
    for (int d = 0; d < 10; ++d) {
        PlaceInCell(atlas, static_cast<char>('0' + d), d, 0, 1);
    }
    return atlas;
}
