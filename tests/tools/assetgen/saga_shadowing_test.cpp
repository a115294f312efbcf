// The saga folders come before the classic ones in the search paths: a saga file named like a
// classic one must not change what the classic game loads.
#include <gtest/gtest.h>

#include <set>

#include "assetgen_test_support.h"
#include "engine/testing/headless_driver.h"

using namespace assetgen_test;

namespace {

bool isSagaPath(const std::string& path) { return path.rfind("Buzzaria", 0) == 0; }

std::vector<std::string> classicSearchPaths() {
    std::vector<std::string> paths;
    for (const std::string& p : launchSearchPaths())
        if (!isSagaPath(p)) paths.push_back(p);
    return paths;
}

std::string resolve(const std::string& name, const std::vector<std::string>& paths) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(paths);
    files->purgeCachedEntries();
    return files->fullPathForFilename(name);
}

}  // namespace

TEST(SagaShadowing, EveryClassicFileNameStillGivesTheClassicBytes) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    // Every file name outside the saga tree, as the classic code asks for it.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ASSET_DIR)) {
        if (!entry.is_regular_file()) continue;
        if (isSagaPath(std::filesystem::relative(entry.path(), ASSET_DIR).string())) continue;
        names.insert(entry.path().filename().string());
    }
    for (const Named& n : assetNames())
        if (n.kind == "file") names.insert(n.name);
    int sagaNamesAlike = 0;
    for (const std::string& name : names) {
        const std::string classic = resolve(name, classicSearchPaths());
        if (classic.empty()) continue;  // a frame, or a file outside the search paths
        const std::string game = resolve(name, launchSearchPaths());
        if (game == classic) continue;
        ++sagaNamesAlike;
        EXPECT_TRUE(readBytes(game) == readBytes(classic)) << name << ": " << game << " shadows " << classic;
    }
    // The ring and lava emitters and their textures are named alike on purpose.
    EXPECT_GE(sagaNamesAlike, 4);
}
