#pragma once
// One item of the level map with the parameters its map sprite is built from, and the
// built-in map tables compiled from map.txt.
#include <span>

#include "engine/base/geometry.h"

namespace Buzzaria {

struct MapItemInfo {
    // Lower-left corner before rotation, in map design units (y up).
    float x, y;
    int kind;  // MAP_ITEM_TYPE
    bool flipped;
    float rotation;  // degrees
    float scaleRatio;
    float realScaleRatio;
    int zOrder;
    int level;  // level nodes only, else 0
    float moveAmplitude;
    float moveTime;  // seconds
    bool moveLeftFirst;
    int minLevel, maxLevel;  // barriers only
    int targetStar;

    engine::Vec2 position() const { return {x, y}; }
};

// Built by levelc into the library.
std::span<const MapItemInfo> builtInPlanetItems();
std::span<const MapItemInfo> builtInItemsOnPlanets();

}  // namespace Buzzaria
