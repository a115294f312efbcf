/*
 * Runs the game as a desktop process, from the command line to the exit code. runDesktop prepares
 * the process-wide state (language, resources, data folder lock), starts the local cloud server
 * and installs the host bridge, then hands the app to runHeadless or runWindowed. Both of these
 * set a renderer if they need one, launch the app and tick the director until a frame limit, a
 * stop request or the afterFrame callback ends the loop. Teardown follows a fixed order, as
 * network replies, the director and the window's GL context depend on one another.
 */
#include "host/desktop/desktop_runner.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_timer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/app_delegate.h"
#include "engine/audio/audio_engine.h"
#include "engine/network/http_client.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/graphics/image.h"
#include "engine/platform/device.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/stored_file.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "frame/events/common_function.h"
#include "classic/scenes/game_app_delegate.h"
#include "frame/storage/app_settings.h"
#include "host/desktop/built_in_world.h"
#include "host/desktop/data_folder_lock.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/desktop_language.h"
#include "host/desktop/frame_pacer.h"
#include "host/desktop/local_cloud.h"
#include "host/desktop/observed_host.h"
#include "host/desktop/renderers.h"
#include "host/desktop/run_options.h"
#include "host/desktop/saga_level_entry.h"
#include "host/desktop/sdl_window.h"
#include "host/desktop/window_input.h"
#include "saga/progress/saga_installation.h"

namespace desktop {
namespace {

constexpr const char* WINDOW_TITLE = "Corundex";
// How long a backgrounded window sleeps waiting for events.
constexpr int BACKGROUND_WAIT_MS = 100;

// Written by the signal handler and polled by the headless loop. A volatile sig_atomic_t is a type
// a handler may portably assign, so the handler does nothing else and the loop ends between
// frames.
volatile std::sig_atomic_t stopRequested = 0;

// The stand-in host of this run; installed as the HostBridge by runDesktop.
DesktopHost* runningHost = nullptr;

void requestStop(int) {
    stopRequested = 1;
}

// The game, started on a saga level when one is asked for.
class SagaLevelAppDelegate : public Corundex::GameAppDelegate {
public:
    SagaLevelAppDelegate(engine::Size frame, int level) : GameAppDelegate(frame), _level(level) {}
    engine::Scene* createFirstScene() override {
        // A level of 0 or less means none was asked for, and the game opens on its usual first
        // scene.
        if (_level > 0) return SagaLevelEntry::createScene(_level);
        return GameAppDelegate::createFirstScene();
    }

private:
    int _level;
};

engine::Size deviceSize(const RunOptions& options) {
    return {static_cast<float>(options.device.width), static_cast<float>(options.device.height)};
}

std::int64_t nowMicros() {
    return engine::Clocks::monotonic().nowMicroseconds();
}

void sleepUntilMicros(std::int64_t when) {
    // A moment already past gives a wait of zero or less, and the caller goes on at once.
    const std::int64_t wait = when - nowMicros();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
}

void printNoDisplay(const std::string& detail) {
    // The temporary string built around the detail lives until the end of this whole call, so its
    // c_str() stays valid while fprintf reads it.
    std::fprintf(stderr,
                 "corundex: no display to open a window on%s; run without one with --headless "
                 "[--frames N] [--screenshot out.png]\n",
                 detail.empty() ? "" : (" (" + detail + ")").c_str());
}

bool launch(AppDelegate& app) {
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "corundex: the application did not launch\n");
        return false;
    }
    // After the launch, so that the device record's banner ratio meets the design size; the
    // first scene enters in the first frame, after this.
    if (runningHost) runningHost->start();
    return true;
}

// Fails when there is no captured frame or the file cannot be saved; runHeadless turns either into
// exit code 1.
bool writeScreenshot(const std::string& path) {
    engine::Image* shot = engine::Director::getInstance()->captureScreen();
    if (!shot) {
        std::fprintf(stderr, "corundex: no frame to write to %s\n", path.c_str());
        return false;
    }
    if (!shot->saveToFile(path)) return false;  // the image logs why
    engine::log("desktop: wrote %d x %d screenshot %s", shot->getWidth(), shot->getHeight(),
                path.c_str());
    return true;
}

