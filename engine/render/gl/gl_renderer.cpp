/*
 * Queues triangles on the CPU and turns them into GL ES 2 draw calls. drawTriangles appends to a
 * pending batch that shares one texture and blend function, and flush uploads that batch and draws
 * it with the state held in _pass. Because a batch records neither scissor, mask, colour mask nor
 * target, the methods that change those flush first, so queued draws still see the old state.
 * Pushing a render target sets the current pass aside and popping it brings it back. The GL
 * context must be current before creation, and beginFrame must come before drawing to the screen,
 * since it supplies the viewport and design size.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/fill_area.h"

namespace engine {
namespace {

// Indices are 16 bits wide, so a full batch has 65534 as its highest index.
constexpr std::size_t MAX_BATCH_VERTICES = 65535;
// Fixed attribute slots, bound to the same names in both programs, so flush can describe the
// vertex layout without asking which program is in use.
constexpr GLuint POSITION = 0, TEX_COORD = 1, COLOR = 2;

// Shared by both programs. The xy part of u_transform scales design units to clip space and the zw
// part shifts them; flush computes both from the pass.
const char* VERTEX_SHADER = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_transform;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Texture and vertex colours are both premultiplied, so their plain product is premultiplied too
// and needs no further division or scaling.
const char* DRAW_FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Used while a stencil mask is written. A discarded fragment never reaches the stencil operation,
// so the alpha test decides the mask's shape: with a threshold of 0, alpha 0 leaves the stencil
// alone and alpha 0.1 marks it.
const char* MASK_FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

// Returns 0 on failure after logging the driver's message; 0 is never a valid shader name, so
// setUp can test for it.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled so that the text is terminated even if the driver writes nothing; longer
        // messages are cut to 511 characters.
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log("GlRenderer: shader does not compile: %s", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLenum toGL(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return GL_ONE;
}

// True when drawing these vertices with `blend` leaves the target as it was: every colour is
// zero, so the source term is zero, and the destination factor then keeps the destination.
bool changesNothing(const Vertex* vertices, std::size_t count, BlendFunc blend) {
    // With a source alpha and colour of zero, these three factors all evaluate to 1. Others do
    // not: Zero or SrcAlpha would wipe the destination, so such a draw has a visible effect and
    // must be kept.
    if (blend.dst != BlendFactor::One && blend.dst != BlendFactor::OneMinusSrcAlpha &&
        blend.dst != BlendFactor::OneMinusSrcColor)
        return false;
    // Alpha alone is not enough. In premultiplied blending a vertex with alpha 0 but non-zero
    // colour still adds light to the target.
    for (std::size_t i = 0; i < count; ++i) {
        const Color4B& c = vertices[i].color;
        if (c.r || c.g || c.b || c.a) return false;
    }
    return true;
}

// Rectangles that do not overlap give a size of zero, never a negative one, which glScissor would
// reject. Spans 0 to 5 and 10 to 20 give x0 = 10, x1 = 5 and so width 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

// Takes ownership only. The GL work is left to setUp because it can fail, and a constructor could
// not report that by return value.
GlRenderer::GlRenderer(std::unique_ptr<GlContext> context) : _context(std::move(context)) {}

// When setUp fails, dropping the renderer runs the destructor, which skips names still at 0 and so
// copes with a half-built object. The context passed in is destroyed along with it.
std::unique_ptr<GlRenderer> GlRenderer::createForCurrentFramebuffer(std::unique_ptr<GlContext> context) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(std::move(context)));
    if (!renderer->setUp(0, 0)) return nullptr;
    return renderer;
}

std::unique_ptr<GlRenderer> GlRenderer::createOffscreen(std::unique_ptr<GlContext> context, int width,
                                                        int height) {
    // Checked here because setUp reads a width of 0 as a request to use the framebuffer already
    // bound.
    if (width <= 0 || height <= 0) {
        log("GlRenderer: off-screen size %dx%d is empty", width, height);
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(std::move(context)));
    if (!renderer->setUp(width, height)) return nullptr;
    return renderer;
}

bool GlRenderer::setUp(int offscreenWidth, int offscreenHeight) {
    GLuint vertexShader = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    GLuint drawShader = compile(GL_FRAGMENT_SHADER, DRAW_FRAGMENT_SHADER);
    GLuint maskShader = compile(GL_FRAGMENT_SHADER, MASK_FRAGMENT_SHADER);
    if (!vertexShader || !drawShader || !maskShader) return false;
    // Attribute locations take effect at link time, so they have to be bound before glLinkProgram.
    // The draw program has no u_alphaThreshold, so its location becomes -1; flush sets that
    // uniform only for the mask program.
    auto link = [&](GLuint fragment, Program& program) {
        program.id = glCreateProgram();
        glAttachShader(program.id, vertexShader);
        glAttachShader(program.id, fragment);
        glBindAttribLocation(program.id, POSITION, "a_position");
        glBindAttribLocation(program.id, TEX_COORD, "a_texCoord");
        glBindAttribLocation(program.id, COLOR, "a_color");
        glLinkProgram(program.id);
        GLint ok = 0;
        glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
        program.transform = glGetUniformLocation(program.id, "u_transform");
        program.texture = glGetUniformLocation(program.id, "u_texture");
        program.alphaThreshold = glGetUniformLocation(program.id, "u_alphaThreshold");
        return ok != 0;
    };
    // If the first link fails, the second is not tried and _maskProgram.id stays 0, which the
    // destructor checks for.
    bool linked = link(drawShader, _drawProgram) && link(maskShader, _maskProgram);
    // GL only marks an attached shader for deletion; it stays alive until the programs holding it
    // are deleted.
    glDeleteShader(vertexShader);
    glDeleteShader(drawShader);
    glDeleteShader(maskShader);
    if (!linked) {
        log("GlRenderer: shader program does not link");
        return false;
    }

    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // Stands in for texture handle 0. Sampling white multiplies the vertex colour by 1, so
    // untextured draws need no shader of their own.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _whiteTexture = createTexture(1, 1, white);

    if (offscreenWidth > 0) {
        if (!makeTarget(offscreenWidth, offscreenHeight, _offscreen)) {
            log("GlRenderer: cannot make an off-screen framebuffer of %dx%d", offscreenWidth, offscreenHeight);
            return false;
        }
        _screenFramebuffer = _offscreen.framebuffer;
        _pass.targetWidth = offscreenWidth;
        _pass.targetHeight = offscreenHeight;
    } else {
        // The window's framebuffer is not number 0 on every platform, so the bound one is asked
        // for and remembered for later frames.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        _screenFramebuffer = static_cast<GLuint>(bound);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // GL_VIEWPORT yields x, y, width, height. The size serves until beginFrame replaces it
        // with the caller's.
        _pass.targetWidth = viewport[2];
        _pass.targetHeight = viewport[3];
    }
    _pass.framebuffer = _screenFramebuffer;
    // Room for 1024 quads: 4 vertices each make 4096, and 6 indices each make 6144. The vectors
    // still grow beyond that when a batch needs it.
    _vertices.reserve(4096);
    _indices.reserve(6144);
    return true;
}

// GL deletes names in whichever context is current, so the owned one is made current first and
// released last, after glFinish has let outstanding work complete. Draws still queued on the CPU
// are not issued.
GlRenderer::~GlRenderer() {
    if (_context) _context->makeCurrent();
    for (auto& [handle, target] : _targets) freeTarget(target);
    freeTarget(_offscreen);
    if (_whiteTexture) glDeleteTextures(1, &_whiteTexture);
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    if (_drawProgram.id) glDeleteProgram(_drawProgram.id);
    if (_maskProgram.id) glDeleteProgram(_maskProgram.id);
    glFinish();
    _context.reset();
}

// Returns 0, the "no texture" handle, for an empty size. During setUp the flush does nothing, as
// no vertices are queued yet.
TextureHandle GlRenderer::createTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) return 0;
    flush();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The texture has a single level, so the filter must not be one that expects mipmaps. ES 2
    // also requires clamped edges for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are read as tightly packed, whatever alignment other code has set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return texture;
}

void GlRenderer::updateTexture(TextureHandle texture, int x, int y, int width, int height,
                               const std::uint8_t* rgba) {
    if (!texture || !rgba || width <= 0 || height <= 0) return;
    // Queued draws that use this texture must run before its pixels change, or they would show the
    // new contents.
    flush();
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlRenderer::deleteTexture(TextureHandle texture) {
    if (!texture) return;
    // A queued draw may still name this texture, so it has to be issued before the name is freed.
    flush();
    GLuint name = texture;
    glDeleteTextures(1, &name);
}

void GlRenderer::setTextureSmooth(TextureHandle texture, bool smooth) {
    if (!texture) return;
    // Filtering belongs to the texture rather than to a draw, so without this flush queued draws
    // would be sampled with the new filter.
    flush();
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Starts from a fresh pass, so scissors, masks and render targets left unpopped by the previous
// frame do not carry over. The colour mask and the two counters are reset as well.
void GlRenderer::beginFrame(const FrameSetup& setup) {
    if (_context) _context->makeCurrent();
    _savedPasses.clear();
    _pass = Pass{};
    _pass.framebuffer = _screenFramebuffer;
    // An off-screen renderer has a fixed size, so the target size in the setup is ignored here.
    if (_offscreen.framebuffer) {
        _pass.targetWidth = _offscreen.width;
        _pass.targetHeight = _offscreen.height;
    } else {
        _pass.targetWidth = setup.targetWidth;
        _pass.targetHeight = setup.targetHeight;
    }
    _pass.viewport = setup.viewport;
    _pass.designSize = setup.designSize;
    // An empty viewport means the whole target, and an empty design size means one unit per pixel.
    // The order matters: the second fallback copies the viewport already settled by the first.
    if (_pass.viewport.size.width <= 0 || _pass.viewport.size.height <= 0)
        _pass.viewport = Rect(0, 0, static_cast<float>(_pass.targetWidth), static_cast<float>(_pass.targetHeight));
    if (_pass.designSize.width <= 0 || _pass.designSize.height <= 0) _pass.designSize = _pass.viewport.size;
    _colorMask = ColorMask{};
    _drawCalls = 0;
    _filledPixels = 0;
    applyPass();
    // glClear obeys the scissor and the colour mask, so both must be open for the whole target to
    // be cleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color4F& c = setup.clearColor;
    // The target holds premultiplied colour: red 1 with alpha 0.5 is cleared as red 0.5 with alpha
    // 0.5.
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::endFrame() {
    // The last batch has to reach GL before the context ends the frame, or it would miss it.
    flush();
    if (_context) _context->endFrame();
}

// Copies the geometry into the batch, so the caller's arrays may be reused on return. An empty
// call, or one with more vertices than a batch can index, is dropped and not counted.
void GlRenderer::drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount,
                               const std::uint16_t* indices, std::size_t indexCount, BlendFunc blend) {
    if (vertexCount == 0 || indexCount == 0 || vertexCount > MAX_BATCH_VERTICES) return;
    // Invisible draws are dropped, except into a mask, where their geometry counts.
    if (!_pass.writingMask && changesNothing(vertices, vertexCount, blend)) return;
    // Only texture, blend function and size are compared here, because changes to other state have
    // already flushed. With 65000 vertices queued, 600 more would pass the limit, so the old batch
    // goes out first.
    if (!_vertices.empty() && (texture != _batchTexture || !(blend == _batchBlend) ||
                               _vertices.size() + vertexCount > MAX_BATCH_VERTICES))
        flush();
    _batchTexture = texture;
    _batchBlend = blend;
    // Counted now rather than in flush, with the caller's own indices, which still start at 0 for
    // this call. The pass cannot change while the batch is pending.
    countFill(vertices, indices, indexCount);
    auto base = static_cast<std::uint16_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    std::size_t start = _indices.size();
    _indices.resize(start + indexCount);
    std::uint16_t* out = _indices.data() + start;
    // Indices are shifted to where this call's vertices begin. A quad queued after 4 vertices
    // turns 0, 1, 2, 0, 2, 3 into 4, 5, 6, 4, 6, 7.
    for (std::size_t i = 0; i < indexCount; ++i) out[i] = static_cast<std::uint16_t>(indices[i] + base);
}

// Issues the batch with the scissor, stencil and colour-mask state already in GL; it sets only
// program, texture, blending and vertex layout. An empty batch returns at once and costs no draw
// call.
void GlRenderer::flush() {
    if (_vertices.empty()) return;
    const Program& program = _pass.writingMask ? _maskProgram : _drawProgram;
    glUseProgram(program.id);
    // Maps 0 to the design size onto -1 to 1. For a width of 480, x = 0 gives -1, 240 gives 0 and
    // 480 gives 1. With the top row first, y is negated so the design's top edge lands on row 0,
    // where texture coordinate v = 0 looks it up.
    float sx = 2 / _pass.designSize.width, sy = 2 / _pass.designSize.height;
    if (_pass.topRowFirst) glUniform4f(program.transform, sx, -sy, -1, 1);
    else glUniform4f(program.transform, sx, sy, -1, -1);
    glUniform1i(program.texture, 0);
    // writingMask is set only once a mask has been pushed, and cleared when masks are popped or
    // wiped, so back() has an element here.
    if (_pass.writingMask) glUniform1f(program.alphaThreshold, _pass.masks.back().alphaThreshold);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _batchTexture ? _batchTexture : _whiteTexture);
    applyBlend(_batchBlend);

    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Fresh storage for each batch lets the driver keep the previous contents for draws still in
    // progress.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint16_t)),
                 _indices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(POSITION);
    glEnableVertexAttribArray(TEX_COORD);
    glEnableVertexAttribArray(COLOR);
    glVertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // The colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // With an index buffer bound, the last argument is a byte offset into it, so nullptr means its
    // start.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    // Clearing keeps the capacity, so later batches reuse the memory.
    _vertices.clear();
    _indices.clear();
}

void GlRenderer::applyBlend(BlendFunc blend) {
    // One and Zero simply overwrite the target, which is what GL does with blending off.
    if (blend == BlendFunc::DISABLE) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(toGL(blend.src), toGL(blend.dst));
}

// Loads the current pass into GL. Viewport, scissor and stencil test are context-wide rather than
// stored per framebuffer, so switching target means setting them all again.
void GlRenderer::applyPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, _pass.framebuffer);
    const Rect& v = _pass.viewport;
    glViewport(static_cast<GLint>(v.origin.x), static_cast<GLint>(v.origin.y), static_cast<GLsizei>(v.size.width),
               static_cast<GLsizei>(v.size.height));
    applyScissor();
    applyStencil();
    glColorMask(_colorMask.r, _colorMask.g, _colorMask.b, _colorMask.a);
}

Rect GlRenderer::worldToPixels(const Rect& world) const {
    float kx = _pass.viewport.size.width / _pass.designSize.width;
    float ky = _pass.viewport.size.height / _pass.designSize.height;
    float x = _pass.viewport.origin.x + world.origin.x * kx;
    float w = world.size.width * kx, h = world.size.height * ky;
    // In a flipped target the rectangle's top edge becomes its lowest row. At one pixel per unit
    // in a target 100 high, y = 10 with height 20 gives 100 - 30 = 70, covering rows 70 to 90.
    float y = _pass.topRowFirst ? _pass.targetHeight - (_pass.viewport.origin.y + (world.origin.y + world.size.height) * ky)
                                : _pass.viewport.origin.y + world.origin.y * ky;
    return Rect(x, y, w, h);
}

Vec2 GlRenderer::worldToPixels(Vec2 world) const {
    float kx = _pass.viewport.size.width / _pass.designSize.width;
    float ky = _pass.viewport.size.height / _pass.designSize.height;
    float y = _pass.viewport.origin.y + world.y * ky;
    return {_pass.viewport.origin.x + world.x * kx, _pass.topRowFirst ? _pass.targetHeight - y : y};
}

// The innermost scissor is enough, since pushScissor stores each one already cut by those around
// it.
Rect GlRenderer::clipInPixels() const {
    Rect viewport = _pass.viewport;
    if (_pass.topRowFirst)
        viewport.origin.y = _pass.targetHeight - (viewport.origin.y + viewport.size.height);
    Rect target(0, 0, static_cast<float>(_pass.targetWidth),
                static_cast<float>(_pass.targetHeight));
    Rect clip = intersect(viewport, target);
    return _pass.scissors.empty() ? clip : intersect(clip, _pass.scissors.back());
}

void GlRenderer::countFill(const Vertex* vertices, const std::uint16_t* indices,
                           std::size_t indexCount) {
    const Rect clip = clipInPixels();
    auto corner = [&](std::size_t i) {
        const Vertex& v = vertices[indices[i]];
        return worldToPixels(Vec2(v.x, v.y));
    };
    // Each triangle is added separately, so overlapping ones count once per layer. Leftover
    // indices that do not form a full triangle are ignored.
    for (std::size_t i = 0; i + 2 < indexCount; i += 3)
        _filledPixels += clippedTriangleArea(corner(i), corner(i + 1), corner(i + 2), clip);
}

// Stores pixels, not design units, already intersected with the enclosing scissor. Inside a span
// of 0 to 100, pushing 50 to 150 stores 50 to 100.
void GlRenderer::pushScissor(const Rect& worldRect) {
    flush();
    Rect pixels = worldToPixels(worldRect);
    if (!_pass.scissors.empty()) pixels = intersect(pixels, _pass.scissors.back());
    _pass.scissors.push_back(pixels);
    applyScissor();
}

void GlRenderer::popScissor() {
    if (_pass.scissors.empty()) return;
    flush();
    _pass.scissors.pop_back();
    applyScissor();
}

void GlRenderer::applyScissor() {
    if (_pass.scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // An empty intersection still enables the test with a zero size, which lets nothing through;
    // disabling it would show everything.
    const Rect& r = _pass.scissors.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::lround(r.origin.x)), static_cast<GLint>(std::lround(r.origin.y)),
              static_cast<GLsizei>(std::lround(r.size.width)), static_cast<GLsizei>(std::lround(r.size.height)));
}

// Pixels inside every mask of depth d hold the stencil value d. Writing mask d + 1 raises the
// pixels it covers from d to d + 1; popping it lowers them again.
void GlRenderer::applyStencil() {
    std::size_t depth = _pass.masks.size();
    // Colour writes are switched back on here because popStencilMask turns them off before the
    // last mask is removed.
    if (depth == 0) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(_colorMask.r, _colorMask.g, _colorMask.b, _colorMask.a);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    auto inside = static_cast<GLint>(depth);
    if (_pass.writingMask) {
        // Testing for the enclosing depth also stops double counting: once a pixel has gone from 0
        // to 1, overlapping triangles of the first mask no longer match 0 and leave it alone.
        glStencilFunc(GL_EQUAL, inside - 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    // Pixels the mask did not cover stay at the enclosing depth, so an inverted mask shows those
    // instead. For a single mask, normal drawing tests for 1 and inverted drawing for 0.
    glStencilFunc(GL_EQUAL, _pass.masks.back().inverted ? inside - 1 : inside, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColorMask(_colorMask.r, _colorMask.g, _colorMask.b, _colorMask.a);
}

void GlRenderer::beginStencilMask(float alphaThreshold, bool inverted) {
    flush();
    // The stencil test works with 8 bits, so 255 is the deepest level a pixel can record.
    if (_pass.masks.size() >= 255) {
        log("GlRenderer: stencil masks nested too deep");
        return;
    }
    // A threshold of 1 would discard every fragment, as alpha never exceeds 1. Replacing it with
    // -1 makes the test discard none, so the full geometry forms the mask.
    _pass.masks.push_back({inverted, alphaThreshold >= 1 ? -1.0f : alphaThreshold});
    _pass.writingMask = true;
    applyStencil();
}

// The flush runs while writingMask is still set, so the last mask shapes go through the alpha test
// and into the stencil. The mask then stays in force until popStencilMask.
void GlRenderer::endStencilMask() {
    flush();
    _pass.writingMask = false;
    applyStencil();
}

void GlRenderer::popStencilMask() {
    if (_pass.masks.empty()) return;
    flush();
    // Lower the pixels of this mask back to the depth of the one around it.
    auto inside = static_cast<GLint>(_pass.masks.size());
    glEnable(GL_STENCIL_TEST);
    // Inverted or not, the covered pixels hold this mask's depth, so one test finds them. At depth
    // 2 they drop from 2 to 1, and other pixels do not match.
    glStencilFunc(GL_EQUAL, inside, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawFullPassQuad();
    _pass.masks.pop_back();
    _pass.writingMask = false;
    applyStencil();
}

// Draws under whatever stencil state the caller has just set, since flush leaves that alone. The
// caller must have flushed already, or older untextured draws could join this batch. The white
// corners keep drawTriangles from dropping the quad as invisible.
void GlRenderer::drawFullPassQuad() {
    float w = _pass.designSize.width, h = _pass.designSize.height;
    Color4B white{255, 255, 255, 255};
    Vertex quad[4] = {{0, 0, 0, 0, white}, {w, 0, 0, 0, white}, {w, h, 0, 0, white}, {0, h, 0, 0, white}};
    bool writing = _pass.writingMask;
    _pass.writingMask = false;  // plain program: no alpha test
    drawQuad(0, quad, BlendFunc::ALPHA_PREMULTIPLIED);
    // Issued at once, before the caller changes the stencil state again. It adds to the draw-call
    // and fill counts like other geometry.
    flush();
    _pass.writingMask = writing;
}

void GlRenderer::setColorMask(ColorMask mask) {
    if (mask == _colorMask) return;
    flush();
    _colorMask = mask;
    // While a mask is being written, colour output must stay off, so the new value is only
    // remembered; applyStencil applies it when the mask ends.
    if (!_pass.writingMask) glColorMask(mask.r, mask.g, mask.b, mask.a);
}

// Leaves the scissor test off and the colour mask open on success, so a caller in the middle of a
// frame must run applyPass afterwards.
bool GlRenderer::makeTarget(int width, int height, Target& target) {
    target.width = width;
    target.height = height;
    target.texture = createTexture(width, height, nullptr);
    glGenRenderbuffers(1, &target.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // Storage made from null pixels has undefined contents, so a new target is cleared to
        // transparent, with its stencil at 0 as the mask depths expect.
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _pass.framebuffer);
    if (!complete) freeTarget(target);
    return complete;
}

void GlRenderer::freeTarget(Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.stencil) glDeleteRenderbuffers(1, &target.stencil);
    if (target.texture) glDeleteTextures(1, &target.texture);
    // Zeroing the names makes a second call harmless and marks the target as absent.
    target = Target{};
}

RenderTargetHandle GlRenderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    flush();
    Target target;
    if (!makeTarget(width, height, target)) {
        log("GlRenderer: cannot make a render target of %dx%d", width, height);
        return 0;
    }
    // Handles count up from 1, which leaves 0 free to report failure.
    RenderTargetHandle handle = _nextTarget++;
    _targets[handle] = target;
    applyPass();
    return handle;
}

// The target still owns the texture and frees it in deleteRenderTarget. An unknown handle gives 0,
// which draws as untextured.
TextureHandle GlRenderer::renderTargetTexture(RenderTargetHandle target) const {
    auto it = _targets.find(target);
    return it == _targets.end() ? 0 : it->second.texture;
}

void GlRenderer::deleteRenderTarget(RenderTargetHandle target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    // Queued draws may sample this target's texture, so they go out before it is freed.
    flush();
    freeTarget(it->second);
    _targets.erase(it);
}

void GlRenderer::pushRenderTarget(RenderTargetHandle handle, Size designSize) {
    auto it = _targets.find(handle);
    if (it == _targets.end()) {
        log("GlRenderer: no render target %u", handle);
        return;
    }
    flush();
    // The whole pass moves onto the stack, scissors and masks included, so the outer clipping does
    // not affect the target. The colour mask is not part of a pass and carries over.
    _savedPasses.push_back(std::move(_pass));
    const Target& target = it->second;
    _pass = Pass{};
    _pass.framebuffer = target.framebuffer;
    _pass.targetWidth = target.width;
    _pass.targetHeight = target.height;
    _pass.viewport = Rect(0, 0, static_cast<float>(target.width), static_cast<float>(target.height));
    _pass.designSize = designSize.width > 0 && designSize.height > 0 ? designSize : _pass.viewport.size;
    _pass.topRowFirst = true;
    applyPass();
}

void GlRenderer::popRenderTarget() {
    if (_savedPasses.empty()) return;
    // What is queued belongs to the target being left, so it is drawn before the outer pass
    // returns.
    flush();
    _pass = std::move(_savedPasses.back());
    _savedPasses.pop_back();
    applyPass();
}

void GlRenderer::clear(Color4F c) {
    flush();
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The stencil is now 0 everywhere, so recorded mask depths would no longer match it and are
    // dropped. Scissors stay: the clear ignores them, but applyPass puts them back for later
    // draws.
    _pass.masks.clear();
    _pass.writingMask = false;
    applyPass();
}

// Flushes first so that queued draws appear in the result. glReadPixels then waits for the GPU,
// which makes this costly inside a frame.
PixelBuffer GlRenderer::readPixels() {
    flush();
    PixelBuffer pixels;
    pixels.width = _pass.targetWidth;
    pixels.height = _pass.targetHeight;
    if (pixels.width <= 0 || pixels.height <= 0) return {};
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, _pass.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    // GL returns the lowest row first, so the screen is turned over to put its top row first;
    // render targets are already stored that way. For a height of 5, rows 0 and 4 swap, then 1 and
    // 3, and row 2 stays.
    if (!_pass.topRowFirst) {
        std::size_t row = static_cast<std::size_t>(pixels.width) * 4;
        std::vector<std::uint8_t> swap(row);
        for (int y = 0; y < pixels.height / 2; ++y) {
            std::uint8_t* top = pixels.rgba.data() + y * row;
            std::uint8_t* bottom = pixels.rgba.data() + (pixels.height - 1 - y) * row;
            std::memcpy(swap.data(), top, row);
            std::memcpy(top, bottom, row);
            std::memcpy(bottom, swap.data(), row);
        }
    }
    return pixels;
}

}  // namespace engine
