// 2,000 moving sprites of 64 x 64 px from one sheet on the headless GL context at 1080 x 1920:
// the frame time of the engine's renderer against a minimal raw GL ES 2 loop drawing the same
// quads in the same process. Prints both and their ratio; an optimised build exits 2 above a
// ratio of 1.3. The first argument is the frames timed (120).
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture2d.h"
#include "engine/render/gl/egl_headless_context.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/headless_gl.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"

using namespace engine;

namespace {

// The cell arithmetic below writes SHEET / CELL out as 8, so these must change together. The raw
// loop's 16-bit indices bound SPRITES: 2,000 quads use 8,000 of the 65,536 vertices they can
// reach.
constexpr int WIDTH = 1080, HEIGHT = 1920, SPRITES = 2000, CELL = 64, SHEET = 512;

// A sheet of 8 x 8 cells of 64 px, each a soft disc of its own colour.
PixelBuffer makeSheet() {
    PixelBuffer sheet{SHEET, SHEET, std::vector<std::uint8_t>(SHEET * SHEET * 4)};
    for (int y = 0; y < SHEET; ++y)
        for (int x = 0; x < SHEET; ++x) {
            // Cells are numbered row by row: pixel (130, 70) lies in column 2 of row 1, which is
            // cell 10. Both loops turn the number back into a place on the sheet with % 8 and / 8.
            int cell = (y / CELL) * 8 + x / CELL;
            float dx = (x % CELL) - 31.5f, dy = (y % CELL) - 31.5f;
            // Opaque up to 31 px from the centre and clear from 32 px on; in between alpha falls
            // linearly, so 31.5 px gives 0.5. The centre lies between pixels 31 and 32, which
            // keeps the disc symmetric in its cell.
            float alpha = std::clamp(32 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* p = &sheet.rgba[(y * SHEET + x) * 4];
            // The colour is premultiplied by alpha, as the raw loop's blend function GL_ONE,
            // GL_ONE_MINUS_SRC_ALPHA expects.
            p[0] = static_cast<std::uint8_t>((cell * 37 % 256) * alpha);
            p[1] = static_cast<std::uint8_t>((cell * 91 % 256) * alpha);
            p[2] = static_cast<std::uint8_t>((cell * 53 % 256) * alpha);
            p[3] = static_cast<std::uint8_t>(255 * alpha);
        }
    return sheet;
}

struct Mover {
    float x, y, vx, vy;
    int cell;
};

// The fixed seed gives the engine and the raw loop the same movers, so that their times can be
// compared.
std::vector<Mover> makeMovers() {
    RandomSource random;
    random.seed(7);
    std::vector<Mover> movers(SPRITES);
    for (Mover& m : movers) {
        m.x = static_cast<float>(random.nextInt(0, WIDTH));
        m.y = static_cast<float>(random.nextInt(0, HEIGHT));
        m.vx = static_cast<float>(random.nextInt(-200, 200));
        m.vy = static_cast<float>(random.nextInt(-200, 200));
        m.cell = random.nextInt(0, 64);
    }
    return movers;
}

// Bounces by turning the velocity round after the step, without clamping the position. From x =
// 1079 with vx = 120 a step of 1/60 s reaches 1081 and flips vx, and the next step returns to
// 1079. This relies on a constant dt: a shorter next step could still end outside and flip the
// velocity outwards again.
void move(Mover& m, float dt) {
    m.x += m.vx * dt;
    m.y += m.vy * dt;
    if (m.x < 0 || m.x > WIDTH) m.vx = -m.vx;
    if (m.y < 0 || m.y > HEIGHT) m.vy = -m.vy;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The same quads through the engine: director, scene, sprites, renderer.
double engineFrameTime(const PixelBuffer& sheetPixels, int frames) {
    Director* director = Director::getInstance();
    auto view = std::make_unique<View>("bench", Size(WIDTH, HEIGHT));
    view->setDesignResolutionSize(Size(WIDTH, HEIGHT));
    director->setView(std::move(view));
    director->setContentScaleFactor(1);
    std::string error;
    auto renderer = createHeadlessGlRenderer(WIDTH, HEIGHT, &error);
    if (!renderer) {
        std::fprintf(stderr, "no headless GL: %s\n", error.c_str());
        return -1;
    }
    director->setRenderer(std::move(renderer));
    Texture2D* sheet = Texture2D::createWithImage(Image::createWithPixels(sheetPixels));
    Scene* scene = Scene::create();
    std::vector<Mover> movers = makeMovers();
    std::vector<Sprite*> sprites;
    for (const Mover& m : movers) {
        Rect cell(static_cast<float>(m.cell % 8 * CELL), static_cast<float>(m.cell / 8 * CELL), CELL, CELL);
        Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(sheet, cell));
        sprite->setPosition(m.x, m.y);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director->runWithScene(scene);
    // One frame runs before the clock starts, so that the work of the first frame stays out of the
    // average.
    director->tick(1.0f / 60);
    const float dt = 1.0f / 60;
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            move(movers[i], dt);
            sprites[i]->setPosition(movers[i].x, movers[i].y);
        }
        director->tick(dt);
        // Waits until GL has finished the frame; otherwise the clock could stop with drawing still
        // queued. The raw loop waits at the same point.
        glFinish();
    }
    double perFrame = millisecondsSince(start) / frames;
    std::printf("engine: %zu draw call(s), %.2f screens filled per frame\n",
                director->getRenderer()->drawCallCount(),
                director->getRenderer()->filledPixels() / (WIDTH * HEIGHT));
    Director::destroyInstance();
    return perFrame;
}

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A minimal loop: one program, one texture, one buffer rewritten and drawn each frame.
double rawFrameTime(const PixelBuffer& sheetPixels, int frames) {
    std::string error;
    // The GL calls below, down to the deletes, need this context, so it is held in a local until
    // the function returns.
    auto context = EglHeadlessContext::create(&error);
    if (!context) return -1;
    GLuint texture, framebuffer, vbo, ibo;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, SHEET, SHEET, 0, GL_RGBA, GL_UNSIGNED_BYTE, sheetPixels.rgba.data());
    GLuint target;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, WIDTH, HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER,
                                    "attribute vec2 p; attribute vec2 t; attribute vec4 c; varying vec2 vt;"
                                    "varying vec4 vc; uniform vec2 s; void main() { gl_Position = "
                                    "vec4(p * s - 1.0, 0.0, 1.0); vt = t; vc = c; }"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER,
                                    "precision mediump float; varying vec2 vt; varying vec4 vc; uniform "
                                    "sampler2D tex; void main() { gl_FragColor = texture2D(tex, vt) * vc; }"));
    // Locations take effect at the next link, so they are bound before glLinkProgram; the
    // attribute pointers below count on 0, 1 and 2.
    glBindAttribLocation(program, 0, "p");
    glBindAttribLocation(program, 1, "t");
    glBindAttribLocation(program, 2, "c");
    glLinkProgram(program);
    glUseProgram(program);
    // Maps pixels to clip space together with the - 1.0 in the shader: x = 540 gives 540 * 2 /
    // 1080 - 1 = 0, the middle. glUniform2f writes to the program in use, hence its place after
    // glUseProgram.
    glUniform2f(glGetUniformLocation(program, "s"), 2.0f / WIDTH, 2.0f / HEIGHT);
    // The render target was bound last; without this line the draw would sample the texture it
    // renders into.
    glBindTexture(GL_TEXTURE_2D, texture);
    glViewport(0, 0, WIDTH, HEIGHT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    std::vector<std::uint16_t> indices;
    // Two triangles over the four corners of a quad: quad 1 gets 4, 5, 6, 4, 6, 7.
    for (int i = 0; i < SPRITES; ++i)
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(i * 4 + k));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    for (GLuint a : {0u, 1u, 2u}) glEnableVertexAttribArray(a);
    // The pointers refer to the buffer bound at the call, so vbo is bound first. The offsets must
    // match Vertex: two floats of position, two of texture coordinates from byte 8, four colour
    // bytes from byte 16, normalised to 0..1.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));

    std::vector<Mover> movers = makeMovers();
    std::vector<Vertex> vertices(SPRITES * 4);
    const float dt = 1.0f / 60, half = CELL / 2.0f, unit = 1.0f / SHEET;
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        for (int i = 0; i < SPRITES; ++i) {
            Mover& m = movers[i];
            move(m, dt);
            // Cell 10 spans u from 0.25 to 0.375 and v from 0.125 to 0.25.
            float u0 = (m.cell % 8) * CELL * unit, v0 = (m.cell / 8) * CELL * unit;
            float u1 = u0 + CELL * unit, v1 = v0 + CELL * unit;
            Color4B white{255, 255, 255, 255};
            Vertex* q = &vertices[i * 4];
            // y grows upwards here, so the lower corners take v1 and the upper ones v0, which puts
            // the first row of the cell at the top.
            q[0] = {m.x - half, m.y - half, u0, v1, white};
            q[1] = {m.x + half, m.y - half, u1, v1, white};
            q[2] = {m.x + half, m.y + half, u1, v0, white};
            q[3] = {m.x - half, m.y + half, u0, v0, white};
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }
    double perFrame = millisecondsSince(start) / frames;
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    glDeleteTextures(1, &target);
    glDeleteProgram(program);
    return perFrame;
}

}  // namespace

// An argument that is not a number, or is below 1, times a single frame.
int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 120;
    PixelBuffer sheet = makeSheet();
    // Warm both paths once so that shader compilation and first uploads are not timed.
    rawFrameTime(sheet, frames);
    double raw = rawFrameTime(sheet, frames);
    double ours = engineFrameTime(sheet, frames);
    if (raw <= 0 || ours <= 0) {
        std::fprintf(stderr, "headless GL is not available\n");
        return 1;
    }
    std::printf("%d sprites of %d px at %dx%d, %d frames\n", SPRITES, CELL, WIDTH, HEIGHT, frames);
    std::printf("raw GL ES 2 loop: %.2f ms per frame\n", raw);
    std::printf("engine renderer:  %.2f ms per frame\n", ours);
    std::printf("ratio engine / raw: %.2f\n", ours / raw);
#ifdef NDEBUG
    // 2.0 ms raw against 2.5 ms for the engine give 1.25 and exit code 0; against 3.0 ms they give
    // 1.5 and exit code 2.
    return ours / raw <= 1.3 ? 0 : 2;
#else
    return 0;  // the ratio of an unoptimised build says nothing
#endif
}
