#pragma once
// A fresh folder under the system temp folder for one test, removed with its contents.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform_test {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "corundex-platform-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
        EXPECT_FALSE(_path.empty()) << "mkdtemp failed for " << pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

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

inline std::string readFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace platform_test
