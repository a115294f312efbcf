#pragma once
// Runs the frame loop: scene stack, transitions, and the per-frame order of work.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Image;
class Renderer;
class TextureCache;
class Scene;
class Scheduler;
class View;

class Director {
public:
    static Director* getInstance();
    // The director if one exists, without creating it.
    static Director* existingInstance();
    // Drops every scene, timer, action and listener and frees the director (tests, shutdown).
    static void destroyInstance();

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    void setView(std::unique_ptr<View> view);
    View* getView() const { return _view.get(); }
    // The design size; equal to the window size under the show-all policy.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;
    // Pixels per design unit of pictures: a picture's size in design units is its pixel size
    // divided by this factor.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return _contentScaleFactor; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }

    // Scene changes take effect in the next tick, after the timers.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Fades through black over `duration` seconds; both scenes keep running meanwhile.
    void replaceScene(Scene* scene, float fadeDuration);
    void pushScene(Scene* scene);
    void popScene();
    // The scene on top of the stack (during a fade, the incoming one).
    Scene* getRunningScene() const;
    std::size_t getSceneStackDepth() const { return _stack.size(); }
    bool isInTransition() const { return _fade.active; }
    // During a fade: the scene drawn now and the black overlay's opacity (0-255).
    Scene* getDrawnScene() const;
    float getFadeOpacity() const;

    // Drops cached data the engine can reload (resolved file paths, and later textures).
    void purgeCachedData();

    // The frame loop; the host calls tick() only while animating.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    // One frame: posted tasks, actions, updates, timers, scene changes, drawing, then the
    // autorelease pool.
    void tick(float dt);
    std::uint64_t getTotalFrames() const { return _frames; }

    // Queues `task` to run at the start of the next tick; safe from any thread.
    void post(std::function<void()> task);

    // The renderer every frame draws through; a null renderer until the host installs one.
    // Textures made with an earlier renderer are dropped from the cache.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return _renderer.get(); }
    TextureCache* getTextureCache() const { return _textureCache.get(); }
    // The pixel size of what is drawn into when it differs from the view's frame (a desktop
    // window showing a pretend phone screen scaled down); zero means the frame size.
    void setDrawableSize(Size pixels) { _drawableSize = pixels; }
    // The last frame drawn, as an image (null when the renderer keeps no pixels).
    Image* captureScreen();

private:
    Director();
    ~Director();

    enum class ChangeKind { Run, Replace, Push, Pop };
    struct Change {
        ChangeKind kind;
        Scene* scene;  // retained until applied
        float fadeDuration;
    };
    struct Fade {
        bool active = false;
        Scene* outgoing = nullptr;
        Scene* incoming = nullptr;
        float duration = 0;
        double elapsed = 0;
    };

    void queueChange(ChangeKind kind, Scene* scene, float fadeDuration);
    void applyChanges();
    void applyChange(const Change& change);
    void switchScenes(Scene* outgoing, Scene* incoming, bool cleanupOutgoing);
    void advanceFade(float dt);
    void finishFade();
    void runPostedTasks();
    void teardown();
    void drawFrame();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<View> _view;
    std::vector<Scene*> _stack;  // retained
    std::vector<Change> _changes;
    Fade _fade;
    float _contentScaleFactor = 1;
    double _animationInterval = 1.0 / 60;
    bool _displayStats = false;
    bool _animating = true;
    std::uint64_t _frames = 0;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<TextureCache> _textureCache;
    Size _drawableSize;

    std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;
    std::vector<std::function<void()>> _running;
};

}  // namespace engine