// Whether `path` can be written, found before any frame runs: the file is opened for writing
// (made when missing, then removed again; never waiting on a pipe). False with the reason.
bool canWriteFile(const std::string& path, std::string& reason) {
    // Must be asked before the open, which creates a missing file; otherwise the probe could not
    // tell its own empty file from one that was there.
    const bool existed = access(path.c_str(), F_OK) == 0;
    // Without O_TRUNC an existing picture keeps its content should the run end early. O_NONBLOCK
    // makes a pipe without a reader fail at once instead of hanging the start.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    close(fd);
    if (!existed) unlink(path.c_str());
    return true;
}

// The players of the local server: the world file of the data folder, else the built-in one.
void seedLocalWorld(DesktopHost& host, LocalCloud& cloud) {
    const DesktopHostSettings& settings = host.getSettings();
    // The configured Facebook id and name go into the world, so that the offline login and the
    // server's players speak of the same person.
    const Json::Value world =
        startingWorld(host.pathOf(WORLD_FILE), settings.facebookId, settings.facebookName);
    std::string error;
    // A refused world is just logged; the server keeps running and the game starts all the same.
    if (!cloud.seedWorld(world, error))
        engine::log("desktop: the local cloud server refuses the starting world: %s", error.c_str());
}

// The local cloud server: always for the saga's cloud account, and for the cloud-function
// requests unless --no-cloud. 0 to go on (with or without it), else the exit code.
int startLocalCloud(const RunOptions& options, DesktopHost& host,
                    std::unique_ptr<LocalCloud>& cloud) {
    cloud_server::ServerConfig config;
    config.salt = AppSettings::current().getCheckSumSalt();
    std::string error;
    // A behaviour file that was named but cannot be read ends the run as a usage error, before a
    // server is started.
    if (!options.localCloudConfig.empty() &&
        !LocalCloud::readBehaviour(options.localCloudConfig, config, error)) {
        std::fprintf(stderr, "corundex: --local-cloud-config: %s\n", error.c_str());
        return EXIT_USAGE;
    }
    // The last argument tells whether cloud-function requests are served here too. With --no-cloud
    // it is false, yet the server still starts for the saga account.
    cloud = LocalCloud::start(std::move(config), host.pathOf(LocalCloud::DATABASE_FILE), error,
                              !options.noCloud);
    if (cloud) {
        engine::log("desktop: local cloud server at %s%s", cloud->baseAddress().c_str(),
                    options.noCloud ? " (the saga account only)" : "");
        // The address is known once the server is up, and the host's account has none until this
        // call, so its logins would fail.
        host.setCloudAccountAddress(cloud->baseAddress());
        seedLocalWorld(host, *cloud);
        return 0;
    }
    // Whoever asked for the local server by option gets an error exit. Without such an option the
    // failure is a warning, and the cases below differ in what they tell the player is lost.
    if (options.localCloud || !options.localCloudConfig.empty()) {
        std::fprintf(stderr, "corundex: cannot start the local cloud server: %s\n",
                     error.c_str());
        return 1;
    }
    if (options.noCloud) {
        std::fprintf(stderr,
                     "corundex: cannot start the local cloud server (%s); the saga account "
                     "cannot log in\n",
                     error.c_str());
        return 0;
    }
    std::fprintf(stderr,
                 "corundex: cannot start the local cloud server (%s); cloud requests go to %s "
                 "and the saga account cannot log in\n",
                 error.c_str(), AppSettings::current().getApiBaseUrl().c_str());
    return 0;
}

int runHeadless(AppDelegate& app, const RunOptions& options) {
    engine::Director* director = engine::Director::getInstance();
    // Headless runs draw only when a screenshot is wanted. The renderer is set before the launch,
    // so it is in place when the app starts.
    if (!options.screenshotPath.empty()) {
        auto renderer = createOffscreenRenderer(options.device.width, options.device.height);
        if (!renderer) {
            std::fprintf(stderr, "corundex: cannot draw off-screen for --screenshot\n");
            return 1;
        }
        director->setRenderer(std::move(renderer));
    }
    if (!launch(app)) return 1;

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    const double interval = director->getAnimationInterval();
    // The pacing works in whole microseconds, with the fraction cut off: an interval of 1/60
    // second becomes 16666.
    const auto intervalMicros = static_cast<std::int64_t>(interval * 1e6);
    const bool paced = options.frames < 0;  // a bounded run goes as fast as it can
    std::int64_t next = nowMicros();
    long frame = 0;
    // A negative frame count means no limit, and 0 launches the game without ticking it.
    while (!stopRequested && (options.frames < 0 || frame < options.frames)) {
        if (director->isAnimating()) {
            // Each tick gets the nominal interval, not the measured time, so a bounded run
            // advances the game equally far on a fast or slow machine.
            director->tick(static_cast<float>(interval));
            ++frame;
            // The frame is counted before the callback is asked, so the one that stops the run is
            // part of the logged total.
            if (options.afterFrame && !options.afterFrame()) break;
        }
        if (paced) {
            // The target moves by a fixed step from the previous target, not from the present, so
            // lateness is caught up. With a step of 16666, a first frame that takes 20000 is
            // followed without sleep, and the second still aims at 33332 after the start.
            next += intervalMicros;
            sleepUntilMicros(next);
        }
    }
    engine::log("desktop: ran %ld frames", frame);
    // Taken after the loop, so it shows the last state of the run, also when a signal ended it.
    if (!options.screenshotPath.empty() && !writeScreenshot(options.screenshotPath)) return 1;
    return 0;
}

