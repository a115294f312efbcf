/*
 * Loads skeleton data on first request and serves it from the shared cache afterwards. The preload
 * and the net both go through load, which looks the key up before it touches a file.
 */
#include "saga/board/piece_skeletons.h"

#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "saga/board/common_constant.h"
#include "saga/board/piece_animation.h"
#include "saga/board/piece_info.h"

namespace Buzzaria::PieceSkeletons {

namespace {

constexpr float HERO_MODE_SCALE = 0.55f;
constexpr float NET_SCALE = 0.5f;

}  // namespace

engine::SkeletonData* find(std::string_view key) {
    return CommonConstant::listSkeletonDiamonds.at(std::string(key));
}

engine::SkeletonData* load(std::string_view key, std::string_view stem, float scale) {
    // A hit ignores stem and scale: the first load under a key fixes its scale.
    if (engine::SkeletonData* cached = find(key)) return cached;
    const std::string base = std::string(stem) + "_spine";
    engine::SkeletonAnimation* node =
        engine::SkeletonAnimation::createWithFile(base + ".json", base + ".atlas", scale);
    // A failure is not cached, so the next call tries the files again.
    if (!node) return nullptr;
    // Kept out of any scene: its clock never runs.
    CommonConstant::listRetainSkeletonDiamonds.pushBack(node);
    CommonConstant::listSkeletonDiamonds.insert(std::string(key), node->getSkeletonData());
    return node->getSkeletonData();
}

void preloadAll() {
    const float ratio = CommonConstant::IMAGE_SCALE_RATIO;
    load(HERO_MODE_KEY, "swappy_mode", ratio * HERO_MODE_SCALE);
    for (const PieceInfo& row : pieceInfoTable()) {
        if (!row.hasSkeleton) continue;
        // The bare stem is the key, so a later row with the same stem adds nothing and its own
        // scale goes unused.
        load(row.skeletonStem, row.skeletonStem, row.skeletonScale * ratio);
    }
}

engine::SkeletonData* net() {
    return load(NET_KEY, NET_SKELETON_STEM, CommonConstant::IMAGE_SCALE_RATIO * NET_SCALE);
}

}  // namespace Buzzaria::PieceSkeletons
