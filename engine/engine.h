// engine.h -- the engine operations the game relies on: window, frames, keyboard, drawing, vectors
#pragma once

#include <cstdint>

// Window messages our engine sends to the program's window procedure.
enum VEWindowMessage : unsigned {
    VE_WM_CREATE = 1,
    VE_WM_DESTROY = 2,
    VE_WM_MOVE = 3,
    VE_WM_SIZE = 5,      // the window went fullscreen (wParam 1) or back to windowed (0)
    VE_WM_ACTIVATE = 6,  // the window got (wParam 1) or lost (0) the keyboard focus
    VE_WM_PAINT = 15,
};

using VEWindowProc = long (*)(void* window, unsigned message, uintptr_t wParam, intptr_t lParam);

// Start-up record, filled by the program and passed by address to VESysInit.
struct EngineInitRecord {
    int flagA;            // engine flag, 1
    int flagB;            // engine flag, 0
    void* instance;       // module that owns the window; unused here
    int showCommand;      // how the window is first shown
    int width;            // client width in pixels
    int height;           // client height in pixels
    int reserved;         // engine value, 0
    int frameRate;        // frame-rate limit, frames per second
    VEWindowProc windowProc;
    int classStyle;       // kept for the record; the engine's windows always redraw whole
    unsigned windowStyle; // caption, system menu, minimise box: a fixed-size window
    int flagC;            // engine flag, 1
};

struct VEVec2 {
    float x;
    float y;
};

struct VETexture;  // opaque; never null from VEGfxTextureLoad, distinct per load
struct VEMesh;     // opaque; a list of textured triangles

// System
int VESysInit(EngineInitRecord* record);  // 0 = failure
void VESysExit();
void VESysReset();
void VESysFrameStart();
void VESysFrameEnd();
int VESysDoesWindowExist();
void* VESysGetWindowHandle();
void VESysSetWindowTitle(const char* title);
int VESysSetWindowIcon(int resourceId);   // the image embedded under that id; 0 = none
// Makes the files written so far outlive the program (a browser's store is written
// back); 0: they may be lost.
int VESysPersistFiles();
long VESysDefaultWindowProc(void* window, unsigned message, uintptr_t wParam, intptr_t lParam);
int VESysGetFullscreen();                 // 1 while the window fills the screen
// As F11 would; VE_WM_SIZE follows at the next frame. Before VESysInit: how the window opens.
void VESysSetFullscreen(int fullscreen);
// 1 when the window lost the keyboard focus and has not had it back since; reading it
// clears it, so each loss is seen once.
int VESysWindowFocusLost();

// Keyboard, by Windows virtual-key code
void VEInputShowCursor(int show);
void VEInputInit();
void VEInputReset();
void VEInputUpdate();
unsigned char VEInputCheckCurr(int key);
unsigned char VEInputCheckTriggered(int key);
unsigned char VEInputCheckReleased(int key);

// Length of the last frame in seconds
float VEFrameRateControllerGetFrameTime();

// The engine's modes: meshes draw as triangle lists, coloured by their texture, and
// blend by alpha or not at all.
constexpr int VE_DRAW_TRIANGLES = 3;
constexpr int VE_RENDER_TEXTURED = 2;
constexpr int VE_BLEND_NONE = 0;
constexpr int VE_BLEND_ALPHA = 1;

// Meshes: every vertex carries a position, a colour and texture coordinates
void VEGfxMeshStart();
void VEGfxTriAdd(float x0, float y0, uint32_t c0, float u0, float v0,
                 float x1, float y1, uint32_t c1, float u1, float v1,
                 float x2, float y2, uint32_t c2, float u2, float v2);
VEMesh* VEGfxMeshEnd();
void VEGfxMeshDraw(VEMesh* mesh, int drawMode);  // VE_DRAW_TRIANGLES
void VEGfxMeshFree(VEMesh* mesh);

// Textures: PNG files; a missing or broken file gives a texture that shows nothing
VETexture* VEGfxTextureLoad(const char* path);
void VEGfxTextureUnload(VETexture* texture);
void VEGfxTextureSet(VETexture* texture, float uOffset, float vOffset);  // null: untextured

// Drawing state
void VEGfxSetRenderMode(int mode);  // VE_RENDER_TEXTURED
void VEGfxSetBlendMode(int mode);   // VE_BLEND_ALPHA or VE_BLEND_NONE
void VEGfxSetBlendColor(float r, float g, float b, float a);
void VEGfxSetTintColor(float r, float g, float b, float a);
void VEGfxSetTransparency(float opacity);
void VEGfxSetFullTransform(float x, float y, float degrees, float scaleX, float scaleY);
void VEGfxSetPosition(float x, float y);
void VEGfxSetBackgroundColor(float r, float g, float b);
float VEGfxGetWinMaxX();
float VEGfxGetWinMaxY();

// 2D vectors: result first; the result may alias an operand
void VEVec2Zero(VEVec2* result);
void VEVec2Add(VEVec2* result, const VEVec2* a, const VEVec2* b);
void VEVec2Sub(VEVec2* result, const VEVec2* a, const VEVec2* b);
void VEVec2Scale(VEVec2* result, const VEVec2* a, float scale);
void VEVec2Normalize(VEVec2* result, const VEVec2* a);
void VEVec2FromAngle(VEVec2* result, float radians);
float VEVec2SquareLength(const VEVec2* a);
float VEVec2SquareDistance(const VEVec2* a, const VEVec2* b);