int runWindowed(AppDelegate& app, const RunOptions& options) {
    SdlWindow::OpenResult opened =
        SdlWindow::open(WINDOW_TITLE, deviceSize(options), engine::View::surfaceAttributes());
    // A missing display is told apart from other failures to open, because its message points to
    // --headless.
    if (opened.noDisplay) {
        printNoDisplay(opened.error);
        return 1;
    }
    if (!opened.window) {
        std::fprintf(stderr, "corundex: %s\n", opened.error.c_str());
        return 1;
    }
    SdlWindow& window = *opened.window;
    // The two sizes can differ on high-density screens. Input is handled with the window size,
    // while the director draws to the drawable size.
    const engine::Size windowSize = window.windowSize(), drawable = window.drawableSize();
    engine::log("desktop: window %gx%g drawing %gx%g pixels for a %dx%d screen", windowSize.width,
                windowSize.height, drawable.width, drawable.height, options.device.width,
                options.device.height);

    int code = 0;
    engine::Director* director = engine::Director::getInstance();
    // The renderer and drawable size are set before the launch. Without a renderer the code
    // becomes 1, which skips both launch and loop but still reaches the cleanup at the end.
    if (auto renderer = createWindowRenderer()) {
        director->setRenderer(std::move(renderer));
        director->setDrawableSize(drawable);
    } else {
        std::fprintf(stderr, "corundex: cannot draw into the window\n");
        code = 1;
    }
    if (code == 0 && !launch(app)) code = 1;

    WindowInput input(deviceSize(options));
    FramePacer pacer(director->getAnimationInterval(), window.hasVsync());
    bool running = code == 0;
    long frame = 0;
    while (running && (options.frames < 0 || frame < options.frames)) {
        if (!director->isAnimating()) {
            // In the background: nothing is drawn, so sleep until something happens.
            SDL_WaitEventTimeout(nullptr, BACKGROUND_WAIT_MS);
            pacer.reset();
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            const InputActions actions = input.handle(event, window.windowSize());
            // The size is read from the window again, since the action only says that it changed.
            if (actions.drawableChanged) director->setDrawableSize(window.drawableSize());
            applyInputActions(actions, app);
            // Quitting clears a flag and does not leave the loop at once, so the events already
            // queued are still handled.
            if (actions.quit) running = false;
        }
        // The events just handled may have ended the run or sent the game to the background. In
        // the second case the next pass starts with the wait above instead of drawing a frame.
        if (!running || !director->isAnimating()) continue;
        director->tick(pacer.beginFrame(nowMicros()));
        ++frame;
        // A stop from the callback takes effect after this pass, so the frame just drawn is still
        // shown by the swap.
        if (options.afterFrame && !options.afterFrame()) running = false;
        window.swap();
        sleepUntilMicros(pacer.nextFrameStart(nowMicros()));
    }
    if (code == 0) engine::log("desktop: ran %ld frames", frame);
    // The renderer frees its GL objects while the context is still current.
    engine::HttpClient::destroyInstance();
    engine::Director::destroyInstance();
    return code;
}

}  // namespace

// The game's resources: CORUNDEX_ASSETS when set, else the build's asset folder.
std::string assetFolder() {
    // An empty variable counts as unset.
    const char* chosen = std::getenv("CORUNDEX_ASSETS");
    return chosen && *chosen ? chosen : CORUNDEX_ASSET_DIR;
}

