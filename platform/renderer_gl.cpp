// renderer_gl.cpp -- the OpenGL 3.3 renderer: draws batched into one call per texture and blend run
#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/backend.h"

namespace {

// One vertex, already in world units: the whole draw state travels with it, so draws
// with different colours and transforms can share one GL call.
struct GlVertex {
    float x, y;
    float u, v;
    float blend[4];
    float tint[4];
    float opacity;
};

// Consecutive draws with one texture and one blend mode.
struct DrawRun {
    GLuint texture;
    int blendMode;
    GLint first;
    GLsizei count;
};

// Lives while the window is open.
struct Renderer {
    int active = 0;
    int width = 0;
    int height = 0;
    GLint maxTextureSize = 0;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint frameBuffer = 0;     // the frame is drawn here, kept for reading, then shown
    GLuint colourBuffer = 0;
    GLuint whiteTexture = 0;    // the texel of untextured draws
    GLint halfSizeUniform = -1;
    int drawCallsLastFrame = 0;
};

Renderer renderer;
std::vector<GlVertex> frameVertices;
std::vector<DrawRun> frameRuns;
std::vector<GLuint> texturesToDelete;  // unloaded mid-frame: deleted once the frame is drawn

const char* const VERTEX_SHADER = R"(#version 330 core
uniform vec2 halfSize;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 blendColour;
layout(location = 3) in vec4 tintColour;
layout(location = 4) in float opacity;
out vec2 uv;
out vec4 blend;
out vec4 tint;
out float alpha;
void main()
{
    gl_Position = vec4(position / halfSize, 0.0, 1.0);
    uv = texCoord;
    blend = blendColour;
    tint = tintColour;
    alpha = opacity;
}
)";

// Blend pulls the texel toward its colour by its alpha, tint multiplies, opacity scales alpha.
const char* const FRAGMENT_SHADER = R"(#version 330 core
uniform sampler2D picture;
in vec2 uv;
in vec4 blend;
in vec4 tint;
in float alpha;
out vec4 colour;
void main()
{
    vec4 texel = texture(picture, uv);
    vec3 rgb = mix(texel.rgb, blend.rgb, blend.a) * tint.rgb;
    colour = vec4(rgb, texel.a * tint.a * alpha);
}
)";

GLuint CompileShader(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram()
{
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, VERTEX_SHADER);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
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

void DescribeVertex()
{
    const GLsizei stride = sizeof(GlVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, blend)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, tint)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, opacity)));
}

