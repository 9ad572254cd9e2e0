// art.h -- the painters of every picture the game reads, and the palette they share
#pragma once

#include <string>

#include "tools/art_canvas.h"

// One palette for the whole game: warm outlines, meadow greens, earth and timber.
constexpr Color PAL_OUTLINE = {44, 30, 26, 255};
constexpr Color PAL_GRASS = {104, 162, 72, 255};
constexpr Color PAL_GRASS_DARK = {78, 134, 60, 255};
constexpr Color PAL_GRASS_LIGHT = {132, 184, 86, 255};
constexpr Color PAL_LEAF = {58, 124, 58, 255};
constexpr Color PAL_LEAF_DARK = {36, 88, 48, 255};
constexpr Color PAL_LEAF_LIGHT = {96, 164, 74, 255};
constexpr Color PAL_DIRT = {176, 136, 88, 255};
constexpr Color PAL_DIRT_DARK = {140, 104, 68, 255};
constexpr Color PAL_DIRT_LIGHT = {198, 162, 110, 255};
constexpr Color PAL_WOOD = {138, 88, 50, 255};
constexpr Color PAL_WOOD_DARK = {98, 62, 38, 255};
constexpr Color PAL_WOOD_LIGHT = {176, 122, 72, 255};
constexpr Color PAL_STONE = {146, 144, 150, 255};
constexpr Color PAL_STONE_DARK = {100, 98, 110, 255};
constexpr Color PAL_STONE_LIGHT = {190, 188, 194, 255};
constexpr Color PAL_WATER = {62, 128, 196, 255};
constexpr Color PAL_WATER_DARK = {42, 92, 158, 255};
constexpr Color PAL_WATER_LIGHT = {124, 182, 228, 255};
constexpr Color PAL_ROOF = {178, 66, 52, 255};
constexpr Color PAL_ROOF_DARK = {128, 44, 40, 255};
constexpr Color PAL_GOLD = {242, 194, 50, 255};
constexpr Color PAL_GOLD_DARK = {186, 132, 28, 255};
constexpr Color PAL_GOLD_LIGHT = {255, 238, 150, 255};
constexpr Color PAL_PARCHMENT = {238, 222, 180, 255};
constexpr Color PAL_PARCHMENT_DARK = {206, 180, 130, 255};
constexpr Color PAL_SKIN = {236, 188, 148, 255};
constexpr Color PAL_WINDOW = {255, 214, 110, 255};
constexpr Color PAL_WHITE = {255, 255, 255, 255};

// The six resource icons, in the order of the text atlas's symbol row.
enum IconKind {
    ICON_GOLD,
    ICON_FISH,
    ICON_BERRIES,
    ICON_WOOD,
    ICON_STONE,
    ICON_MEAT,
    ICON_COUNT,
};

// art_font.cpp: the pixel font and the two text atlases.
Canvas TextPicture(const std::string& text, Color c);  // one art pixel per font pixel
Canvas MakeTextAtlas();
Canvas MakeNumbersAtlas();
void PaintGlyph(Canvas& canvas, char ch, int x, int y, Color c);  // glyph's top-left at (x, y)

// art_icons.cpp: icons, menu marks and small interface pieces.
Canvas PaintIcon(IconKind kind, int pixels);  // outlined, pixels x pixels
Canvas MakeIcon(IconKind kind);               // the 60 x 60 texture
Canvas MakeCheckMark();
Canvas MakeCannotBuildMark();
Canvas MakeBuildingMark();
Canvas MakeDefendingMark();
Canvas MakeNothingMark();
Canvas MakeTriangleArrow();
Canvas MakeButtonBackground();
Canvas MakeDarkness();
Canvas MakeWindowIconArt();  // 32 x 32 art, scaled up or halved for each icon size

// art_world.cpp: the map and everything standing on it.
Canvas MakeBackground();
Canvas PaintForest();      // 60 x 120 art
Canvas PaintBerryBush();   // 30 x 30 art
Canvas PaintPond();        // 30 x 30 art
Canvas PaintSmallTree();   // 30 x 60 art
Canvas PaintPineGrove();   // 50 x 50 art, for the controls pages
Canvas MakeSmallBush();
Canvas PaintPlayer();      // 16 x 16 art, facing left
Canvas PaintTraveller();
Canvas PaintWorker();

// art_buildings.cpp: the home and the nine buildings, 30 art pixels to a 60-unit tile.
Canvas PaintHome();
Canvas PaintQuarry();
Canvas PaintDock();
Canvas PaintSawmill();
Canvas PaintGreenhouse();
Canvas PaintMasonry();
Canvas PaintFishery();   // 30 x 60 art
Canvas PaintInn();
Canvas PaintArmory();
Canvas PaintGoldMine();  // 60 x 30 art

// art_screens.cpp: full-window layers, the clock, the logo and the controls pictures.
Canvas MakeHud(int withTutorialStrip);
Canvas MakeClock();
Canvas MakeMainMenuBackground();
Canvas MakeSplash();
Canvas MakeTradePicture();
Canvas MakeTravellerPicture();
Canvas MakeGoldminePicture();
Canvas MakeBerryBushPicture();
Canvas MakeStonesPicture();
Canvas MakeTreesPicture();
Canvas MakeFishPicture();
