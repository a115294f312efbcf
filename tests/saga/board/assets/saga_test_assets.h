#pragma once
// The saga art a board test needs, made in code in a temporary folder: a sprite sheet with
// every frame the pieces and the board's cells name (in the sprite-frame cache), a skeleton
// (JSON, atlas and page picture) for every stem of the skeleton table holding every animation
// it lists, the particle files and empty sound files. The file utilities are pointed at the
// folder and the skeleton caches emptied; both are put back when the assets go.
//
// Make it after the HeadlessDriver (the sheet lives in the director's texture cache). Free of
// the test framework (the move benchmark uses it too): what could not be made is listed in
// failures(), which the tests check.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "saga/board/skeleton_table.h"
#include "tests/engine/platform/temp_folder.h"

namespace sagatest {

// Seconds each listed animation lasts in the test skeletons: those the game waits for last
// FLOW_ANIMATION_SECONDS, the others ANIMATION_SECONDS, unless overridden.
constexpr float ANIMATION_SECONDS = 0.5f;
constexpr float FLOW_ANIMATION_SECONDS = 0.4f;
// Pixels of a frame of the sheet: 36 design units at content scale 2.
constexpr int CELL_PIXELS = 72;
constexpr float CELL_UNITS = CELL_PIXELS / 2.0f;

struct AssetOptions {
    // Animations left out, as "<stem>/<animation>".
    std::set<std::string> missingAnimations;
    // Stems whose files are not written.
    std::set<std::string> missingStems;
    // Frames left out of the sheet ("cell_grass.png").
    std::set<std::string> missingFrames;
    // Durations by "<stem>/<animation>", overriding the defaults.
    std::map<std::string, float> durations;
};

// The duration of `animation` of `stem` under `options`.
float animationSeconds(const AssetOptions& options, const std::string& stem,
                       const Buzzaria::SkeletonAnimationName& animation);

// Every frame name the sheet holds.
std::vector<std::string> sheetFrameNames();
// Sound files the pieces and the board play.
const std::vector<std::string>& sagaSoundFiles();

class SagaTestAssets {
public:
    explicit SagaTestAssets(AssetOptions options = {});
    ~SagaTestAssets();
    SagaTestAssets(const SagaTestAssets&) = delete;
    SagaTestAssets& operator=(const SagaTestAssets&) = delete;

    // Fills the skeleton caches as the loading scene does.
    void preloadSkeletons() const;
    // Takes a stem out of the skeleton cache.
    void forgetSkeleton(const std::string& key) const;

    const AssetOptions& options() const { return _options; }
    // Files or the sheet that could not be made, one line each.
    const std::vector<std::string>& failures() const { return _failures; }
    bool ok() const { return _failures.empty(); }
    const std::string& path() const { return _dir.path(); }
    std::string at(const std::string& relative) const { return _dir.at(relative); }
    // Where a stem's files are: "<root>/Buzzaria/<folder>/<stem>_spine".
    std::string skeletonBase(const Buzzaria::SkeletonStem& stem) const;

private:
    void writeSkeletons() const;
    void writeParticles() const;
    void writeSounds() const;
    bool makeSheet() const;
    void check(bool made, const std::string& what) const;

    AssetOptions _options;
    platform_test::TempFolder _dir;
    mutable std::vector<std::string> _failures;
    std::vector<std::string> _roots, _searchPaths;
};

}  // namespace sagatest
