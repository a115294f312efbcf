#pragma once
// Every skeleton of the saga game: its file stem, its folder, the scale the game loads it at,
// what it covers on screen, and the animations it must hold. The pieces, the boosters, the
// map and the asset generator all read this one table.
#include <string>
#include <string_view>
#include <vector>

namespace Buzzaria {

// What a skeleton stands for, which fixes its size on screen.
enum class SkeletonCover {
    Creature,    // a board piece: 30 to 38 units across at game scale
    Net,         // the spider net over a piece
    Decoration,  // a map item: the size of the picture it replaces
    Effect,      // an overlay or tool: sized by its own screen
};

struct SkeletonAnimationName {
    std::string name;
    bool drivesFlow;  // the game waits for its end (a board, a booster or the map goes on)
};

struct SkeletonStem {
    std::string stem;    // files "<stem>_spine.json" and "<stem>_spine.atlas"
    std::string folder;  // under the saga root: "AnimationInsect" (pieces) or "Animation"
    // The scale the game loads it at: this times IMAGE_SCALE_RATIO when timesImageScale (a
    // map item's also times its own scale, here 1), else as it stands.
    float loadScale;
    bool timesImageScale;
    SkeletonCover cover;
    std::string picture;  // Decoration: the map picture it replaces
    std::vector<SkeletonAnimationName> animations;

    bool hasAnimation(std::string_view name) const {
        for (const SkeletonAnimationName& a : animations)
            if (a.name == name) return true;
        return false;
    }
};

// The longest any listed animation may last, in seconds.
inline constexpr float SKELETON_ANIMATION_MAX_SECONDS = 4.0f;

// All stems, pieces first in kind order, then the board, booster and map skeletons.
const std::vector<SkeletonStem>& skeletonStems();
// The row of a stem, or null.
const SkeletonStem* findSkeletonStem(std::string_view stem);

}  // namespace Buzzaria
