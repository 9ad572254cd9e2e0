// renderer_gl.cpp -- the OpenGL 3.3 renderer: the frame's runs drawn into the window or the kept picture, read back on request
#include "platform/gl_api.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/renderer.h"

namespace {

// Where the window wants the picture, in drawable pixels (kept at the end of this file).
struct OutputRect {
    int drawableWidth, drawableHeight;
    int x, y, width, height;
};
OutputRect CurrentOutput();

struct Program {
    GLuint name = 0;
    GLint halfSize = -1;
    GLint tint = -1;  // the picture programs' colour
    int tried = 0;    // linked, or failed to: not tried again
};

// Lives while the window is open.
struct Renderer {
    int active = 0;
    int width = 0;
    int height = 0;
    GLint maxTextureSize = 0;
    Program programs[PROGRAM_COUNT];
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint whiteTexture = 0;    // the texel of untextured draws on the plain path
    GLuint readFrameBuffer = 0; // made on the first read-back: the last frame drawn again
    GLuint readColourBuffer = 0;
    int drawCallsLastFrame = 0;
    int framesDrawn = 0;
    float clearColour[3] = {};  // of the last frame, for drawing it again
    GLuint indexBuffer = 0;     // the kept picture's boxes: the triangles reaching into each
    GLuint keptFrameBuffer = 0; // the kept picture, at the viewport's size
    GLuint keptTexture = 0;
    int keptWidth = 0;
    int keptHeight = 0;
    int keptUnusable = 0;       // the driver would not make it: frames are drawn whole
    GLuint copyProgram = 0;     // the kept picture drawn into the window texel for texel
    GLint copyOrigin = -1;
    int keptInWindow = 0;       // the window can be shown part of its back buffer, which is then the kept picture
    int showWhole = 1;          // the window's picture was lost: the next frame is shown whole
    std::vector<WindowPart> shownParts;
};

Renderer renderer;
std::vector<GLuint> texturesToDelete;  // unloaded: deleted when the next frame begins

// A draw's colour and picture are the same at all its corners, so they interpolate to
// themselves. They are not declared flat: llvmpipe sets up screen-aligned quads as
// rectangles (whole tiles at once, an opaque one dropping what lies under it) only
// when no input is flat. Placed() is the tuning's.
const char* const VERTEX_DECLARATIONS = R"(#version 330 core
uniform vec2 halfSize;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 mulColour;
layout(location = 3) in vec3 addColour;
layout(location = 4) in vec4 place;
out vec2 uv;
out vec4 mul;
out vec3 add;
out vec4 picture;
)";

const char* const VERTEX_MAIN = R"(void main()
{
    gl_Position = vec4(position / halfSize, 0.0, 1.0);
    uv = texCoord;
    mul = mulColour;
    add = addColour;
    picture = Placed();
}
)";

// The picture programs read nothing per vertex but where the texel is.
const char* const PICTURE_VERTEX_SHADER = R"(#version 330 core
uniform vec2 halfSize;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
out vec2 uv;
void main()
{
    gl_Position = vec4(position / halfSize, 0.0, 1.0);
    uv = texCoord;
}
)";

// Each kind of run gets the least work per pixel that draws it. The texture and modulate
// programs find their texel through the tuning's Texel(), which comes between a shader's
// declarations and its main.
struct FragmentShader {
    const char* declarations;
    int fetches;
    const char* main;
};

const FragmentShader FRAGMENT_SHADERS[PROGRAM_COUNT] = {
    {R"(#version 330 core
in vec4 mul;
out vec4 colour;
)",
     0, R"(void main()
{
    colour = mul;
}
)"},
    {R"(#version 330 core
in vec2 uv;
in vec4 picture;
out vec4 colour;
)",
     1, R"(void main()
{
    colour = Texel();
}
)"},
    {R"(#version 330 core
in vec2 uv;
in vec4 mul;
in vec3 add;
in vec4 picture;
out vec4 colour;
)",
     1, R"(void main()
{
    colour = Texel() * mul + vec4(add, 0.0);
}
)"},
    {R"(#version 330 core
uniform sampler2D pictures;
in vec2 uv;
in vec4 mul;
in vec3 add;
out vec4 colour;
)",
     0, R"(void main()
{
    colour = texture(pictures, uv) * mul + vec4(add, 0.0);
}
)"},
    {R"(#version 330 core
uniform sampler2D pictures;
in vec2 uv;
out vec4 colour;
)",
     0, R"(void main()
{
    colour = texture(pictures, uv);
}
)"},
    {R"(#version 330 core
uniform sampler2D pictures;
uniform vec4 tint;
in vec2 uv;
out vec4 colour;
)",
     0, R"(void main()
{
    colour = texture(pictures, uv) * tint;
}
)"},
};

