/*
 * Builds the level map as one tall layer and answers where things stand on it. initPath lays the
 * background, then createGui adds planets, hangs the other items on them and labels the gates, and
 * last the nodes are unlocked or selected for the current level. The sorted lists of nodes and
 * gates serve the lookups by level that the avatar walk also uses. _levelUp decides whether the
 * passed level shows its stars at once or leaves them for the walk. Nodes may be children of
 * planets, so positions go through positionOnLayer before they are compared or walked to.
 */
#include "saga/map/map_path_layer.h"

#include <algorithm>

#include "app/screen_constant.h"
#include "engine/base/log.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/text/label.h"
#include "engine/ui/scroll_view.h"
#include "saga/board/common_constant.h"
#include "saga/board/level_data.h"
#include "saga/board/map_path_data.h"
#include "saga/map/map_current_level.h"
#include "saga/map/map_item_sprite.h"
#include "saga/map/map_path_delegate.h"
#include "saga/map/skeleton_once.h"
#include "saga/progress/game_data.h"
#include "saga/social/group_avatar_sprite.h"

namespace Buzzaria {

namespace {
constexpr int BACKGROUND_Z = -10;
constexpr int NODE_ON_PLANET_Z = 2;
constexpr float LABEL_TEXT_SIZE = 32;
constexpr float LABEL_DROP = 0.4f;
constexpr int LABEL_OUTLINE = 2;
// Taken by a gate's place in the sorted list; gates after the fifth get no outline.
constexpr engine::Color4B GATE_OUTLINES[] = {
    {45, 147, 72, 255}, {202, 94, 32, 255}, {115, 0, 13, 255}, {35, 93, 255, 255}, {95, 1, 167, 255}};
// Picture numbers from the bottom of the map upwards.
constexpr int BACKGROUND_COLUMN[] = {1, 2, 3, 4, 1, 2};
}  // namespace

MapPathLayer::~MapPathLayer() = default;

MapPathLayer* MapPathLayer::create(MapPathDelegate* mapScene, bool levelUp, int, int) {
    auto* layer = new MapPathLayer();
    if (!layer->initPath(mapScene, levelUp)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MapPathLayer::initPath(MapPathDelegate* mapScene, bool levelUp) {
    if (!BZGameBaseLayer::init()) return false;
    _mapScene = mapScene;
    // Set before createGui, which reaches updateGuiForBarriers, where this flag decides whether an
    // opening gate is made.
    _levelUp = levelUp;
    _mapPathSize = MapPathData::getMapPathSize();
    const float r = ScreenConstant::IMAGE_SCALE_RATIO;
    setContentSize({_mapPathSize.width * r, _mapPathSize.height * r});
    addBackground();
    createGui();
    updateCurrentLevelPosition();
    // The level just passed: with current level 8, the star effect plays on node 7.
    if (_levelUp) _effectLevel = getCurrentLevel() - 1;
    return true;
}

int MapPathLayer::getCurrentLevel() const {
    return mapCurrentLevel();
}

void MapPathLayer::addBackground() {
    engine::Director* director = engine::Director::getInstance();
    const float x = director->getVisibleSize().width / 2;
    // Hangs from y 0 downwards, so the space under the map's bottom edge is covered as well.
    if (auto* below = engine::Sprite::create("map_bg_4.jpg")) {
        below->setAnchorPoint({0.5f, 1});
        below->setPosition(x, 0);
        addChild(below, BACKGROUND_Z);
    }
    float y = 0;
    for (int index : BACKGROUND_COLUMN) {
        auto* picture = engine::Sprite::create("map_bg_" + std::to_string(index) + ".jpg");
        if (!picture) continue;
        picture->setAnchorPoint({0.5f, 0});
        picture->setPosition(x, y);
        addChild(picture, BACKGROUND_Z);
        // Stacks by scaled height. A picture that fails to load is skipped without moving y, so
        // the next one closes the gap.
        y += picture->getContentSize().height * picture->getScaleY();
    }
}

void MapPathLayer::createGui() {
    // Planets come first because the items below search them for a host.
    for (const MapItemInfo& info : MapPathData::getListPlanetItemInfo()) {
        MapItemSprite* planet = MapItemSprite::create(info);
        if (!planet) continue;
        addChild(planet, info.zOrder);
        _planets.push_back(planet);
    }
    for (const MapItemInfo& info : MapPathData::getListItemOnPlanetInfo()) {
        MapItemSprite* item = MapItemSprite::create(info);
        if (!item) continue;
        if (item->isLevelNode()) _levelNodes.push_back(item);
        if (item->isBarrier()) _barriers.push_back(item);
        // Clouds stay on the layer: they began drifting when created, towards absolute targets in
        // layer coordinates, which would be wrong under a planet.
        if (item->isCloud()) {
            addChild(item, info.zOrder);
            continue;
        }
        // Taken while the item still has its layer position, so it can be compared with the
        // planets' boxes, which are in the same coordinates.
        const engine::Rect box = item->getBoundingBox();
        // Of the planets it overlaps, the one drawn in front, so that no planet covers it.
        MapItemSprite* host = nullptr;
        // On equal orders the later planet wins, matching the drawing order of siblings added
        // later.
        for (MapItemSprite* planet : _planets)
            if (planet->getBoundingBox().intersectsRect(box) &&
                (!host || planet->getLocalZOrder() >= host->getLocalZOrder()))
                host = planet;
        engine::Node* parent = this;
        if (host) {
            // Rewrites the layer position in the planet's coordinates, so the item stays at the
            // same spot after it becomes the planet's child.
            item->setPosition(host->getParentToNodeTransform().apply(item->getPosition()));
            parent = host;
        }
        // A level node on a planet gets one fixed order, whatever its layout row says; other items
        // keep theirs.
        parent->addChild(item, host && item->isLevelNode() ? NODE_ON_PLANET_Z : info.zOrder);
        // Must follow the move to the host, because the skeleton copies the item's position and
        // joins the same parent.
        if (item->isAnimateItem()) item->createAnimationForItem(parent);
    }
    // Layout order is not relied on: nodes are sorted by level, gates by first level, and the gate
    // order also picks the outline colours.
    std::stable_sort(_levelNodes.begin(), _levelNodes.end(),
                     [](MapItemSprite* a, MapItemSprite* b) { return a->getLevel() < b->getLevel(); });
    std::stable_sort(_barriers.begin(), _barriers.end(), [](MapItemSprite* a, MapItemSprite* b) {
        return a->getMinLevel() < b->getMinLevel();
    });
    updateGuiForBarriers();
}

MapItemSprite* MapPathLayer::getLevelNode(int level) const {
    // Past the last level the map's end is its last gate. With 100 levels, 101 returns the gate
    // covering 100, so callers must be ready for an item that is not a level node.
    if (level > LevelData::totalMap()) return getBarrierForLevel(LevelData::totalMap());
    for (MapItemSprite* node : _levelNodes)
        if (node->getLevel() == level) return node;
    return nullptr;
}

MapItemSprite* MapPathLayer::getBarrierForLevel(int level) const {
    // A gate covers its chapter's levels, both ends included, so a gate for 1 to 20 is found for
    // level 20 but not for 21.
    for (MapItemSprite* barrier : _barriers)
        if (barrier->checkLevelInSession(level)) return barrier;
    return nullptr;
}

MapItemSprite* MapPathLayer::getCurrentLevelNode() const {
    // Goes by the flag that initItem and unlockForThisNode keep, not by comparing levels.
    for (MapItemSprite* node : _levelNodes) {
        engine::log("level %i - isCurrent : %s", node->getLevel(),
                    node->isCurrentLevelNode() ? "TRUE" : "FALSE");
        if (node->isCurrentLevelNode()) return node;
    }
    return nullptr;
}

void MapPathLayer::updateGuiForBarriers() {
    // Old labels are taken off and made anew, so the call can be repeated after the stars change.
    for (engine::Label* label : _barrierLabels) label->removeFromParent();
    _barrierLabels.clear();
    const int current = getCurrentLevel();
    GameData* data = GameData::getInstance();
    for (std::size_t i = 0; i < _barriers.size(); ++i) {
        MapItemSprite* barrier = _barriers[i];
        // Must come before isPassedSession is asked here or in isHoldingAtGate, which compares
        // this count with the target.
        barrier->setCurrentStar(data->getSumOfStars(barrier->getMinLevel(), barrier->getMaxLevel()));
        // A chapter not reached yet hides its count: at current level 15 a gate for 21 to 40 shows
        // question marks, while the gate for 1 to 20 shows something like 31/40. The literal is
        // split because two question marks and a slash in a row form a trigraph for a backslash.
        const std::string text =
            current < barrier->getMinLevel()
                ? std::string("?" "?/?" "?")
                : std::to_string(barrier->getCurrentStar()) + "/" +
                      std::to_string(barrier->getTargetStar());
        engine::Label* label = engine::Label::createWithTTF(
            text, CommonConstant::FILE_FONT_NAME, ScreenConstant::FONT_SCALE_RATIO * LABEL_TEXT_SIZE);
        label->setAnchorPoint({0.5f, 1});
        const engine::Vec2 at = barrier->getPosition();
        label->setPosition(at.x, at.y - LABEL_DROP * barrier->getBoundingBox().size.height);
        if (i < std::size(GATE_OUTLINES)) label->enableOutline(GATE_OUTLINES[i], LABEL_OUTLINE);
        // Added beside the gate and one order above it, since the label's position is in the
        // coordinates of the gate's parent.
        if (barrier->getParent()) barrier->getParent()->addChild(label, barrier->getLocalZOrder() + 1);
        _barrierLabels.push_back(label);
        if (barrier->isPassedSession()) barrier->setSpriteFrame("map_barrier_open.png");
    }

    const int last = std::max(1, current - 1);
    MapItemSprite* gate = getBarrierForLevel(last);
    // The opening is prepared just for a level-up that finished a chapter with enough stars: at
    // current level 21, last is 20 and the gate must end at 20. An existing skeleton is kept when
    // the labels are refreshed.
    if (!_levelUp || !gate || gate->getMaxLevel() != last || !gate->isPassedSession() || _gateSkeleton)
        return;
    // The opening skeleton takes the place of the still picture; openGateAndWalkOn plays it when
    // the avatar arrives.
    gate->setVisible(false);
    _gateSkeleton = loadMapSkeleton("open_gate", ScreenConstant::IMAGE_SCALE_RATIO *
                                                     MapItemSprite::SKELETON_SCALE);
    if (!_gateSkeleton || !gate->getParent()) return;
    const engine::Vec2 at = gate->getPosition();
    _gateSkeleton->setPosition(at.x, at.y - LABEL_DROP * gate->getBoundingBox().size.height);
    gate->getParent()->addChild(_gateSkeleton, gate->getLocalZOrder());
}

bool MapPathLayer::isHoldingAtGate() const {
    const int last = std::max(1, getCurrentLevel() - 1);
    MapItemSprite* gate = getBarrierForLevel(last);
    // True when the last passed level closes its chapter and the stars fall short. It relies on
    // the counts set by updateGuiForBarriers.
    return gate && gate->getMaxLevel() == last && !gate->isPassedSession();
}

void MapPathLayer::updateCurrentLevelPosition() {
    const int current = getCurrentLevel();
    if (current > LevelData::totalMap()) {
        // The last node is left blank here because the avatar walk will play its stars.
        if (_levelUp && _firstBuild) return;
        if (MapItemSprite* node = getLevelNode(LevelData::totalMap())) node->unlockForThisNode(false);
        return;
    }
    if (_levelUp) {
        // On a level-up the selection starts on the level just passed. playStarEffect takes it
        // off, and levelUpToThisNode shows it on the next node on arrival.
        if (MapItemSprite* node = getLevelNode(current - 1)) node->setIsShowSelectingAnimation(true);
        return;
    }
    // A player held at a gate has not entered the next chapter, so its first node stays locked and
    // unselected.
    if (!isHoldingAtGate()) {
        if (MapItemSprite* node = getLevelNode(current)) {
            node->unlockForThisNode(false);
            node->setIsShowSelectingAnimation(true);
        }
    }
    // The last passed node was built blank, so its stars and number are put on here. For a new
    // player this is level 1 again.
    if (MapItemSprite* node = getLevelNode(std::max(1, current - 1))) node->unlockForThisNode(false);
}

engine::Vec2 MapPathLayer::positionOnLayer(const engine::Node* node) const {
    // Applies each ancestor's transform up to the layer; a direct child of the layer keeps its
    // position unchanged.
    engine::Vec2 at = node->getPosition();
    for (const engine::Node* parent = node->getParent(); parent && parent != this;
         parent = parent->getParent())
        at = parent->getNodeToParentTransform().apply(at);
    return at;
}

void MapPathLayer::focusOnLevel(int level) {
    // A player past the end is shown the last level's node instead of the gate.
    level = std::clamp(level, 1, LevelData::totalMap());
    MapItemSprite* node = getLevelNode(level);
    engine::ScrollView* view = _mapScene ? _mapScene->getMapScrollView() : nullptr;
    if (!node || !node->getParent() || !view) return;
    // Converted through the parent because a node's position is in its parent's coordinates.
    const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    const engine::Vec2 onLayer = positionOnLayer(node);
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    // Shifts the offset by the node's distance from mid-screen. With a height of 1000, a node at
    // world y 700 and an offset of -300, the result is -500, which brings the node down to 500; a
    // minimum offset of -400 would stop it at -400.
    const engine::Vec2 offset = view->getContentOffset();
    // Kept inside the map at both ends.
    const float y = std::clamp(offset.y + (height / 2 - world.y), view->minContainerOffset().y, 0.0f);
    view->setContentOffset({0, y}, false);
    engine::log("worldPos (%f, %f), postOnLayer (%f, %f), scrollOffset(%f, %f)", world.x, world.y,
                onLayer.x, onLayer.y, 0.0, static_cast<double>(y));
}

}  // namespace Buzzaria
