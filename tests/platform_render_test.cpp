// platform_render_test.cpp -- the real OpenGL renderer read back from SDL's offscreen video driver
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "file_fixture.h"
#include "platform/platform.h"
#include "platform/renderer.h"

namespace {

namespace fs = std::filesystem;

using Rgba = std::array<int, 4>;

// A tiny PNG writer (stored deflate blocks), so the tests make their own pictures.
uint32_t Crc(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBig32(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBig32(out, static_cast<uint32_t>(data.size()));
    std::string typed = std::string(type) + data;
    out += typed;
    PutBig32(out, Crc(typed));
}

std::string EncodePng(int width, int height, const std::vector<Rgba>& pixels)
{
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        for (int x = 0; x < width; ++x)
            for (int c : pixels[y * width + x])
                raw += static_cast<char>(c);
    }
    std::string zlib = "\x78\x01";
    zlib += '\x01';  // one final stored block
    uint16_t length = static_cast<uint16_t>(raw.size());
    zlib += static_cast<char>(length & 0xFF);
    zlib += static_cast<char>(length >> 8);
    zlib += static_cast<char>(~length & 0xFF);
    zlib += static_cast<char>((~length >> 8) & 0xFF);
    zlib += raw;
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, (b << 16) | a);
    std::string header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", "");
    return png;
}

fs::path TempDir()
{
    return TempFolder("hearthmoor_render_" + std::to_string(getpid()));
}

constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba GREEN{0, 255, 0, 255};
constexpr Rgba BLUE{0, 0, 255, 255};
constexpr Rgba WHITE{255, 255, 255, 255};

VEMesh* Quad(float uMax, float vMax)
{
    VEGfxMeshStart();
    VEGfxTriAdd(-0.5f, -0.5f, 0, 0.0f, vMax, 0.5f, -0.5f, 0, uMax, vMax, -0.5f, 0.5f, 0, 0.0f, 0.0f);
    VEGfxTriAdd(0.5f, -0.5f, 0, uMax, vMax, 0.5f, 0.5f, 0, uMax, 0.0f, -0.5f, 0.5f, 0, 0.0f, 0.0f);
    return VEGfxMeshEnd();
}

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformConfig config;
        config.glOffscreen = 1;
        config.scriptedInput = 1;
        config.fixedFrameTime = 1.0f / 60.0f;
        PlatformConfigure(config);
        EngineInitRecord record{1, 0, nullptr, 1, 1024, 768, 0, 60, nullptr, 3, 0x00CA0000u, 1};
        ASSERT_EQ(VESysInit(&record), 1) << "no OpenGL 3.3 on the offscreen driver";
        quad = Quad(1.0f, 1.0f);
    }

    void TearDown() override { VESysExit(); }

    // The pixel at world (x, y), read from the last presented frame.
    Rgba At(float x, float y)
    {
        int column = static_cast<int>(x + 512.0f);
        int row = static_cast<int>(384.0f - y);
        const uint8_t* p = &pixels[(static_cast<size_t>(row) * 1024 + column) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    void Present()
    {
        VESysFrameEnd();
        ASSERT_EQ(PlatformReadPixels(pixels), 1);
        ASSERT_EQ(pixels.size(), 1024u * 768u * 4u);
    }

    // Draws the quad with the neutral state, then lets the caller change it.
    void DrawQuad(float size)
    {
        VEGfxSetFullTransform(0.0f, 0.0f, 0.0f, size, size);
        VEGfxMeshDraw(quad, 3);
    }

    VEMesh* quad = nullptr;
    std::vector<uint8_t> pixels;
};

void ExpectNear(const Rgba& got, const Rgba& want, const std::string& what)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], want[c], 2) << what << " channel " << c;
}

struct ColourCase {
    const char* name;
    float blend[4];
    float tint[4];
    float transparency;
    int blendMode;
    Rgba expected;
};