// The kept picture reaches the window by a blit, or, where the tuning says so, is drawn:
// one triangle over the viewport, each pixel taking the kept texel at its place.
const char* const COPY_VERTEX_SHADER = R"(#version 330 core
void main()
{
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* const COPY_FRAGMENT_SHADER = R"(#version 330 core
uniform sampler2D pictures;
uniform vec2 origin;
out vec4 colour;
void main()
{
    colour = texture(pictures, (gl_FragCoord.xy - origin) / vec2(textureSize(pictures, 0)));
}
)";

GLuint CompileShader(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    GlShaderSource(shader, source);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(const char* vertexSource, const char* fragmentSource)
{
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

int PictureProgram(int index)
{
    return index == PROGRAM_PICTURE || index == PROGRAM_PICTURE_TINTED;
}

// Linked when first drawn with: start-up then links only what the first frame needs.
const Program& UsedProgram(int index)
{
    Program& program = renderer.programs[index];
    if (!program.tried) {
        program.tried = 1;
        const RenderTuning& tuning = RendererTuning();
        std::string vertex = PictureProgram(index) ? std::string(PICTURE_VERTEX_SHADER)
                                                   : std::string(VERTEX_DECLARATIONS) + tuning.placePicture + VERTEX_MAIN;
        const FragmentShader& f = FRAGMENT_SHADERS[index];
        std::string fragment = std::string(f.declarations) + (f.fetches ? tuning.fetchTexel : "") + f.main;
        program.name = LinkProgram(vertex.c_str(), fragment.c_str());
        if (!program.name)
            return program;
        program.halfSize = glGetUniformLocation(program.name, "halfSize");
        program.tint = glGetUniformLocation(program.name, "tint");
    }
    return program;
}

void DescribeVertex()
{
    const GLsizei stride = sizeof(RenderVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, mul)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, add)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, origin)));
}

void DeleteUnloadedTextures()
{
    if (!texturesToDelete.empty())
        glDeleteTextures(static_cast<GLsizei>(texturesToDelete.size()), texturesToDelete.data());
    texturesToDelete.clear();
}

// Clears the whole target to the frame's background, darkened as the layers folded into
// it say, unless the frame covers every pixel anyway. Alpha is never drawn: the window
// stays opaque whatever the pictures' alpha.
// The clear colour as the frame's folded dark layers leave it.
void DarkenedClear(const RenderFrame& frame, float* clear)
{
    for (int i = 0; i < 3; ++i)
        clear[i] = renderer.clearColour[i] * frame.clearScale;
}

