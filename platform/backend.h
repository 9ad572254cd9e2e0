// backend.h -- what the files of the engine backend share among themselves (never game code)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

// A loaded picture. The pixels stay here for the renderer, which uploads them lazily.
struct VETexture {
    std::string path;           // as passed to the load
    int loaded = 0;             // 1: the file decoded
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first
    unsigned glName = 0;        // 0 until the renderer has uploaded it
    int registryIndex = -1;
};

struct VEMesh {
    std::vector<PlatformVertex> vertices;
    int registryIndex = -1;
};

// The drawing state in force for the next draw.
struct DrawState {
    VETexture* texture;
    float uOffset, vOffset;
    int renderMode;
    int blendMode;
    float blend[4];
    float tint[4];
    float transparency;
    float x, y, degrees, scaleX, scaleY;
};

// engine_core.cpp
void DrawStateReset();
void DrawFrameBegin();
void DrawFrameEnd();
void MeshesReleaseAll();
float BackgroundColor(int channel);

// texture_store.cpp
void TexturesReleaseAll();
VETexture* const* TextureRegistry(int* count);

// asset_path.cpp: one place that turns "Assets/..." into a file we can open
std::string ResolveAssetPath(const char* path);

// input.cpp
void InputQueueSystemKey(int key, int down);  // dropped when input is scripted
void InputReleaseHeldKeys();                  // focus lost: let go of everything
void InputClearAll();

// frame_clock.cpp
void FrameClockReset(int frameRate);
void FrameClockBeginFrame(int windowShown);
void FrameClockEndFrame(int windowShown);

// system.cpp
void SystemSendMessage(unsigned message, uintptr_t wParam, intptr_t lParam);
void SystemWindowClosed();  // the user (or SIGTERM) closed the window
int SystemWindowShown();     // a real window is up and presenting

// window_sdl.cpp
void SdlQuitIfUnused();  // SDL down once neither video nor audio needs it
int SdlWindowOpen(int width, int height, int offscreen, int showCursor);
void SdlWindowClose();
void SdlPumpEvents();
void SdlWindowPresent();
void* SdlWindowHandle();
void SdlSetTitle(const char* title);
int SdlSetIcon(int resourceId);
void SdlShowCursor(int show);
int IconResourceFind(int resourceId, int* width, int* height, const unsigned char** rgba);

// renderer_gl.cpp
int RendererInit(int width, int height);
void RendererShutdown();
void RendererBeginFrame();
void RendererSubmit(const VEMesh& mesh, const DrawState& state);
void RendererEndFrame();
void RendererForgetTexture(VETexture* texture);