int runDesktop(const RunOptions& options) {
    engine::Log::setVerbose(options.verbose);
    // Checked before the data folder is locked or a server started, so a run that cannot show a
    // window leaves nothing to undo.
    if (!options.headless && !hasDisplayEnvironment()) {
        printNoDisplay("");
        return 1;
    }
    std::string reason;
    // An unwritable path is reported now rather than after a long run has played all its frames.
    if (!options.screenshotPath.empty() && !canWriteFile(options.screenshotPath, reason)) {
        std::fprintf(stderr, "corundex: cannot write the screenshot %s: %s\n",
                     options.screenshotPath.c_str(), reason.c_str());
        return 1;
    }
    engine::Device::setDPI(options.device.dpi);
    const std::string language =
        chooseLanguageCode(options.language, [](const char* name) { return std::getenv(name); });
    engine::Device::setLanguageCode(language);
    engine::logVerbose("desktop: language %s", language.c_str());
    // The resource roots come first, because the settings on the next step are read from the
    // resources.
    engine::FileUtils::getInstance()->setResourceRoots({assetFolder()});
    // Secrets and addresses: a missing or broken file is logged and the game runs without them.
    AppSettings::installFromResources();
    CommonFunction::setMainThread();
    // One game per data folder; the lock goes with the process, however it ends.
    const std::string dataFolder = engine::FileUtils::getInstance()->getWritablePath();
    std::string lockError;
    bool busy = false;
    std::unique_ptr<DataFolderLock> lock = DataFolderLock::take(dataFolder, &lockError, &busy);
    // A folder held by another game ends the run, as two games would write the same files. A lock
    // that fails for another reason is merely logged and the game goes on.
    if (busy) {
        std::fprintf(stderr, "corundex: the game is already running on the data folder %s\n",
                     dataFolder.c_str());
        return 1;
    }
    if (!lock) {
        // Leftover temporary files stay in place without the lock, for they might belong to a
        // write another game is still making.
        engine::log("desktop: %s; the data folder is not locked", lockError.c_str());
    } else if (engine::removeLeftoverTemporaryFiles(dataFolder) > 0) {
        engine::log("desktop: removed temporary files of writes cut short in %s",
                    dataFolder.c_str());
    }
    std::unique_ptr<DesktopHost> host =
        DesktopHost::createWithSettingsFile(DesktopHost::defaultDataFolder());
    // Before the game starts, so that its first requests already go there.
    std::unique_ptr<LocalCloud> cloud;
    // Runs while this function still owns the host, which it needs for the server's address, the
    // database path and the player settings.
    if (const int code = startLocalCloud(options, *host, cloud); code != 0) return code;
    // The plain pointer has to be taken before the host is moved into the bridge below. With an
    // observer installed it still reaches the DesktopHost itself, which launch needs in order to
    // call start.
    runningHost = host.get();
    if (options.onHostCall) {
        HostBridge::install(std::make_unique<ObservedHost>(std::move(host), options.onHostCall));
    } else {
        HostBridge::install(std::move(host));
    }
    Buzzaria::installSagaProgress();
    SagaLevelAppDelegate app(deviceSize(options), options.sagaLevel);
    app.initSurfaceAttributes();
    const int code = options.headless ? runHeadless(app, options) : runWindowed(app, options);
    // Undone in reverse: the saga progress was installed after the host bridge and so goes before
    // it. runningHost is cleared once the bridge has let go of the host, as it owns nothing.
    Buzzaria::uninstallSagaProgress();
    HostBridge::install(nullptr);
    runningHost = nullptr;
    // Replies in flight are dropped before the director they would be posted to goes.
    engine::HttpClient::destroyInstance();
    engine::Director::destroyInstance();
    engine::AudioEngine::destroyInstance();
    cloud.reset();  // nothing is on its way to it any more
    return code;
}

int runDesktop(int argc, char** argv) {
    const ParsedOptions parsed = parseRunOptions(std::vector<std::string>(argv + 1, argv + argc));
    // Errors come before help, so a faulty option next to --help still ends with the usage code.
    // Errors go to stderr and the requested help to stdout.
    if (!parsed.ok()) {
        std::fprintf(stderr, "corundex: %s (try --help)\n", parsed.error.c_str());
        return EXIT_USAGE;
    }
    if (parsed.options.help) {
        std::fputs(usageText().c_str(), stdout);
        std::fputs("\nThe bot's options too: ./play --help, or corundex_autoplay --help\n", stdout);
        return 0;
    }
    return runDesktop(parsed.options);
}

}  // namespace desktop
