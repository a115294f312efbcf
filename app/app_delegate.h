#pragma once
// The application entry object: launch (surface, design size, scale globals, banner height,
// search paths, first scene), background and foreground.
#include <memory>

#include "engine/base/geometry.h"
#include "engine/platform/application.h"

namespace engine {
class Scene;
}

class ForegroundSync;

class AppDelegate : public engine::Application {
public:
    // `frameSizeInPixels` sizes the view the launch creates when the director has none.
    explicit AppDelegate(engine::Size frameSizeInPixels);
    ~AppDelegate() override;

    // Density used when the device reports none.
    static constexpr int FALLBACK_DPI = 160;

    void initSurfaceAttributes() override;
    // False when the frame has no area (then nothing is changed) or no first scene is made.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Installs what returning to the foreground asks of the saga; null removes it.
    static void setForegroundSync(std::unique_ptr<ForegroundSync> sync);
    static ForegroundSync* getForegroundSync();

protected:
    // The scene the launch runs first; null fails the launch.
    virtual engine::Scene* createFirstScene();

private:
    engine::Size _frameSizeInPixels;
};
