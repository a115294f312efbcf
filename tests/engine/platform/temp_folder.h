#pragma once
// A fresh folder under the system temp folder, removed with its contents; free of the test
// framework, so that tools can use it too. path() is empty when it could not be made.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace platform_test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "corundex-platform-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return _path; }
    std::string at(const std::string& relative) const { return _path + "/" + relative; }

    // Writes text to a file under the folder, creating the folders on the way.
    std::string write(const std::string& relative, const std::string& text) const {
        std::string full = at(relative);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full;
    }

    std::string makeFolder(const std::string& relative) const {
        std::string full = at(relative);
        std::filesystem::create_directories(full);
        return full;
    }

private:
    std::string _path;
};

}  // namespace platform_test
