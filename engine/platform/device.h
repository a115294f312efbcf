#pragma once
// Facts about the device that the host reports at start-up.
#include <string>

namespace engine {

class Device {
public:
    // Screen density in dots per inch; 160 until the host sets it.
    static int getDPI();
    static void setDPI(int dpi);

    // Language code such as "en" or "de"; "en" until the host sets it.
    static std::string getLanguageCode();
    static void setLanguageCode(std::string code);
};

}  // namespace engine
