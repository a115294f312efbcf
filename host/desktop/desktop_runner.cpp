#include "host/desktop/desktop_runner.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/app_delegate.h"
#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "engine/scene/director.h"

namespace desktop {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until interrupted
    int width = 1080, height = 1920, dpi = 480;
};

void printUsage() {
    std::printf(
        "usage: corundex [--headless] [--frames N] [--device WxH@DPI]\n"
        "  --headless        run without a window\n"
        "  --frames N        stop after N frames\n"
        "  --device WxH@DPI  pretend a screen of W x H pixels at DPI (default 1080x1920@480)\n");
}

bool parseDevice(const char* text, Options& options) {
    int w = 0, h = 0, dpi = 0;
    if (std::sscanf(text, "%dx%d@%d", &w, &h, &dpi) != 3) return false;
    options.width = w;
    options.height = h;
    options.dpi = dpi;
    return true;
}

// Returns false with a message on stderr when the arguments are unusable.
bool parseOptions(int argc, char** argv, Options& options, bool& helpOnly) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            helpOnly = true;
            return true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            options.frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || options.frames < 0) {
                std::fprintf(stderr, "corundex: --frames needs a non-negative number\n");
                return false;
            }
        } else if (arg == "--device" && i + 1 < argc) {
            if (!parseDevice(argv[++i], options)) {
                std::fprintf(stderr, "corundex: --device needs WxH@DPI, for example 1080x1920@480\n");
                return false;
            }
        } else {
            std::fprintf(stderr, "corundex: unknown argument %s (try --help)\n", arg.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int runDesktop(int argc, char** argv) {
    Options options;
    bool helpOnly = false;
    if (!parseOptions(argc, argv, options, helpOnly)) return 2;
    if (helpOnly) {
        printUsage();
        return 0;
    }
    if (!options.headless) {
        engine::log("desktop: no window backend in this build yet; running headless");
    }

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    engine::Device::setDPI(options.dpi);

    AppDelegate app(engine::Size(static_cast<float>(options.width), static_cast<float>(options.height)));
    app.initSurfaceAttributes();
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "corundex: the application did not launch\n");
        engine::Director::destroyInstance();
        return 1;
    }

    engine::Director* director = engine::Director::getInstance();
    const double interval = director->getAnimationInterval();
    const bool paced = options.frames < 0;  // a bounded headless run goes as fast as it can
    auto next = std::chrono::steady_clock::now();
    long frame = 0;
    while (!stopRequested && (options.frames < 0 || frame < options.frames)) {
        if (director->isAnimating()) {
            director->tick(static_cast<float>(interval));
            ++frame;
        }
        if (paced) {
            next += std::chrono::microseconds(static_cast<long>(interval * 1e6));
            std::this_thread::sleep_until(next);
        }
    }
    engine::log("desktop: ran %ld frames", frame);
    engine::Director::destroyInstance();
    return 0;
}

}  // namespace desktop
