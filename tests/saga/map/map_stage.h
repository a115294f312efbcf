#pragma once
// A stage for the level map's path layer: the popup stage (generated art, screen globals,
// manual clocks, game data over a real database, recording host) with a player record of
// given stars and current level, the real Facebook manager for friends, and a map scene
// stand-in that owns a ScrollViewEx holding the layer and records the levels it is asked to
// open.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "frame/platform/facebook_manager.h"
#include "frame/platform/facebook_user_info.h"
#include "saga/map/map_item_sprite.h"
#include "saga/map/map_path_delegate.h"
#include "saga/map/map_path_layer.h"
#include "saga/social/group_avatar_sprite.h"
#include "saga/social/scroll_view_ex.h"
#include "tests/saga/progress/popups/popup_stage.h"

namespace maptest {

// Stars of levels 1..n, and a record whose current level is `level` (default n + 1).
inline std::string record(const std::vector<int>& stars, int level = -1) {
    std::string json = progresstest::playerRecord("u1", "", stars);
    if (level >= 0)
        json = std::regex_replace(json, std::regex(R"("level": \d+)"),
                                  "\"level\": " + std::to_string(level));
    return json;
}

// 22 levels holding `total` stars (each 0..3).
inline std::vector<int> chapterOne(int total) {
    std::vector<int> stars(22, 0);
    for (int& s : stars) {
        s = std::min(3, total);
        total -= s;
    }
    return stars;
}

class MapScene : public Buzzaria::MapPathDelegate {
public:
    void showSelectedLevel(int level) override { opened.push_back(level); }
    engine::ScrollView* getMapScrollView() override { return view; }

    std::vector<int> opened;
    Buzzaria::ScrollViewEx* view = nullptr;
};

class MapStage {
public:
    explicit MapStage(const popuptest::Device& device = popuptest::TALL_PHONE,
                      bool realDrawing = false)
        : stage(device, realDrawing) {
        facebook()->clearAllData();
    }
    ~MapStage() { facebook()->clearAllData(); }

    static FacebookManager* facebook() { return FacebookManager::getInstance(); }

    // The layer for the record, in its scroll view on the stage's screen, entered.
    Buzzaria::MapPathLayer* open(const std::string& json, bool levelUp = false) {
        popuptest::PopupStage::data()->synchronizeGameData(json.c_str());
        scene.view = Buzzaria::ScrollViewEx::create();
        scene.view->setDirection(engine::ScrollView::Direction::VERTICAL);
        layer = Buzzaria::MapPathLayer::create(&scene, levelUp);
        scene.view->setContainer(layer);
        scene.view->setContentSize(layer->getContentSize());
        scene.view->setMapPathLayer(layer);
        stage.screen->addChild(scene.view);
        stage.driver.step();
        return layer;
    }

    // A friend with an id, at a level and chapter, announced to the map.
    FacebookUserInfo* addFriend(const std::string& id, int level, int chapter) {
        FacebookUserInfo* user = FacebookUserInfo::create(id, "F" + id, "", true);
        user->setCurrentLevel(level);
        user->setCurrentChapter(chapter);
        facebook()->addFacebookFriendInfo(user);
        return user;
    }

    // The group that holds `user`, or null.
    Buzzaria::GroupAvatarSprite* groupOf(const FacebookUserInfo* user) const {
        for (Buzzaria::GroupAvatarSprite* group : layer->getGroupAvatars())
            for (FacebookUserInfo* held : group->getUsers())
                if (held == user) return group;
        return nullptr;
    }

    // Where an item stands, and where a group for it is put.
    engine::Vec2 groupPointOf(const Buzzaria::MapItemSprite* item) const {
        return layer->positionOnLayer(item) +
               engine::Vec2(0, 0.4f * Buzzaria::MapPathLayer::itemHeight(item));
    }

    popuptest::PopupStage stage;
    MapScene scene;
    Buzzaria::MapPathLayer* layer = nullptr;
};

inline void expectNear(engine::Vec2 actual, engine::Vec2 expected, float slack = 0.5f) {
    EXPECT_NEAR(actual.x, expected.x, slack);
    EXPECT_NEAR(actual.y, expected.y, slack);
}

}  // namespace maptest