GLuint UploadPixels(int width, int height, const uint8_t* rgba)
{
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

int MakeFrameBuffer()
{
    glGenRenderbuffers(1, &renderer.colourBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderer.colourBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, renderer.width, renderer.height);
    glGenFramebuffers(1, &renderer.frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, renderer.frameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderer.colourBuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// The GL name a draw samples, or 0 when the draw shows nothing.
GLuint TextureForDraw(VETexture* texture)
{
    if (!texture)
        return renderer.whiteTexture;
    if (!texture->loaded)
        return 0;
    if (texture->glName == 0) {
        if (texture->width > renderer.maxTextureSize || texture->height > renderer.maxTextureSize)
            return 0;
        texture->glName = UploadPixels(texture->width, texture->height, texture->rgba.data());
    }
    return texture->glName;
}

void AppendRun(GLuint texture, int blendMode, GLsizei count)
{
    if (!frameRuns.empty() && frameRuns.back().texture == texture && frameRuns.back().blendMode == blendMode) {
        frameRuns.back().count += count;
        return;
    }
    frameRuns.push_back({texture, blendMode, static_cast<GLint>(frameVertices.size()) - count, count});
}

void DrawRuns()
{
    glUseProgram(renderer.program);
    glUniform2f(renderer.halfSizeUniform, renderer.width * 0.5f, renderer.height * 0.5f);
    glBindVertexArray(renderer.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, renderer.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frameVertices.size() * sizeof(GlVertex)),
                 frameVertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawRun& run : frameRuns) {
        if (run.blendMode) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
}

void DeleteUnloadedTextures()
{
    if (!texturesToDelete.empty())
        glDeleteTextures(static_cast<GLsizei>(texturesToDelete.size()), texturesToDelete.data());
    texturesToDelete.clear();
}

}  // namespace

int RendererInit(int width, int height)
{
    renderer = Renderer{};
    renderer.width = width;
    renderer.height = height;
    if (epoxy_gl_version() < 33)
        return 0;
    renderer.program = LinkProgram();
    if (!renderer.program)
        return 0;
    renderer.active = 1;
    renderer.halfSizeUniform = glGetUniformLocation(renderer.program, "halfSize");
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &renderer.maxTextureSize);
    glGenVertexArrays(1, &renderer.vertexArray);
    glBindVertexArray(renderer.vertexArray);
    glGenBuffers(1, &renderer.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, renderer.vertexBuffer);
    DescribeVertex();
    const uint8_t white[4] = {255, 255, 255, 255};
    renderer.whiteTexture = UploadPixels(1, 1, white);
    if (!MakeFrameBuffer()) {
        RendererShutdown();
        return 0;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return 1;
}

void RendererShutdown()
{
    if (!renderer.active)
        return;
    int count = 0;
    VETexture* const* textures = TextureRegistry(&count);
    for (int i = 0; i < count; ++i)
        RendererForgetTexture(textures[i]);
    DeleteUnloadedTextures();
    glDeleteTextures(1, &renderer.whiteTexture);
    glDeleteFramebuffers(1, &renderer.frameBuffer);
    glDeleteRenderbuffers(1, &renderer.colourBuffer);
    glDeleteBuffers(1, &renderer.vertexBuffer);
    glDeleteVertexArrays(1, &renderer.vertexArray);
    glDeleteProgram(renderer.program);
    renderer = Renderer{};
    frameVertices.clear();
    frameRuns.clear();
}

void RendererBeginFrame()
{
    frameVertices.clear();
    frameRuns.clear();
}

void RendererSubmit(const VEMesh& mesh, const DrawState& state)
{
    if (!renderer.active || mesh.vertices.empty())
        return;
    GLuint texture = TextureForDraw(state.texture);
    if (texture == 0)
        return;
    // Scale, then rotate counter-clockwise, then translate; done here so runs can share a call.
    float radians = state.degrees * static_cast<float>(M_PI) / 180.0f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    for (const PlatformVertex& source : mesh.vertices) {
        float sx = source.x * state.scaleX;
        float sy = source.y * state.scaleY;
        GlVertex vertex;
        vertex.x = sx * c - sy * s + state.x;
        vertex.y = sx * s + sy * c + state.y;
        vertex.u = source.u + state.uOffset;
        vertex.v = source.v + state.vOffset;
        std::memcpy(vertex.blend, state.blend, sizeof vertex.blend);
        std::memcpy(vertex.tint, state.tint, sizeof vertex.tint);
        vertex.opacity = state.transparency;
        frameVertices.push_back(vertex);
    }
    AppendRun(texture, state.blendMode ? 1 : 0, static_cast<GLsizei>(mesh.vertices.size()));
}

void RendererEndFrame()
{
    if (!renderer.active)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, renderer.frameBuffer);
    glViewport(0, 0, renderer.width, renderer.height);
    glClearColor(BackgroundColor(0), BackgroundColor(1), BackgroundColor(2), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!frameRuns.empty())
        DrawRuns();
    renderer.drawCallsLastFrame = static_cast<int>(frameRuns.size());
    DeleteUnloadedTextures();
    // Show the frame; the frame buffer keeps it for reading until the next one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, renderer.frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, renderer.width, renderer.height, 0, 0, renderer.width, renderer.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RendererForgetTexture(VETexture* texture)
{
    if (renderer.active && texture->glName != 0)
        texturesToDelete.push_back(texture->glName);
    texture->glName = 0;
}

int PlatformGlDrawCalls()
{
    return renderer.drawCallsLastFrame;
}

int PlatformReadPixels(std::vector<uint8_t>& rgba)
{
    if (!renderer.active)
        return 0;
    size_t rowBytes = static_cast<size_t>(renderer.width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * renderer.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, renderer.frameBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, renderer.width, renderer.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(bottomUp.size());
    for (int row = 0; row < renderer.height; ++row)
        std::memcpy(&rgba[rowBytes * row], &bottomUp[rowBytes * (renderer.height - 1 - row)], rowBytes);
    return 1;
}

int PlatformSavePng(const char* path)
{
    std::vector<uint8_t> rgba;
    if (!path || !PlatformReadPixels(rgba))
        return 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), renderer.width, renderer.height, 32,
                                                              renderer.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return 0;
    int ok = IMG_SavePNG(surface, path) == 0;
    SDL_FreeSurface(surface);
    return ok;
}
