#pragma once
// The desktop game's command line: what to run (window or headless), for how long, on which
// pretend screen, where to write a screenshot, and whether to run the local cloud server.
#include <functional>
#include <string>
#include <vector>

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
    bool localCloud = false;     // start the local cloud server and send cloud requests there
    bool help = false;
    // Not from the command line: runs after every frame; false stops the run (a bot).
    std::function<bool()> afterFrame;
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
