// Every asset file name written in the game's code (classic, shared frame, saga) is in the
// generated tree: a file found through the search paths, or a frame of one of the classic
// sheets or the two saga sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "assetgen_test_support.h"
#include "engine/testing/headless_driver.h"

using namespace assetgen_test;

namespace {

// Quoted names ending in an asset extension, outside comment lines.
std::set<std::string> namesInCode(const std::vector<std::string>& folders) {
    static const std::regex literal(R"re("([A-Za-z0-9_!./-]+\.(png|jpg|fnt|mp3|plist|ttf|json|atlas))")re");
    std::set<std::string> names;
    for (const std::string& folder : folders) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(ASSETGEN_SOURCE_DIR) + "/" + folder)) {
            std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::size_t first = line.find_first_not_of(" \t");
                if (first != std::string::npos && line.compare(first, 2, "//") == 0) continue;
                for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
                    names.insert((*it)[1]);
            }
        }
    }
    return names;
}

}  // namespace

TEST(AssetNames, EveryNameInTheGameCodeIsInTheTree) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    std::set<std::string> frames;
    for (const char* sheet : {"Assets", "AssetsEffect", "bz_assets", "Particles"})
        for (const auto& [name, rect] : frameRects(engine::readPlistFile(std::string(sheet) + ".plist")))
            frames.insert(name);
    std::set<std::string> names = namesInCode({"classic", "frame", "saga"});
    EXPECT_GT(names.size(), 120u) << "the scan finds the game's names";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& name : names) {
        bool found = frames.count(name) || !files->fullPathForFilename(name).empty();
        EXPECT_TRUE(found) << name << " is named in the code but not generated";
    }
}