const ColourCase colourCases[] = {
    {"neutral untextured is white", {0, 0, 0, 0}, {1, 1, 1, 1}, 1.0f, 1, WHITE},
    {"blend with alpha 1 shows its colour", {1, 0, 0, 1}, {1, 1, 1, 1}, 1.0f, 1, RED},
    {"blend with alpha 0.5 goes half way", {0, 0, 1, 0.5f}, {1, 1, 1, 1}, 1.0f, 1, {128, 128, 255, 255}},
    {"tint multiplies", {1, 1, 1, 1}, {0.5f, 1, 0, 1}, 1.0f, 1, {128, 255, 0, 255}},
    {"transparency scales opacity", {1, 0, 0, 1}, {1, 1, 1, 1}, 0.5f, 1, {128, 0, 0, 255}},
    {"tint alpha scales opacity", {0, 1, 0, 1}, {1, 1, 1, 0.25f}, 1.0f, 1, {0, 64, 0, 255}},
    {"no blending ignores opacity", {1, 0, 0, 1}, {1, 1, 1, 1}, 0.5f, 0, RED},
};

}  // namespace

TEST_F(OffscreenRender, ColourMeaningOfEveryDraw)
{
    for (const ColourCase& c : colourCases) {
        VESysFrameStart();
        VEGfxSetBlendMode(c.blendMode);
        VEGfxSetBlendColor(c.blend[0], c.blend[1], c.blend[2], c.blend[3]);
        VEGfxSetTintColor(c.tint[0], c.tint[1], c.tint[2], c.tint[3]);
        VEGfxSetTransparency(c.transparency);
        VEGfxTextureSet(nullptr, 0.0f, 0.0f);
        DrawQuad(100.0f);
        Present();
        ExpectNear(At(0.0f, 0.0f), c.expected, c.name);
        ExpectNear(At(300.0f, 200.0f), {0, 0, 0, 255}, c.name);
    }
}

TEST_F(OffscreenRender, BackgroundColourClearsEveryFrame)
{
    VEGfxSetBackgroundColor(0.0f, 0.0f, 1.0f);
    VESysFrameStart();
    VEGfxSetBlendColor(1.0f, 0.0f, 0.0f, 1.0f);
    DrawQuad(100.0f);
    Present();
    ExpectNear(At(0.0f, 0.0f), RED, "quad");
    ExpectNear(At(-500.0f, 380.0f), BLUE, "corner");
    VESysFrameStart();
    Present();
    ExpectNear(At(0.0f, 0.0f), BLUE, "cleared");
}

TEST_F(OffscreenRender, QuadCoversItsPixelsAndYGoesUp)
{
    VESysFrameStart();
    VEGfxSetBlendColor(1.0f, 0.0f, 0.0f, 1.0f);
    VEGfxSetFullTransform(100.0f, 50.0f, 0.0f, 40.0f, 20.0f);
    VEGfxMeshDraw(quad, 3);
    Present();
    // Spans x 80..120 and y 40..60 in world units: pixels columns 592..631, rows 324..343.
    ExpectNear(At(80.5f, 40.5f), RED, "lower left inside");
    ExpectNear(At(119.5f, 59.5f), RED, "upper right inside");
    ExpectNear(At(79.5f, 50.0f), {0, 0, 0, 255}, "left of it");
    ExpectNear(At(120.5f, 50.0f), {0, 0, 0, 255}, "right of it");
    ExpectNear(At(100.0f, 60.5f), {0, 0, 0, 255}, "above it");
    ExpectNear(At(100.0f, -50.0f), {0, 0, 0, 255}, "mirror below the centre");
}

