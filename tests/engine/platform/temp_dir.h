#pragma once
// A fresh folder under the system temp folder for one test, removed with its contents.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/platform/temp_folder.h"

namespace platform_test {

// A TempFolder for one test: the test fails when the folder could not be made.
class TempDir : public TempFolder {
public:
    TempDir() { EXPECT_FALSE(path().empty()) << "mkdtemp failed under the temp folder"; }
};

inline std::string readFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace platform_test
