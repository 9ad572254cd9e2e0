// assets.h -- the shared texture and mesh catalogue
#pragma once

#include <span>

#include "engine/engine.h"

extern VEMesh* meshQuad60;
extern VEMesh* meshUnitQuad;
extern VEMesh* meshDigitCell;
extern VEMesh* meshGlyphCell;

extern VETexture* texBackground;
extern VETexture* texHud;
extern VETexture* texPlayer;
extern VETexture* texIconBerries;
extern VETexture* texIconFish;
extern VETexture* texNodeFish;
extern VETexture* texIconStone;
extern VETexture* texIconWood;
extern VETexture* texClock;
extern VETexture* texIconGold;
extern VETexture* texIconMeat;
extern VETexture* texNumbers;
extern VETexture* texText;
extern VETexture* texDarkness;
extern VETexture* texButtonBackground;
extern VETexture* texHome;
extern VETexture* texNodeForest;
extern VETexture* texNodeBushes;
extern VETexture* texTriangleArrow;
extern VETexture* texTraveller;
extern VETexture* texWorker;
extern VETexture* texBuilding;
extern VETexture* texCheck;
extern VETexture* texCannotBuild;
extern VETexture* texSmallTree;
extern VETexture* texSmallBush;
extern VETexture* texMainMenuBg;
extern VETexture* texQuarry;
extern VETexture* texDock;
extern VETexture* texSawmill;
extern VETexture* texGreenhouse;
extern VETexture* texMasonry;
extern VETexture* texFishery;
extern VETexture* texInn;
extern VETexture* texArmory;
extern VETexture* texGoldMine;
extern VETexture* texDefending;
extern VETexture* texNothing;

// One texture of the catalogue: the handle it loads into and its file.
struct TextureEntry {
    VETexture** handle;
    const char* path;
    // The two decorations leave right after the bush node on unload.
    bool unloadWithBushes = false;
};

// Every texture LoadGameAssets loads, in load order. The HUD's file is replaced by the
// tutorial variant at load time when hints are on.
std::span<const TextureEntry> TextureCatalogue();

void LoadGameAssets();
void UnloadGameAssets();

// The atlas meshes alone, for screens that only draw text (the credits).
VEMesh* BuildGlyphCellMesh();
VEMesh* BuildDigitCellMesh();

// One catalogue mesh with one texture at (x, y): textured, the given opacity, no tint change.
void DrawSprite(VEMesh* mesh, VETexture* texture, float x, float y, float degrees, float scaleX, float scaleY,
                float opacity);
// A picture the size of the whole window (the 60-unit quad scaled to 1029 x 768).
void DrawFullWindow(VETexture* texture, float opacity);