TEST_F(OffscreenRender, RotationIsCounterClockwiseAfterScaling)
{
    // Left half red, right half green: after a quarter turn counter-clockwise the green
    // half points up, and the long side of the scaled quad stands upright.
    fs::path dir = TempDir();
    std::string path = WriteFile(dir / "halves.png", EncodePng(2, 1, {RED, GREEN}));
    VETexture* halves = VEGfxTextureLoad(path.c_str());
    ASSERT_EQ(PlatformTextureLoaded(halves), 1);
    VESysFrameStart();
    VEGfxTextureSet(halves, 0.0f, 0.0f);
    VEGfxSetFullTransform(-100.0f, 0.0f, 90.0f, 200.0f, 20.0f);
    VEGfxMeshDraw(quad, 3);
    Present();
    ExpectNear(At(-100.0f, 90.0f), GREEN, "top end");
    ExpectNear(At(-100.0f, -90.0f), RED, "bottom end");
    ExpectNear(At(-100.0f, 105.0f), {0, 0, 0, 255}, "past the top");
    ExpectNear(At(-115.0f, 0.0f), {0, 0, 0, 255}, "beside it");
    ExpectNear(At(-191.0f, 0.0f), {0, 0, 0, 255}, "where it lay before turning");
    fs::remove_all(dir);
}

TEST_F(OffscreenRender, TextureOffsetSelectsACellAndVZeroIsTheTop)
{
    // Four cells in a row over two rows: the top row red, green, blue, white; the bottom
    // row all black.
    std::vector<Rgba> cells = {RED, GREEN, BLUE, WHITE};
    for (int i = 0; i < 4; ++i)
        cells.push_back({0, 0, 0, 255});
    fs::path dir = TempDir();
    std::string path = WriteFile(dir / "atlas.png", EncodePng(4, 2, cells));
    VETexture* atlas = VEGfxTextureLoad(path.c_str());
    VEMesh* cell = Quad(0.25f, 0.5f);
    const Rgba expected[] = {RED, GREEN, BLUE, WHITE};
    for (int column = 0; column < 4; ++column) {
        VESysFrameStart();
        VEGfxTextureSet(atlas, column / 4.0f, 0.0f);
        VEGfxSetFullTransform(0.0f, 0.0f, 0.0f, 64.0f, 64.0f);
        VEGfxMeshDraw(cell, 3);
        VEGfxTextureSet(atlas, column / 4.0f, 0.5f);
        VEGfxSetFullTransform(200.0f, 0.0f, 0.0f, 64.0f, 64.0f);
        VEGfxMeshDraw(cell, 3);
        Present();
        ExpectNear(At(0.0f, 0.0f), expected[column], "cell " + std::to_string(column));
        ExpectNear(At(200.0f, 0.0f), {0, 0, 0, 255}, "second row");
    }
    fs::remove_all(dir);
}

TEST_F(OffscreenRender, TextureAlphaBlendsOverWhatIsBehind)
{
    fs::path dir = TempDir();
    std::string path = WriteFile(dir / "glass.png", EncodePng(1, 1, {{0, 0, 255, 128}}));
    VETexture* glass = VEGfxTextureLoad(path.c_str());
    VESysFrameStart();
    VEGfxSetBlendColor(1.0f, 0.0f, 0.0f, 1.0f);
    DrawQuad(100.0f);
    VEGfxSetBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
    VEGfxTextureSet(glass, 0.0f, 0.0f);
    DrawQuad(50.0f);
    Present();
    ExpectNear(At(0.0f, 0.0f), {127, 0, 128, 255}, "half blue over red");
    ExpectNear(At(40.0f, 0.0f), RED, "red around it");
    fs::remove_all(dir);
}

