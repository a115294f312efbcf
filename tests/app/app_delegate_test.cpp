/*
 * Runs the application delegate against a headless driver and checks what launching, going to the
 * background and returning to the foreground do to the director, the view and the global screen
 * values. The launch writes process-wide state, so the fixture saves it before a test and restores
 * it afterwards. Some tests drop the director's view to make the launch create its own from the
 * size given to AppDelegate; the others let it use the driver's view. Foreground synchronisation
 * is observed through a fake that counts calls in a record owned by the test.
 */
#include "app/app_delegate.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/foreground_sync.h"
#include "app/global_constant.h"
#include "app/placeholder_scene.h"
#include "app/screen_constant.h"
#include "app/screen_metrics.h"
#include "engine/platform/device.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/view.h"
#include "engine/testing/headless_driver.h"

namespace {

using Buzzaria::ScreenConstant;
using engine::Director;
using engine::Size;

// Saves the process-wide state the launch writes and puts it back afterwards.
class AppDelegateTest : public ::testing::Test {
protected:
    // The values are saved before the driver starts. The banner height is then zeroed because a
    // launch keeps one that is already set, and a value left by an earlier test would hide the
    // computation.
    void SetUp() override {
        _searchPaths = engine::FileUtils::getInstance()->getSearchPaths();
        _dpi = engine::Device::getDPI();
        _banner = GlobalConstant::bannerHeight;
        _absoluteScale = GlobalConstant::ABSOLUTE_CONTENT_SCALE;
        _maxScale = GlobalConstant::MAX_CONTENT_SCALE;
        _deviceType = ScreenConstant::targetDeviceType;
        _imageRatio = ScreenConstant::IMAGE_SCALE_RATIO;
        GlobalConstant::bannerHeight = 0;
        driver.emplace();
    }
    // The driver goes first, while the test's settings are still in place; the saved values are
    // written back after it. The sync object and the current layer are cleared rather than
    // restored, so no pointer to a test's object stays behind.
    void TearDown() override {
        driver.reset();
        AppDelegate::setForegroundSync(nullptr);
        GlobalConstant::curGameLayer = nullptr;
        engine::FileUtils::getInstance()->setSearchPaths(_searchPaths);
        engine::Device::setDPI(_dpi);
        GlobalConstant::bannerHeight = _banner;
        GlobalConstant::ABSOLUTE_CONTENT_SCALE = _absoluteScale;
        GlobalConstant::MAX_CONTENT_SCALE = _maxScale;
        ScreenConstant::targetDeviceType = _deviceType;
        ScreenConstant::IMAGE_SCALE_RATIO = _imageRatio;
    }
    // A director with no view yet, as on a device before the surface is wrapped.
    void dropView() { Director::destroyInstance(); }

    // Optional so that a test can restart the driver with emplace() and TearDown can end it before
    // the globals are restored.
    std::optional<engine::testing::HeadlessDriver> driver;

private:
    std::vector<std::string> _searchPaths;
    int _dpi = 0;
    float _banner = 0, _absoluteScale = 0, _maxScale = 0, _imageRatio = 0;
    int _deviceType = 0;
};

TEST_F(AppDelegateTest, LaunchSetsUpScreenAndRunsFirstScene) {
    dropView();
    engine::Device::setDPI(480);
    ScreenConstant::targetDeviceType = 0;
    AppDelegate app(Size(1080, 2160));

    ASSERT_TRUE(app.applicationDidFinishLaunching());

    Director* director = Director::getInstance();
    engine::View* view = director->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), "Corundex");
    EXPECT_EQ(view->getFrameSize(), Size(1080, 2160));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(320, 568));
    // Show-all: full width, empty bands at top and bottom.
    EXPECT_FLOAT_EQ(view->getViewportRect().origin.x, 0);
    // The scale is 1080 / 320 = 3.375, so 568 design units cover 1917 of the 2160 pixels and each
    // band is 121.5 pixels high.
    EXPECT_NEAR(view->getViewportRect().origin.y, (2160 - 568 * 3.375f) / 2, 1e-3);
    EXPECT_EQ(director->getContentScaleFactor(), 2);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), launchSearchPaths());
    EXPECT_EQ(ScreenConstant::targetDeviceType, 4);
    EXPECT_FLOAT_EQ(GlobalConstant::ABSOLUTE_CONTENT_SCALE, 1.0f);
    EXPECT_FLOAT_EQ(GlobalConstant::MAX_CONTENT_SCALE, 1.0f);
    // The diagonal is about 5 inches, which gives a 50 dp banner: 150 pixels at 480 dpi, and 150 /
    // 3.375 = 44.44 design units.
    EXPECT_NEAR(GlobalConstant::bannerHeight, 44.4444f, 1e-3);
    EXPECT_EQ(driver->countLogLines("banner height : 44.444"), 1u);

    // The first scene is looked up after a frame has been stepped, not straight after the launch.
    driver->step();
    auto* first = dynamic_cast<PlaceholderScene*>(director->getRunningScene());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isRunning());
    EXPECT_TRUE(first->layer()->isRunning());
    EXPECT_TRUE(driver->hasLogLine("PlaceholderScene::onEnter"));
    driver->advance(2.5);
    EXPECT_EQ(first->ticks(), 2);

    // The banner height is computed once per process.
    engine::Device::setDPI(160);
    // Computed afresh at 160 dpi, the same frame would count as a tablet and give 90 / 3.375 =
    // 26.67, so an unchanged 44.44 shows that the first value was kept.
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_NEAR(GlobalConstant::bannerHeight, 44.4444f, 1e-3);
    EXPECT_EQ(driver->countLogLines("banner height"), 1u);
}