void Clear(const RenderFrame& frame)
{
    if (!frame.coveredWhole) {
        float clear[3];
        DarkenedClear(frame, clear);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(clear[0], clear[1], clear[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

// How a run's pixels meet what is under them.
enum BlendKind {
    BLEND_KIND_NONE = 0,
    BLEND_KIND_ALPHA = 1,
    BLEND_KIND_SCALE = 2,  // the texel times a constant colour, replacing what was there
};

// An unblended picture scaled by its colour is scaled by the blender instead: llvmpipe
// multiplies there for less than in the shader, which then passes the texel on as it is.
int ScaledByBlender(const RenderRun& run)
{
    return run.program == PROGRAM_PICTURE_TINTED && !run.blend;
}

void SetBlend(int blend, const float colour[4])
{
    if (blend == BLEND_KIND_NONE) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (blend == BLEND_KIND_ALPHA) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glBlendFunc(GL_CONSTANT_COLOR, GL_ZERO);
        glBlendColor(colour[0], colour[1], colour[2], colour[3]);
    }
}

// The program and blending a run draws with, set only where they change.
struct RunState {
    int program = -1;
    int blend = -1;
};

int UseRun(const RenderRun& run, RunState& state)
{
    int scaled = ScaledByBlender(run);
    int wanted = scaled ? PROGRAM_PICTURE : run.program;
    const Program& used = UsedProgram(wanted);
    if (!used.name)
        return 0;
    if (wanted != state.program) {
        state.program = wanted;
        glUseProgram(used.name);
        glUniform2f(used.halfSize, renderer.width * 0.5f, renderer.height * 0.5f);
    }
    if (used.tint >= 0)
        glUniform4fv(used.tint, 1, run.colour);
    int runBlend = scaled ? BLEND_KIND_SCALE : run.blend ? BLEND_KIND_ALPHA : BLEND_KIND_NONE;
    if (runBlend != state.blend || runBlend == BLEND_KIND_SCALE) {
        state.blend = runBlend;
        SetBlend(state.blend, run.colour);
    }
    glBindTexture(GL_TEXTURE_2D, run.texture);
    return 1;
}

void DrawRuns(const RenderFrame& frame)
{
    glBindVertexArray(renderer.vertexArray);
    glActiveTexture(GL_TEXTURE0);
    RunState state;
    for (const RenderRun& run : frame.runs)
        if (UseRun(run, state))
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
}

// Outside the picture's viewport (letterboxing) the window is black.
void ClearOutput(const OutputRect& out, const RenderFrame& frame)
{
    int whole = out.x == 0 && out.y == 0 && out.width == out.drawableWidth && out.height == out.drawableHeight;
    if (!whole) {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, out.drawableWidth, out.drawableHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(out.x, out.y, out.width, out.height);
        glEnable(GL_SCISSOR_TEST);
    }
    glViewport(out.x, out.y, out.width, out.height);
    Clear(frame);
    glDisable(GL_SCISSOR_TEST);
}

// ---------------------------------------------------------------------------------------
// The kept picture (renderer_retained.cpp plans what goes into it).

void DropKeptPicture()
{
    if (renderer.keptFrameBuffer) {
        glDeleteFramebuffers(1, &renderer.keptFrameBuffer);
        glDeleteTextures(1, &renderer.keptTexture);
    }
    renderer.keptFrameBuffer = 0;
    renderer.keptTexture = 0;
    renderer.keptWidth = 0;
    renderer.keptHeight = 0;
    RetainedForget();
}

// Its alpha is opaque from the start and never drawn, so copying it keeps the window opaque.
int MakeKeptPicture(int width, int height)
{
    glGenTextures(1, &renderer.keptTexture);
    glBindTexture(GL_TEXTURE_2D, renderer.keptTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &renderer.keptFrameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, renderer.keptFrameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, renderer.keptTexture, 0);
    int copyDrawn = RendererTuning().copyDrawn;
    if (copyDrawn && !renderer.copyProgram) {
        renderer.copyProgram = LinkProgram(COPY_VERTEX_SHADER, COPY_FRAGMENT_SHADER);
        renderer.copyOrigin = glGetUniformLocation(renderer.copyProgram, "origin");
    }
    if ((copyDrawn && !renderer.copyProgram) || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DropKeptPicture();
        renderer.keptUnusable = 1;
        return 0;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer.keptWidth = width;
    renderer.keptHeight = height;
    return 1;
}

// The kept picture's plan for the frame, kept in a texture or (inWindow) the back buffer.
const RetainedPlan& PlanFor(const RenderFrame& frame, const OutputRect& out, int inWindow)
{
    RetainedKey key{out.width, out.height, frame.coveredWhole, {}, inWindow};
    DarkenedClear(frame, key.clear);
    return RetainedPlanFrame(frame, key, renderer.width * 0.5f, renderer.height * 0.5f);
}

// The plan for this frame; none without the kept pass, or where no picture can be kept.
const RetainedPlan* PlanKept(const RenderFrame& frame, const OutputRect& out)
{
    if (!(PlatformCurrentConfig().renderPasses & RENDER_PASS_KEPT) || renderer.keptUnusable)
        return nullptr;
    if (renderer.keptFrameBuffer && (out.width != renderer.keptWidth || out.height != renderer.keptHeight))
        DropKeptPicture();
    const RetainedPlan& plan = PlanFor(frame, out, 0);
    if (plan.mode == RETAINED_BUILD && !renderer.keptFrameBuffer && !MakeKeptPicture(out.width, out.height))
        return nullptr;
    return &plan;
}

// Each box is cleared and drawn again by the triangles that reach into it, in their order.
void UpdateBoxes(const RenderFrame& frame, const RetainedPlan& plan)
{
    glBindVertexArray(renderer.vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, renderer.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(plan.indices.size() * sizeof(unsigned)),
                 plan.indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_SCISSOR_TEST);
    RunState state;
    size_t next = 0;
    for (size_t b = 0; b < plan.boxes.size(); ++b) {
        const RetainedBox& box = plan.boxes[b];
        glScissor(box.x, box.y, box.width, box.height);
        Clear(frame);
        for (; next < plan.draws.size() && plan.draws[next].box == static_cast<int>(b); ++next) {
            const RetainedDraw& draw = plan.draws[next];
            if (UseRun(frame.runs[draw.run], state))
                glDrawElements(GL_TRIANGLES, draw.count, GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(draw.first) * sizeof(unsigned)));
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

void CopyKept(const OutputRect& out)
{
    if (!RendererTuning().copyDrawn) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, renderer.keptFrameBuffer);
        glBlitFramebuffer(0, 0, out.width, out.height, out.x, out.y, out.x + out.width, out.y + out.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glViewport(out.x, out.y, out.width, out.height);
    glDisable(GL_BLEND);
    glUseProgram(renderer.copyProgram);
    glUniform2f(renderer.copyOrigin, static_cast<float>(out.x), static_cast<float>(out.y));
    glBindTexture(GL_TEXTURE_2D, renderer.keptTexture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// The kept picture brought up to this frame, then copied 1:1 into the window's viewport.
void DrawKept(const RenderFrame& frame, const RetainedPlan& plan, const OutputRect& out)
{
    glBindFramebuffer(GL_FRAMEBUFFER, renderer.keptFrameBuffer);
    glViewport(0, 0, renderer.keptWidth, renderer.keptHeight);
    if (plan.mode == RETAINED_BUILD) {
        Clear(frame);
        DrawRuns(frame);
    } else {
        UpdateBoxes(frame, plan);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    int whole = out.x == 0 && out.y == 0 && out.width == out.drawableWidth && out.height == out.drawableHeight;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!whole) {
        glViewport(0, 0, out.drawableWidth, out.drawableHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    CopyKept(out);
}

// The back buffer as the kept picture, where the picture fills the window: a frame much
// like the last has its boxes drawn again there and the window is shown just those; any
// other is drawn whole and swapped in, which on a software GL copies the back buffer and
// leaves it as drawn.
int KeptInWindow(const OutputRect& out)
{
    return renderer.keptInWindow && (PlatformCurrentConfig().renderPasses & RENDER_PASS_KEPT) && out.x == 0 &&
           out.y == 0 && out.width == out.drawableWidth && out.height == out.drawableHeight;
}

void DrawInWindow(const RenderFrame& frame, const OutputRect& out)
{
    const RetainedPlan& plan = PlanFor(frame, out, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (plan.mode == RETAINED_UPDATE && !renderer.showWhole) {
        glViewport(0, 0, out.width, out.height);
        UpdateBoxes(frame, plan);
        for (const RetainedBox& box : plan.boxes)
            renderer.shownParts.push_back({box.x, box.y, box.width, box.height});
        renderer.drawCallsLastFrame = static_cast<int>(plan.draws.size());
        return;
    }
    ClearOutput(out, frame);
    DrawRuns(frame);
    renderer.drawCallsLastFrame = static_cast<int>(frame.runs.size());
    renderer.showWhole = 0;
}

int MakeReadFrameBuffer()
{
    glGenRenderbuffers(1, &renderer.readColourBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderer.readColourBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, renderer.width, renderer.height);
    glGenFramebuffers(1, &renderer.readFrameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, renderer.readFrameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderer.readColourBuffer);
    int ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

}  // namespace

void RendererTexturesChanged()
{
    RetainedForget();
    StillForget();
}

unsigned RendererUpload(int width, int height, const uint8_t* rgba)
{
    RendererTexturesChanged();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so v = 0 is the picture's top edge.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return name;
}

unsigned RendererOwnTexture(VETexture* texture)
{
    if (!texture->loaded)
        return 0;
    if (texture->glName == 0) {
        if (texture->width > renderer.maxTextureSize || texture->height > renderer.maxTextureSize)
            return 0;
        texture->glName = RendererUpload(texture->width, texture->height, texture->rgba.data());
    }
    return texture->glName;
}

unsigned RendererWhiteTexture()
{
    return renderer.whiteTexture;
}

int RendererInit(int width, int height)
{
    renderer = Renderer{};
    renderer.width = width;
    renderer.height = height;
    if (!GlVersionUsable()) {
        const GLubyte* version = glGetString(GL_VERSION);
        std::fprintf(stderr, "hearthmoor: OpenGL 3.3 is needed; this one is %s\n",
                     version ? reinterpret_cast<const char*>(version) : "unknown");
        RendererShutdown();
        return 0;
    }
    renderer.active = 1;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &renderer.maxTextureSize);
    glGenVertexArrays(1, &renderer.vertexArray);
    glBindVertexArray(renderer.vertexArray);
    glGenBuffers(1, &renderer.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, renderer.vertexBuffer);
    DescribeVertex();
    glGenBuffers(1, &renderer.indexBuffer);
    const uint8_t white[4] = {255, 255, 255, 255};
    renderer.whiteTexture = RendererUpload(1, 1, white);
    AtlasBegin(renderer.maxTextureSize);
    // Nothing is drawn by depth; the window has no depth buffer either.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    renderer.keptInWindow = NativeCanShowParts();
    return 1;
}

void RendererShutdown()
{
    for (Program& program : renderer.programs)
        if (program.name)
            glDeleteProgram(program.name);
    if (!renderer.active) {
        renderer = Renderer{};
        return;
    }
    int count = 0;
    VETexture* const* textures = TextureRegistry(&count);
    for (int i = 0; i < count; ++i)
        RendererForgetTexture(textures[i]);
    DeleteUnloadedTextures();
    AtlasEnd();
    glDeleteTextures(1, &renderer.whiteTexture);
    if (renderer.readFrameBuffer) {
        glDeleteFramebuffers(1, &renderer.readFrameBuffer);
        glDeleteRenderbuffers(1, &renderer.readColourBuffer);
    }
    DropKeptPicture();
    glDeleteProgram(renderer.copyProgram);
    glDeleteBuffers(1, &renderer.indexBuffer);
    glDeleteBuffers(1, &renderer.vertexBuffer);
    glDeleteVertexArrays(1, &renderer.vertexArray);
    renderer = Renderer{};
    BatchRelease();
    RetainedRelease();
    StillRelease();
}

void RendererBeginFrame()
{
    if (!renderer.active)
        return;
    // The last frame may still be read back until now; its textures had to stay.
    DeleteUnloadedTextures();
    AtlasBeginFrame();
    BatchBegin(renderer.width * 0.5f, renderer.height * 0.5f, PlatformCurrentConfig().renderPasses);
}

void RendererSubmit(const VEMesh& mesh, const DrawState& state)
{
    if (renderer.active)
        BatchSubmit(mesh, state);
}

// The still pass: the frame the window shows already, in the same place, over the same clear.
int ShownAlready(const RenderFrame& frame, const OutputRect& out)
{
    if (!(PlatformCurrentConfig().renderPasses & RENDER_PASS_STILL))
        return 0;
    StillKey key{{out.drawableWidth, out.drawableHeight, out.x, out.y, out.width, out.height}, {}, frame.coveredWhole};
    DarkenedClear(frame, key.clear);
    return StillShown(frame, key);
}

int RendererEndFrame()
{
    if (!renderer.active)
        return 1;
    BatchEnd();
    const RenderFrame& frame = BatchFrame();
    for (int i = 0; i < 3; ++i)
        renderer.clearColour[i] = BackgroundColor(i);
    OutputRect out = CurrentOutput();
    if (ShownAlready(frame, out))
        return 0;
    glBindBuffer(GL_ARRAY_BUFFER, renderer.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(RenderVertex)),
                 frame.vertices.data(), GL_STREAM_DRAW);
    renderer.shownParts.clear();
    if (KeptInWindow(out)) {
        DrawInWindow(frame, out);
        ++renderer.framesDrawn;
        return 1;
    }
    const RetainedPlan* plan = PlanKept(frame, out);
    if (plan && plan->mode != RETAINED_NONE) {
        DrawKept(frame, *plan, out);
        renderer.drawCallsLastFrame = static_cast<int>(plan->mode == RETAINED_BUILD ? frame.runs.size()
                                                                                     : plan->draws.size()) + 1;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ClearOutput(out, frame);
        DrawRuns(frame);
        renderer.drawCallsLastFrame = static_cast<int>(frame.runs.size());
    }
    // Presenting a window flushes the frame, but the offscreen driver's surface is never
    // presented: unflushed, a frame that clears nothing piles onto the last one's commands.
    glFlush();
    ++renderer.framesDrawn;
    return 1;
}

void RendererRedraw()
{
    StillForget();
    // Resized, the back buffer no longer holds the picture; exposed, the window lost it.
    if (renderer.keptInWindow) {
        RetainedForget();
        renderer.showWhole = 1;
    }
}

const std::vector<WindowPart>* RendererShownParts()
{
    return renderer.shownParts.empty() ? nullptr : &renderer.shownParts;
}

void RendererForgetTexture(VETexture* texture)
{
    RendererTexturesChanged();
    AtlasForget(texture);
    if (renderer.active && texture->glName != 0)
        texturesToDelete.push_back(texture->glName);
    texture->glName = 0;
}

int PlatformGlDrawCalls()
{
    return renderer.drawCallsLastFrame;
}

int PlatformFramesDrawn()
{
    return renderer.framesDrawn;
}

// The window's back buffer is gone once presented, so the last frame is drawn once more
// into a frame buffer of the picture's own size and read from there.
int PlatformReadPixels(std::vector<uint8_t>& rgba)
{
    if (!renderer.active)
        return 0;
    if (!renderer.readFrameBuffer && !MakeReadFrameBuffer())
        return 0;
    const RenderFrame& frame = BatchFrame();
    // The kept picture is the frame as shown, when it is the picture's own size.
    int kept = RetainedShowsLast() && renderer.keptWidth == renderer.width && renderer.keptHeight == renderer.height;
    glBindFramebuffer(GL_FRAMEBUFFER, kept ? renderer.keptFrameBuffer : renderer.readFrameBuffer);
    if (!kept) {
        glViewport(0, 0, renderer.width, renderer.height);
        Clear(frame);
        DrawRuns(frame);
    }
    size_t rowBytes = static_cast<size_t>(renderer.width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * renderer.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, renderer.width, renderer.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    rgba.resize(bottomUp.size());
    for (int row = 0; row < renderer.height; ++row)
        std::memcpy(&rgba[rowBytes * row], &bottomUp[rowBytes * (renderer.height - 1 - row)], rowBytes);
    // The picture is opaque, as the window shows it; the buffer's alpha was never drawn.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return 1;
}

// ---------------------------------------------------------------------------------------
// Output: where the window wants the picture (told by window_sdl.cpp whenever its drawable
// may have changed). Only kept here; the frame is shown through it: glViewport (or the
// blit's destination) is the viewport, and the whole drawable around it is cleared black.

namespace {

// Lives while the window is open; in drawable pixels, origin at the bottom left.
struct RendererOutput {
    int drawableWidth = 1024;
    int drawableHeight = 768;
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 1024;
    int viewportHeight = 768;
};

RendererOutput rendererOutput;

}  // namespace

void RendererSetOutput(int drawableWidth, int drawableHeight, int viewportX, int viewportY, int viewportWidth,
                       int viewportHeight)
{
    rendererOutput = {drawableWidth, drawableHeight, viewportX, viewportY, viewportWidth, viewportHeight};
}

namespace {

OutputRect CurrentOutput()
{
    const RendererOutput& o = rendererOutput;
    return {o.drawableWidth, o.drawableHeight, o.viewportX, o.viewportY, o.viewportWidth, o.viewportHeight};
}

}  // namespace