// The night's dark layer creeps on every frame; by less than the window's 255ths it
// leaves the frame as it was, so the kept picture is not thrown away for nothing.
TEST_F(OffscreenRender, ADarkLayerCreepingByLessThanAStepLeavesTheFrameAsItWas)
{
    auto frameUnder = [this](float opacity) {
        VESysFrameStart();
        VEGfxTextureSet(nullptr, 0.0f, 0.0f);
        VEGfxSetTransparency(1.0f);
        VEGfxSetBlendColor(1.0f, 0.0f, 0.0f, 1.0f);
        DrawQuad(100.0f);
        VEGfxSetBlendColor(0.0f, 0.0f, 0.0f, 1.0f);
        VEGfxSetTransparency(opacity);
        VEGfxSetFullTransform(0.0f, 0.0f, 0.0f, 1024.0f, 768.0f);
        VEGfxMeshDraw(quad, 3);
        Present();
        const RenderFrame& frame = BatchFrame();
        const auto* bytes = reinterpret_cast<const uint8_t*>(frame.vertices.data());
        return std::vector<uint8_t>(bytes, bytes + frame.vertices.size() * sizeof(RenderVertex));
    };
    struct Case {
        float opacity, crept;
        bool same;
        int red;  // under the second layer
    };
    const Case cases[] = {
        {16.0f / 255, 16.0f / 255 + 1.0e-6f, true, 239},
        {16.0f / 255, 16.3f / 255, true, 239},
        {16.0f / 255, 17.0f / 255, false, 238},
        {0.1f / 255, 0.4f / 255, true, 255},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> before = frameUnder(c.opacity);
        std::vector<uint8_t> after = frameUnder(c.crept);
        EXPECT_EQ(before == after, c.same) << c.opacity * 255 << " then " << c.crept * 255 << " 255ths";
        ExpectNear(At(0.0f, 0.0f), {c.red, 0, 0, 255}, "red under the layer");
    }
}

TEST_F(OffscreenRender, BrokenPicturesDrawNothing)
{
    fs::path dir = TempDir();
    std::string good = EncodePng(1, 1, {GREEN});
    const std::string files[] = {
        (dir / "missing.png").string(),
        WriteFile(dir / "empty.png", ""),
        WriteFile(dir / "garbage.png", "this is not a picture at all, just words"),
        WriteFile(dir / "truncated.png", good.substr(0, good.size() / 2)),
    };
    for (const std::string& file : files) {
        VETexture* broken = VEGfxTextureLoad(file.c_str());
        ASSERT_NE(broken, nullptr) << file;
        EXPECT_EQ(PlatformTextureLoaded(broken), 0) << file;
        VESysFrameStart();
        VEGfxSetBlendColor(1.0f, 0.0f, 0.0f, 1.0f);
        VEGfxTextureSet(broken, 0.0f, 0.0f);
        DrawQuad(100.0f);
        VEGfxTextureSet(nullptr, 0.0f, 0.0f);
        VEGfxSetFullTransform(200.0f, 0.0f, 0.0f, 50.0f, 50.0f);
        VEGfxMeshDraw(quad, 3);
        Present();
        ExpectNear(At(0.0f, 0.0f), {0, 0, 0, 255}, file);
        ExpectNear(At(200.0f, 0.0f), RED, "the draw after it, " + file);
    }
    fs::remove_all(dir);
}

TEST_F(OffscreenRender, DrawsBatchByTextureAndBlendMode)
{
    fs::path dir = TempDir();
    std::string path = WriteFile(dir / "glyphs.png", EncodePng(2, 1, {WHITE, RED}));
    VETexture* glyphs = VEGfxTextureLoad(path.c_str());
    VETexture* other = VEGfxTextureLoad(path.c_str());
    VEMesh* cell = Quad(0.5f, 1.0f);
    struct BatchCase {
        const char* name;
        VETexture* odd;  // texture of every second draw
        int oddBlendMode;
        int expectedCalls;
    };
    // Small pictures and untextured draws share one atlas, so only the blend mode splits
    // a run of them.
    const BatchCase cases[] = {
        {"one texture, colours and places vary", glyphs, 1, 1},
        {"two small textures alternating", other, 1, 1},
        {"blend mode alternating", glyphs, 0, 300},
        {"untextured between glyphs", nullptr, 1, 1},
    };
    for (const BatchCase& c : cases) {
        VESysFrameStart();
        for (int i = 0; i < 300; ++i) {
            bool odd = i % 2 == 1;
            VEGfxSetBlendMode(odd ? c.oddBlendMode : 1);
            VEGfxSetBlendColor(1.0f, 1.0f, 1.0f, (i % 7) / 7.0f);
            VEGfxSetTransparency(0.5f + (i % 3) / 6.0f);
            VEGfxTextureSet(odd ? c.odd : glyphs, (i % 2) * 0.5f, 0.0f);
            VEGfxSetFullTransform(-500.0f + (i % 30) * 32.0f, 300.0f - (i / 30) * 32.0f, 0.0f, 30.0f, 30.0f);
            VEGfxMeshDraw(cell, 3);
        }
        Present();
        EXPECT_EQ(PlatformGlDrawCalls(), c.expectedCalls) << c.name;
    }
    VESysFrameStart();
    Present();
    EXPECT_EQ(PlatformGlDrawCalls(), 0);
    fs::remove_all(dir);
}