TEST_F(AppDelegateTest, UnusableDensityFallsBackTo160) {
    for (int dpi : {0, -5}) {
        SCOPED_TRACE(dpi);
        driver.emplace();  // keeps its 640 x 1136 view
        // Without this the second density would find the height computed for the first one.
        GlobalConstant::bannerHeight = 0;
        engine::Device::setDPI(dpi);
        // This size is for a view the launch creates itself. The driver already has one, so 100 x
        // 100 must have no effect, and the title checked below is still the driver's.
        AppDelegate app(Size(100, 100));

        ASSERT_TRUE(app.applicationDidFinishLaunching());

        EXPECT_EQ(Director::getInstance()->getView()->title(), "headless");
        // 640 x 1136 at 160 dpi is an 8.2-inch diagonal: 90 px = 45 design units.
        EXPECT_FLOAT_EQ(GlobalConstant::bannerHeight, 45);
        EXPECT_TRUE(driver->hasLogLine("AppDelegate::applicationDidFinishLaunching density " +
                                       std::to_string(dpi) + " is not usable, using 160"));
    }
}

TEST_F(AppDelegateTest, FrameWithoutAreaIsNotLaunched) {
    struct Case {
        const char* name;
        bool hasView;
        Size frame;
    } cases[] = {
        {"no view, zero width", false, Size(0, 960)},
        {"no view, zero height", false, Size(640, 0)},
        {"no view, negative width", false, Size(-640, 960)},
        {"view of zero size", true, Size(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows with a view take the bad size from the driver. The others start from a normal
        // driver and lose its view, so the bad size reaches the launch through AppDelegate.
        driver.emplace(c.hasView ? c.frame : Size(640, 1136));
        if (!c.hasView) dropView();
        GlobalConstant::bannerHeight = 0;
        // The ratio 1 and the path "before" are markers that a successful launch would overwrite;
        // finding them later shows that the launch gave up before changing anything.
        ScreenConstant::IMAGE_SCALE_RATIO = 1;
        engine::FileUtils::getInstance()->setSearchPaths({"before"});
        AppDelegate app(c.hasView ? Size(640, 960) : c.frame);

        EXPECT_FALSE(app.applicationDidFinishLaunching());

        Director* director = Director::getInstance();
        EXPECT_EQ(director->getView() != nullptr, c.hasView);
        // The rows without a view are the telling ones: a fresh director still has factor 1,
        // whereas a launch sets 2.
        EXPECT_EQ(director->getContentScaleFactor(), c.hasView ? 2 : 1);
        EXPECT_EQ(GlobalConstant::bannerHeight, 0);
        EXPECT_EQ(ScreenConstant::IMAGE_SCALE_RATIO, 1);
        EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
                  std::vector<std::string>{"before"});
        EXPECT_TRUE(driver->hasLogLine("has no area"));
        // A scene handed to the director could start on the next frame, so one is stepped before
        // checking that none is running.
        driver->step();
        EXPECT_EQ(director->getRunningScene(), nullptr);
    }
}

TEST_F(AppDelegateTest, SurfaceAsksForColourDepthAndStencil) {
    // Starts from attributes that differ from the expected ones, so a call that did nothing would
    // fail the test.
    engine::View::setSurfaceAttributes({5, 6, 5, 0, 16, 0});
    AppDelegate app(Size(640, 960));
    app.initSurfaceAttributes();
    const engine::SurfaceAttributes expected{8, 8, 8, 8, 24, 8};
    EXPECT_EQ(engine::View::surfaceAttributes(), expected);
}

TEST_F(AppDelegateTest, BackgroundStopsAndForegroundRestartsTheFrameLoop) {
    AppDelegate app(Size(640, 960));
    Director* director = Director::getInstance();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
}

// Kept apart from the fake because setForegroundSync takes ownership of that object, while the
// test still has to read the count.
struct SyncRecord {
    engine::Layer* levelMap = nullptr;
    int syncs = 0;
};

// Recognises the level map by pointer identity, so plain layers can stand for both the map and
// another screen.
class FakeForegroundSync : public ForegroundSync {
public:
    explicit FakeForegroundSync(SyncRecord& record) : _record(record) {}
    bool isLevelMap(engine::Layer* layer) const override { return layer == _record.levelMap; }
    void synchronizeGameInfoIfNeed() override { ++_record.syncs; }

private:
    SyncRecord& _record;
};

// A sync needs both an installed object and the level map as the current layer. Each row but the
// first breaks one of these conditions, and the frame loop must restart in every row.
TEST_F(AppDelegateTest, ForegroundSynchronisesOnlyOnTheLevelMap) {
    engine::Layer* levelMap = engine::Layer::create();
    engine::Layer* other = engine::Layer::create();
    struct Case {
        const char* name;
        bool installed;
        engine::Layer* current;
        int syncs;
    } cases[] = {
        {"level map", true, levelMap, 1},
        {"another layer", true, other, 0},
        {"no current layer", true, nullptr, 0},
        {"level map, nothing installed", false, levelMap, 0},
    };
    AppDelegate app(Size(640, 960));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SyncRecord record{levelMap, 0};
        AppDelegate::setForegroundSync(c.installed ? std::make_unique<FakeForegroundSync>(record)
                                                   : nullptr);
        GlobalConstant::curGameLayer = c.current;
        app.applicationDidEnterBackground();

        app.applicationWillEnterForeground();

        EXPECT_TRUE(Director::getInstance()->isAnimating());
        EXPECT_EQ(record.syncs, c.syncs);
        // The fake refers to the record, which dies at the end of this pass, so the fake has to be
        // uninstalled first.
        AppDelegate::setForegroundSync(nullptr);
    }
}

}  // namespace
