/*
 * Drives the program one frame at a time and owns the services that nodes use. A scene change is
 * only queued when requested; tick() applies the queue after posted tasks, actions, timers and the
 * fade step, so a scene is not swapped out under its own callback. The stack holds one reference
 * per scene, and a fading replacement moves the old scene's reference into the fade record until
 * finishFade() drops it. Only the posted-task queue is guarded by a mutex, so other calls belong
 * on the thread that ticks.
 */
#include "engine/scene/director.h"

#include <algorithm>

#include "engine/actions/action_manager.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/view.h"
#include "engine/text/bm_font_config.h"
#include "engine/text/font_atlas_cache.h"

namespace engine {
namespace {
Director* instance = nullptr;
}

Director* Director::getInstance() {
    if (!instance) instance = new Director();
    return instance;
}

// Node's destructor asks here, so a node that dies after destroyInstance() does not bring a new
// director to life.
Director* Director::existingInstance() { return instance; }

void Director::destroyInstance() {
    if (!instance) return;
    // The pointer stays set during teardown because the scenes' exit and clean-up calls go through
    // getInstance(), which would otherwise build a second director.
    instance->teardown();
    delete instance;
    instance = nullptr;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _renderer(std::make_unique<NullRenderer>()),
      _textureCache(std::make_unique<TextureCache>()) {}

Director::~Director() {
    // Textures free their handles through the renderer, so they go first.
    _textureCache.reset();
    _renderer.reset();
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // Frames and textures of the old renderer would draw nothing.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    _textureCache->removeAllTextures();
    // Drained before the swap, so pooled objects that hold textures die while the old renderer is
    // still there to free their handles.
    AutoreleasePool::instance().drain();
    // A null argument falls back to the null renderer, since drawFrame() and captureScreen() use
    // _renderer unchecked.
    _renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void Director::drawFrame() {
    FrameSetup setup;
    if (_view) {
        Size frame = _view->getFrameSize();
        Size target = _drawableSize.width > 0 && _drawableSize.height > 0 ? _drawableSize : frame;
        // The view reports its viewport in frame units, and these ratios turn it into target
        // pixels. With a 400x800 frame and a 200x400 drawable both are 0.5, so a viewport at (0,
        // 50) sized 400x700 becomes (0, 25) sized 200x350. An empty frame side gives 1 instead of
        // a division by zero.
        float sx = frame.width > 0 ? target.width / frame.width : 1;
        float sy = frame.height > 0 ? target.height / frame.height : 1;
        Rect viewport = _view->getViewportRect();
        setup.targetWidth = static_cast<int>(target.width);
        setup.targetHeight = static_cast<int>(target.height);
        setup.viewport = Rect(viewport.origin.x * sx, viewport.origin.y * sy, viewport.size.width * sx,
                              viewport.size.height * sy);
        setup.designSize = _view->getDesignResolutionSize();
    }
    _renderer->beginFrame(setup);
    if (Scene* scene = getDrawnScene()) scene->visit(*_renderer, AffineTransform::IDENTITY);
    float fade = getFadeOpacity();
    if (fade > 0) {
        // The cast drops the fraction, so 127.5 becomes 127. Black has no colour to premultiply,
        // so alpha alone decides how dark the overlay is.
        auto a = static_cast<std::uint8_t>(fade);
        Color4B black{0, 0, 0, a};
        float w = setup.designSize.width, h = setup.designSize.height;
        Vertex quad[4] = {{0, 0, 0, 0, black}, {w, 0, 0, 0, black}, {w, h, 0, 0, black},
                          {0, h, 0, 0, black}};
        _renderer->drawQuad(0, quad, BlendFunc::ALPHA_PREMULTIPLIED);
    }
    _renderer->endFrame();
}

Image* Director::captureScreen() {
    PixelBuffer pixels = _renderer->readPixels();
    if (pixels.rgba.empty()) return nullptr;
    return Image::createWithPixels(std::move(pixels));
}

void Director::teardown() {
    for (Change& change : _changes) change.scene->release();
    _changes.clear();
    // The outgoing scene left the stack when the fade began, so the loop below would miss it. The
    // incoming one is on the stack and is handled there.
    if (_fade.active) {
        _fade.active = false;
        _fade.outgoing->onExit();
        _fade.outgoing->cleanup();
        _fade.outgoing->release();
    }
    while (!_stack.empty()) {
        Scene* scene = _stack.back();
        _stack.pop_back();
        // Scenes below the top already exited when another was pushed over them; a second onExit()
        // would be unbalanced.
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        scene->release();
    }
    {
        std::lock_guard<std::mutex> lock(_postedMutex);
        _posted.clear();
    }
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    SpriteFrameCache::destroyInstance();
    FontAtlasCache::destroyInstance();
    BMFontConfig::purgeCache();
    _textureCache->removeAllTextures();
    // Objects freed by the pool may pool others in their destructors.
    while (AutoreleasePool::instance().size() > 0) AutoreleasePool::instance().drain();
}

void Director::setView(std::unique_ptr<View> view) { _view = std::move(view); }

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

Size Director::getWinSize() const { return getVisibleSize(); }

void Director::setContentScaleFactor(float factor) {
    // Zero, negative and NaN factors fail this test and keep the old value, because picture sizes
    // are divided by it.
    if (factor > 0) _contentScaleFactor = factor;
}

void Director::runWithScene(Scene* scene) { queueChange(ChangeKind::Run, scene, 0); }

void Director::replaceScene(Scene* scene) { queueChange(ChangeKind::Replace, scene, 0); }

void Director::replaceScene(Scene* scene, float fadeDuration) {
    queueChange(ChangeKind::Replace, scene, fadeDuration);
}

void Director::pushScene(Scene* scene) { queueChange(ChangeKind::Push, scene, 0); }

void Director::popScene() { queueChange(ChangeKind::Pop, nullptr, 0); }

void Director::queueChange(ChangeKind kind, Scene* scene, float fadeDuration) {
    if (kind != ChangeKind::Pop && !scene) {
        log("Director: ignoring a scene change to a null scene");
        return;
    }
    // Keeps an autoreleased scene alive until applyChanges() has handled it and gives this
    // reference back.
    if (scene) scene->retain();
    _changes.push_back({kind, scene, fadeDuration});
}

Scene* Director::getRunningScene() const { return _stack.empty() ? nullptr : _stack.back(); }

Scene* Director::getDrawnScene() const {
    // The scenes swap at the midpoint, when the overlay is fully black. For a 1 s fade, 0.3 s
    // still draws the outgoing scene and 0.5 s the incoming one.
    if (_fade.active && _fade.elapsed < _fade.duration / 2) return _fade.outgoing;
    return _stack.empty() ? nullptr : _stack.back();
}

float Director::getFadeOpacity() const {
    if (!_fade.active || _fade.duration <= 0) return 0;
    double half = _fade.duration / 2;
    // Rises over the first half and falls over the second: in a 1 s fade both 0.25 s and 0.75 s
    // give t = 0.5, an opacity of 127.5.
    double t = _fade.elapsed < half ? _fade.elapsed / half : (_fade.duration - _fade.elapsed) / half;
    return static_cast<float>(std::clamp(t, 0.0, 1.0) * 255.0);
}

void Director::purgeCachedData() {
    FileUtils::getInstance()->purgeCachedEntries();
    FontAtlasCache::getInstance()->removeUnusedAtlases();
    BMFontConfig::purgeCache();
    _textureCache->removeUnusedTextures();
}

void Director::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(_postedMutex);
    _posted.push_back(std::move(task));
}

void Director::runPostedTasks() {
    {
        std::lock_guard<std::mutex> lock(_postedMutex);
        // Swapping lets the tasks run without the lock, so a task may call post() without
        // deadlock; what it posts runs in the next tick.
        _running.swap(_posted);
    }
    for (auto& task : _running) task();
    _running.clear();
}

void Director::tick(float dt) {
    runPostedTasks();
    _actionManager->update(dt);
    _scheduler->update(dt);
    // Stepping the fade before applying changes means a new fade is first drawn at elapsed 0, and
    // changes held back by a fade that ends here go through in this same tick.
    if (_fade.active) advanceFade(dt);
    applyChanges();
    drawFrame();
    ++_frames;
    // Last, so that nodes detached during this tick stay valid through drawing.
    AutoreleasePool::instance().drain();
}

void Director::applyChanges() {
    // A change requested while applying another waits for the next frame.
    std::vector<Change> changes;
    changes.swap(_changes);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // The unapplied changes go back to the front, ahead of those requested by hooks meanwhile,
        // so request order holds. They keep their references.
        if (_fade.active) {
            // One fade at a time: the rest waits until it ends.
            _changes.insert(_changes.begin(), changes.begin() + static_cast<std::ptrdiff_t>(i),
                            changes.end());
            return;
        }
        applyChange(changes[i]);
        // Gives back the queue's reference; the stack took its own in applyChange().
        if (changes[i].scene) changes[i].scene->release();
    }
}

void Director::applyChange(const Change& change) {
    Scene* top = _stack.empty() ? nullptr : _stack.back();
    // Indexed by the enum value, so the order must match ChangeKind.
    static constexpr const char* KIND_NAMES[] = {"run", "replace", "push", "pop"};
    logVerbose("Director: %s scene (fade %.2f s) over %zu scene(s)",
               KIND_NAMES[static_cast<int>(change.kind)], change.fadeDuration, _stack.size());
    switch (change.kind) {
        case ChangeKind::Run:
            if (top) {
                log("Director: runWithScene while a scene runs; replacing it");
            }
            [[fallthrough]];
        case ChangeKind::Replace:
            // With nothing to fade from, the scene enters at once and the fade duration is
            // ignored.
            if (!top) {
                change.scene->retain();
                _stack.push_back(change.scene);
                change.scene->onEnter();
                change.scene->onEnterTransitionDidFinish();
                return;
            }
            _stack.back() = change.scene;
            change.scene->retain();
            if (change.fadeDuration > 0) {
                // The fade takes over the stack's reference to the old scene, while the new one is
                // held by the stack alone. That is enough, as no other change is applied until the
                // fade ends.
                _fade = {true, top, change.scene, change.fadeDuration, 0};
                _eventDispatcher->setEnabled(false);
                top->onExitTransitionDidStart();
                change.scene->onEnter();
                return;
            }
            switchScenes(top, change.scene, true);
            top->release();
            return;
        case ChangeKind::Push:
            change.scene->retain();
            _stack.push_back(change.scene);
            if (top) {
                // The covered scene exits without clean-up, so its timers and actions are only
                // paused and resume when it is uncovered.
                switchScenes(top, change.scene, false);
            } else {
                change.scene->onEnter();
                change.scene->onEnterTransitionDidFinish();
            }
            return;
        case ChangeKind::Pop:
            // The last scene cannot be popped, so a running stack never becomes empty this way.
            if (_stack.size() < 2) {
                log("Director: popScene with %zu scene(s) on the stack; ignored", _stack.size());
                return;
            }
            _stack.pop_back();
            switchScenes(top, _stack.back(), true);
            top->release();
            return;
    }
}

// The incoming scene enters before the outgoing one exits, so for a moment both run. The caller
// must hold the outgoing scene until this returns.
void Director::switchScenes(Scene* outgoing, Scene* incoming, bool cleanupOutgoing) {
    outgoing->onExitTransitionDidStart();
    incoming->onEnter();
    outgoing->onExit();
    if (cleanupOutgoing) outgoing->cleanup();
    incoming->onEnterTransitionDidFinish();
}

void Director::advanceFade(float dt) {
    _fade.elapsed += dt;
    // The tolerance absorbs rounding in the summed steps: 0.9999995 of a 1 s fade ends now, not a
    // frame later.
    if (_fade.elapsed + 1e-6 >= _fade.duration) finishFade();
}

void Director::finishFade() {
    logVerbose("Director: fade finished");
    Fade fade = _fade;
    // Cleared before the hooks run, so they see no transition in progress; the local copy still
    // holds the outgoing reference to release at the end.
    _fade = Fade{};
    _eventDispatcher->setEnabled(true);
    fade.outgoing->onExit();
    fade.outgoing->cleanup();
    fade.incoming->onEnterTransitionDidFinish();
    fade.outgoing->release();
}

}  // namespace engine
