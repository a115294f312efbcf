/*
 * Creates a GL ES 2 context that has no surface and paces its frames with EGL fences. create()
 * obtains the shared process-wide display, picks a configuration and leaves the new context
 * current on the calling thread. endFrame() then carries one fence from each frame to the next,
 * and the destructor releases the fence and context but leaves the display initialised for other
 * contexts.
 */
#include "engine/render/gl/egl_headless_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace engine {
namespace {

// The display is initialised once per process; contexts come and go.
EGLDisplay surfacelessDisplay(std::string* error) {
    // Filled only on success, so a failed attempt is repeated on the next call.
    static EGLDisplay display = EGL_NO_DISPLAY;
    if (display != EGL_NO_DISPLAY) return display;
    // With no display given, this asks for client extensions, which can be read before a display
    // exists. It returns null where EGL does not support that query.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        *error = "EGL has no surfaceless platform (Mesa's libegl-mesa0 is needed)";
        return EGL_NO_DISPLAY;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        *error = "eglGetPlatformDisplayEXT is missing";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay candidate = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (candidate == EGL_NO_DISPLAY || !eglInitialize(candidate, &major, &minor)) {
        *error = "cannot initialise the surfaceless EGL display";
        return EGL_NO_DISPLAY;
    }
    display = candidate;
    return display;
}

// EGL_KHR_fence_sync, looked up once; null members when the display lacks it.
struct FenceFunctions {
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
};

const FenceFunctions& fenceFunctions(EGLDisplay display) {
    // Looked up with the first display passed and reused for all later ones, which works because
    // surfacelessDisplay() hands out a single display.
    static const FenceFunctions functions = [display] {
        FenceFunctions found;
        const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
        if (!extensions || !std::strstr(extensions, "EGL_KHR_fence_sync")) return found;
        found.create =
            reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
        found.wait =
            reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
        found.destroy =
            reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        // All three or none, so callers need to test only `create`.
        if (!found.create || !found.wait || !found.destroy) found = FenceFunctions{};
        return found;
    }();
    return functions;
}

}  // namespace

std::unique_ptr<EglHeadlessContext> EglHeadlessContext::create(std::string* error) {
    std::string problem;
    EGLDisplay display = surfacelessDisplay(&problem);
    if (display == EGL_NO_DISPLAY) {
        if (error) *error = problem;
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        if (error) *error = "EGL cannot bind the GL ES API";
        return nullptr;
    }
    // Drawing goes to framebuffer objects, so any surface type will do.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, hence the separate test of `count`.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        if (error) *error = "no EGL configuration for GL ES 2";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        if (error) *error = "cannot create a GL ES 2 context";
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // No object owns the context yet, so it has to be destroyed by hand on this path.
        eglDestroyContext(display, context);
        if (error) *error = "cannot make the surfaceless context current";
        return nullptr;
    }
    std::unique_ptr<EglHeadlessContext> result(new EglHeadlessContext());
    result->_display = display;
    result->_context = context;
    return result;
}

EglHeadlessContext::~EglHeadlessContext() {
    if (!_context) return;
    // A stored fence implies that the functions were found, so `destroy` is not null here.
    if (_frameFence) fenceFunctions(_display).destroy(_display, _frameFence);
    // Released first, because EGL defers destroying a context for as long as it is current.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
}

void EglHeadlessContext::makeCurrent() {
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context);
}

void EglHeadlessContext::endFrame() {
    const FenceFunctions& fences = fenceFunctions(_display);
    if (!fences.create) {
        glFinish();
        return;
    }
    // The fence goes in behind this frame's commands and is waited for one call later. Frame 1
    // stores fence 1 and returns; frame 2 creates fence 2, then waits for fence 1, so the CPU gets
    // at most one frame ahead.
    EGLSyncKHR fence = fences.create(_display, EGL_SYNC_FENCE_KHR, nullptr);
    // Sends the commands and the new fence to the GPU. The wait below passes no flush flag, so a
    // fence left unflushed might never signal.
    glFlush();
    if (_frameFence) {
        fences.wait(_display, _frameFence, 0, EGL_FOREVER_KHR);
        fences.destroy(_display, _frameFence);
    }
    // The member uses nullptr for "no fence", which the tests here and in the destructor rely on.
    _frameFence = fence == EGL_NO_SYNC_KHR ? nullptr : fence;
    // If no fence could be created, finishing the frame now keeps the same limit, as the next call
    // will have nothing to wait for.
    if (!_frameFence) glFinish();
}

}  // namespace engine
