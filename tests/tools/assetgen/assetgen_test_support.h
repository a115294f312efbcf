#pragma once
// Shared by the asset tests: where the generated tree and the generator programs are, the
// committed list of asset names, the game's search paths over a tree, and file helpers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "engine/graphics/image.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/plist.h"

namespace assetgen_test {

inline const std::string ASSET_DIR = ASSETGEN_ASSET_DIR;
inline const std::string BUILD_DIR = ASSETGEN_BUILD_DIR;
inline const std::string SETTINGS = ASSETGEN_SETTINGS;

struct Stage {
    const char* name;
    const char* program;
    bool needsSettings;
};

inline const std::vector<Stage>& stages() {
    static const std::vector<Stage> all = {{"pictures", ASSETGEN_PICTURES, false},
                                           {"sheets", ASSETGEN_SHEETS, true},
                                           {"fonts", ASSETGEN_FONTS, false},
                                           {"sounds", ASSETGEN_SOUNDS, false},
                                           {"particles", ASSETGEN_PARTICLES, false},
                                           {"saga_fonts", ASSETGEN_SAGA_FONTS, false},
                                           {"saga_skeletons", ASSETGEN_SAGA_SKELETONS, false},
                                           {"saga_particles", ASSETGEN_SAGA_PARTICLES, false},
                                           {"saga_sheets", ASSETGEN_SAGA_SHEETS, true},
                                           {"saga_map", ASSETGEN_SAGA_MAP, false},
                                           {"saga_play", ASSETGEN_SAGA_PLAY, false},
                                           {"saga_popups", ASSETGEN_SAGA_POPUPS, false}};
    return all;
}

// Runs one stage into `out`; its exit status.
inline int runStage(const Stage& stage, const std::string& out, const std::string& settings,
                    const std::string& log) {
    std::string command = std::string("'") + stage.program + "' --out '" + out + "'";
    if (stage.needsSettings) command += " --settings '" + settings + "'";
    command += " >'" + log + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corundex-assetgen-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
        EXPECT_FALSE(_path.empty());
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return _path; }
    std::string at(const std::string& relative) const { return _path + "/" + relative; }
    std::string write(const std::string& relative, const std::string& text) const {
        std::ofstream(at(relative), std::ios::binary) << text;
        return at(relative);
    }

private:
    std::string _path;
};

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Relative path -> bytes of every file under `root`.
inline std::map<std::string, std::vector<std::uint8_t>> readTree(const std::string& root) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), root).string()] = readBytes(entry.path().string());
    return files;
}

struct Named {
    std::string kind;   // "file", "frame", or in the saga list also "skeleton" and "emitter"
    std::string sheet;  // for frames
    std::string name;
};

// A committed list of names beside this file: the classic one or "saga_asset_names.txt".
inline std::vector<Named> assetNames(const std::string& list = "asset_names.txt") {
    std::string folder = std::filesystem::path(__FILE__).parent_path().string();
    std::ifstream in(folder + "/" + list);
    std::vector<Named> names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        Named n;
        std::size_t space = line.find(' ');
        n.kind = line.substr(0, space);
        std::string rest = line.substr(space + 1);
        if (n.kind == "frame") {
            std::size_t second = rest.find(' ');
            n.sheet = rest.substr(0, second);
            n.name = rest.substr(second + 1);
        } else {
            n.name = rest;
        }
        names.push_back(n);
    }
    return names;
}

// Points the engine's file lookup at a generated tree with the game's search paths.
inline void useTree(const std::string& root) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots({root});
    files->setSearchPaths(launchSearchPaths());
    files->purgeCachedEntries();
}

// The key the build scrambled the packed sheet with.
std::string buildImageKey();

inline std::vector<std::uint8_t> unscramble(std::vector<std::uint8_t> bytes, const std::string& key) {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<std::uint8_t>(key[i % key.size()]);
    return bytes;
}

struct FrameRect {
    int x, y, w, h;
};

// Frame name -> rectangle of a format-2 frame list.
inline std::map<std::string, FrameRect> frameRects(const engine::PlistValue& plist) {
    std::map<std::string, FrameRect> rects;
    for (const auto& [name, entry] : plist["frames"].asDict()) {
        FrameRect r{};
        std::sscanf(entry["frame"].asString().c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h);
        rects[name] = r;
    }
    return rects;
}

// A generated picture, decoded; null (and a failure) when it cannot be read.
inline engine::Image* loadImage(const std::string& name) {
    engine::Image* image = engine::Image::createWithImageFile(name);
    EXPECT_NE(image, nullptr) << name;
    return image;
}

}  // namespace assetgen_test