TEST_F(OffscreenRender, UnloadedAndReloadedTexturesKeepDrawing)
{
    fs::path dir = TempDir();
    std::string path = WriteFile(dir / "green.png", EncodePng(1, 1, {GREEN}));
    for (int round = 0; round < 3; ++round) {
        VETexture* green = VEGfxTextureLoad(path.c_str());
        VESysFrameStart();
        VEGfxTextureSet(green, 0.0f, 0.0f);
        DrawQuad(100.0f);
        // Unloading after the draw, before the frame ends, must not spoil it.
        VEGfxTextureUnload(green);
        Present();
        ExpectNear(At(0.0f, 0.0f), GREEN, "round " + std::to_string(round));
    }
    EXPECT_EQ(PlatformTextureCount(), 0);
    fs::remove_all(dir);
}

TEST_F(OffscreenRender, SavedPngHoldsThePresentedFrame)
{
    fs::path dir = TempDir();
    VESysFrameStart();
    VEGfxSetBlendColor(0.0f, 1.0f, 0.0f, 1.0f);
    DrawQuad(100.0f);
    Present();
    std::string saved = (dir / "frame.png").string();
    ASSERT_EQ(PlatformSavePng(saved.c_str()), 1);
    // Read it back through the engine itself.
    VETexture* frame = VEGfxTextureLoad(saved.c_str());
    ASSERT_EQ(PlatformTextureLoaded(frame), 1);
    VESysFrameStart();
    VEGfxSetBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
    VEGfxTextureSet(frame, 0.0f, 0.0f);
    VEGfxSetFullTransform(0.0f, 0.0f, 0.0f, 1024.0f, 768.0f);
    VEGfxMeshDraw(quad, 3);
    Present();
    ExpectNear(At(0.0f, 0.0f), GREEN, "centre");
    ExpectNear(At(-400.0f, 300.0f), {0, 0, 0, 255}, "corner");
    fs::remove_all(dir);
}

TEST_F(OffscreenRender, ClosedWindowLeavesEveryCallHarmless)
{
    PlatformCloseWindow();
    EXPECT_EQ(VESysDoesWindowExist(), 0);
    for (int frame = 0; frame < 60; ++frame) {
        VESysFrameStart();
        VEInputUpdate();
        VEGfxSetBlendColor(1.0f, 0.0f, 0.0f, 1.0f);
        DrawQuad(100.0f);
        VESysFrameEnd();
    }
    EXPECT_FLOAT_EQ(VEFrameRateControllerGetFrameTime(), 1.0f / 60.0f);
    EXPECT_EQ(PlatformReadPixels(pixels), 0);
    VETexture* later = VEGfxTextureLoad("Assets/Art/Anything.png");
    EXPECT_NE(later, nullptr);
    VEGfxTextureUnload(later);
}

