#pragma once
// The desktop game's command line: what to run (window or headless), for how long, on which
// pretend screen and in which language, where to write a screenshot, how the local cloud
// server runs, and how much to log.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "frame/platform/host_bridge.h"

namespace desktop {

// The pretend screen the game sees: pixels and density.
struct DeviceProfile {
    int width = 1080, height = 1920, dpi = 480;
    bool operator==(const DeviceProfile&) const = default;
};

struct RunOptions {
    bool headless = false;
    long frames = -1;  // -1: until asked to stop
    DeviceProfile device;
    std::string screenshotPath;  // empty: none
    std::string language;        // "en" or "vn"; empty: from LC_ALL, LC_MESSAGES or LANG
    // The local cloud server runs unless `noCloud`; `localCloud` makes its failure to start
    // end the run instead of sending cloud requests to the configured service.
    bool localCloud = false;
    bool noCloud = false;
    std::string localCloudConfig;  // the server's behaviour settings file; empty: defaults
    bool verbose = false;          // the engine's debug lines too
    int sagaLevel = 0;             // above 0: start on this saga level
    bool help = false;
    // Not from the command line: runs after every frame; false stops the run (a bot).
    std::function<bool()> afterFrame;
    // Not from the command line: sees every call the game makes to the host, before the host.
    std::function<void(const char* method, std::span<const HostArg> args)> onHostCall;
};

struct ParsedOptions {
    RunOptions options;
    std::string error;  // non-empty when the arguments are unusable
    bool ok() const { return error.empty(); }
};

// Largest accepted screen side and density; anything beyond is a typo, not a device.
inline constexpr int MAX_DEVICE_SIDE = 8192;
inline constexpr int MAX_DEVICE_DPI = 2000;

// Parses the arguments after the program name. `--help` stops parsing and wins.
ParsedOptions parseRunOptions(const std::vector<std::string>& args);
// "WxH@DPI" with positive decimal numbers within the limits above; false otherwise.
bool parseDeviceProfile(const std::string& text, DeviceProfile& device);

std::string usageText();

// Exit code for unusable arguments.
inline constexpr int EXIT_USAGE = 2;

}  // namespace desktop
