/*
 * Brings the game up and passes background and foreground changes on to the director. Launch
 * settles on a frame size, makes a view if there is none, derives the screen metrics from that
 * size, publishes them to the globals and only then builds and runs the first scene. Returning to
 * the foreground restarts animation and may ask the installed ForegroundSync, held in one
 * process-wide slot, to synchronise.
 */
#include "app/app_delegate.h"

#include "app/foreground_sync.h"
#include "app/global_constant.h"
#include "app/placeholder_scene.h"
#include "app/screen_constant.h"
#include "app/screen_metrics.h"
#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"

namespace {

constexpr const char* VIEW_TITLE = "Corundex";
constexpr double FRAME_INTERVAL = 1.0 / 60;

// The slot is created on first use and holds null until setForegroundSync fills it, so callers
// test the pointer.
std::unique_ptr<ForegroundSync>& installedSync() {
    static std::unique_ptr<ForegroundSync> sync;
    return sync;
}

float usableDpi() {
    const int dpi = engine::Device::getDPI();
    if (dpi > 0) return static_cast<float>(dpi);
    engine::log("AppDelegate::applicationDidFinishLaunching density %d is not usable, using %d",
                dpi, AppDelegate::FALLBACK_DPI);
    return static_cast<float>(AppDelegate::FALLBACK_DPI);
}

}  // namespace

AppDelegate::AppDelegate(engine::Size frameSizeInPixels) : _frameSizeInPixels(frameSizeInPixels) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initSurfaceAttributes() {
    engine::SurfaceAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    engine::View::setSurfaceAttributes(attributes);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    const engine::Size frame = view ? view->getFrameSize() : _frameSizeInPixels;
    // Written as !(x > 0) so that NaN is refused along with zero and negatives;
    // computeScreenMetrics divides by the width.
    if (!(frame.width > 0) || !(frame.height > 0)) {
        engine::log(
            "AppDelegate::applicationDidFinishLaunching frame size %g x %g has no area, "
            "not launching",
            frame.width, frame.height);
        return false;
    }
    if (!view) {
        director->setView(std::make_unique<engine::View>(VIEW_TITLE, frame));
        view = director->getView();
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(FRAME_INTERVAL);

    // A height that is already set survives a repeated launch. The density matters only to the
    // banner, so in that case the fallback merely meets the positive-dpi precondition and the
    // computed banner height is dropped.
    const bool needsBanner = GlobalConstant::bannerHeight == 0;
    const float dpi = needsBanner ? usableDpi() : static_cast<float>(FALLBACK_DPI);
    const ScreenMetrics metrics = computeScreenMetrics(frame.width, frame.height, dpi);

    director->setContentScaleFactor(LAUNCH_CONTENT_SCALE_FACTOR);
    applyScreenConstants(metrics);
    view->setDesignResolutionSize(metrics.designSize);
    if (needsBanner) {
        GlobalConstant::bannerHeight = metrics.bannerHeight;
        engine::log("banner height : %f", GlobalConstant::bannerHeight);
    }
    engine::FileUtils::getInstance()->setSearchPaths(launchSearchPaths());

    // Created after the scale globals, design size and search paths are in place, so a scene can
    // rely on them while it builds itself. A null here fails the launch but leaves those settings
    // changed.
    engine::Scene* first = createFirstScene();
    if (!first) {
        engine::log("AppDelegate::applicationDidFinishLaunching no first scene");
        return false;
    }
    director->runWithScene(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::Layer* layer = GlobalConstant::curGameLayer;
    ForegroundSync* sync = installedSync().get();
    // The layer is checked first because none may be on screen, and the request is made only while
    // the level map is showing.
    if (layer && sync && sync->isLevelMap(layer)) sync->synchronizeGameInfoIfNeed();
}

// The previous object is destroyed here, so a pointer kept from getForegroundSync must not outlive
// this call.
void AppDelegate::setForegroundSync(std::unique_ptr<ForegroundSync> sync) {
    installedSync() = std::move(sync);
}

ForegroundSync* AppDelegate::getForegroundSync() {
    return installedSync().get();
}

engine::Scene* AppDelegate::createFirstScene() {
    return PlaceholderScene::create();
}