// The Assets folder HEARTHMOOR_ASSETS names, else the one beside the executable, else the
// installed one; never one in the working directory, which may be anyone's.
TEST(AssetPaths, FoundWhereNamedOrBesideTheExecutableNeverInTheWorkingDirectory)
{
    fs::path original = fs::current_path();
    fs::path dir = TempDir();
    std::string picture = EncodePng(1, 1, {GREEN});
    PlatformConfig config;
    config.headless = 1;
    PlatformConfigure(config);
    fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    ASSERT_FALSE(fs::exists(exeDir / "Assets"));
    std::string probe = "Assets/Art/Probe" + std::to_string(getpid()) + ".png";

    // A named folder is used as it is.
    WriteFile(dir / "named" / "Art" / probe.substr(11), picture);
    {
        NamedAssets named(dir / "named");
        EXPECT_EQ(PlatformResolveAssetPath(probe.c_str()), (dir / "named").string() + "/" + probe.substr(7));
        EXPECT_EQ(PlatformTextureLoaded(VEGfxTextureLoad(probe.c_str())), 1);
    }
    unsetenv("HEARTHMOOR_ASSETS");

    // A working directory with an Assets folder of its own is passed over.
    WriteFile(dir / "game" / probe, picture);
    fs::current_path(dir / "game");
    EXPECT_EQ(PlatformResolveAssetPath(probe.c_str()), (exeDir / probe).string());
    EXPECT_EQ(PlatformTextureLoaded(VEGfxTextureLoad(probe.c_str())), 0);

    // The Assets folder beside the executable is found.
    WriteFile(exeDir / probe, picture);
    EXPECT_EQ(PlatformResolveAssetPath(probe.c_str()), (exeDir / probe).string());
    VETexture* found = VEGfxTextureLoad(probe.c_str());
    EXPECT_EQ(PlatformTextureLoaded(found), 1);
    EXPECT_EQ(std::string(PlatformTexturePath(found)), probe);
    // Paths outside an Assets folder are never redirected.
    EXPECT_EQ(PlatformResolveAssetPath("save.txt"), "save.txt");
    fs::remove_all(exeDir / "Assets");

    // An installed game keeps its Assets in share/hearthmoor beside bin/.
    fs::path shared = exeDir.parent_path() / "share" / "hearthmoor";
    bool madeShared = !fs::exists(exeDir.parent_path() / "share");
    WriteFile(shared / probe, picture);
    EXPECT_EQ(PlatformResolveAssetPath(probe.c_str()), (exeDir / ".." / "share" / "hearthmoor" / probe).string());
    EXPECT_EQ(PlatformTextureLoaded(VEGfxTextureLoad(probe.c_str())), 1);
    fs::remove(shared / probe);
    if (madeShared)
        fs::remove_all(exeDir.parent_path() / "share");

    // Found nowhere: beside the executable, where the texture finds nothing to draw.
    EXPECT_EQ(PlatformResolveAssetPath("Assets/Art/Nowhere.png"), (exeDir / "Assets/Art/Nowhere.png").string());

    fs::current_path(original);
    fs::remove_all(dir);
    setenv("HEARTHMOOR_ASSETS", TEST_ASSETS, 1);
}

TEST(WindowIcon, TheEmbeddedIconIsFoundByItsId)
{
    PlatformConfig config;
    config.headless = 1;
    PlatformConfigure(config);
    EngineInitRecord record{1, 0, nullptr, 1, 1024, 768, 0, 60, nullptr, 3, 0x00CA0000u, 1};
    ASSERT_EQ(VESysInit(&record), 1);
    EXPECT_EQ(VESysSetWindowIcon(101), 1);
    EXPECT_EQ(VESysSetWindowIcon(102), 0);
    VESysExit();
}

TEST_F(OffscreenRender, TheWindowTakesItsIconAndTitle)
{
    VESysSetWindowTitle("Hearthmoor");
    EXPECT_EQ(VESysSetWindowIcon(101), 1);
    EXPECT_EQ(VESysSetWindowIcon(7), 0);
    EXPECT_NE(VESysGetWindowHandle(), nullptr);
}
