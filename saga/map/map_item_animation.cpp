/*
 * Looks up the skeleton and animation for an item type in one switch, and answers whether a type
 * is animated from that same switch, so a new animated kind needs just a new case.
 */
#include "saga/map/map_item_animation.h"

#include "saga/board/map_item_type.h"

namespace Buzzaria {

MapItemAnimation mapItemAnimation(int type) {
    switch (type) {
        case MAP_ITEM_TREE_1:
        case MAP_ITEM_TREE_2:
        case MAP_ITEM_TREE_2_7:
        case MAP_ITEM_TREE_3:
        case MAP_ITEM_SUN:
        case MAP_ITEM_CACTUS:
        case MAP_ITEM_TREE_4:
        case MAP_ITEM_TREE_8:
        case MAP_ITEM_VIOLET_FISH:
            return {mapItemPictureName(type), "animation"};
        // These three types share one skeleton and differ by the animation played on it.
        case MAP_ITEM_TREE_5_1: return {"tree_5", "tree1"};
        case MAP_ITEM_TREE_5_2: return {"tree_5", "tree2"};
        case MAP_ITEM_TREE_5_3: return {"tree_5", "tree3"};
        case MAP_ITEM_TREE_9_1: return {"tree_9", "tree1"};
        // The type's suffix and the animation's number differ here: 9_3 plays "tree2".
        case MAP_ITEM_TREE_9_3: return {"tree_9", "tree2"};
        default: return {mapItemPictureName(type), ""};
    }
}

bool isAnimatedMapItemType(int type) {
    return !mapItemAnimation(type).animation.empty();
}

}  // namespace Buzzaria
