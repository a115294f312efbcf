/*
 * Builds the world document that the local server starts with, either read from a file or made
 * from a fixed player table. startingWorld prefers the file and falls back to builtInWorld, which
 * fills a player list and a score list in one pass and gathers my friends on the way.
 */
#include "host/desktop/built_in_world.h"

#include <filesystem>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "frame/storage/json_access.h"

namespace desktop {
namespace {

struct WorldPlayer {
    const char* facebookId;
    const char* userName;
    int level;
    int chapter;
    bool myFriend;
    int scores[3];  // on levels 1 to 3; 0: none
};

constexpr WorldPlayer PLAYERS[] = {
    {"2001", "Ava Hill", 12, 1, true, {5200, 7400, 6100}},
    {"2002", "Ben Stone", 7, 1, true, {3100, 4800, 3900}},
    {"2003", "Cleo Park", 3, 1, true, {2600, 3300, 0}},
    {"2004", "Dev Moss", 25, 2, true, {6800, 9100, 8700}},
    {"3001", "Eli Reed", 5, 1, false, {0, 0, 0}},
    {"3002", "Fay Lane", 9, 1, false, {0, 0, 0}},
};

}  // namespace

Json::Value builtInWorld(const std::string& myFacebookId, const std::string& myName) {
    Json::Value players(Json::arrayValue);
    Json::Value scores(Json::arrayValue);
    Json::Value me(Json::objectValue);
    me["facebookId"] = myFacebookId;
    me["userName"] = myName;
    me["friends"] = Json::Value(Json::arrayValue);
    for (const WorldPlayer& player : PLAYERS) {
        if (myFacebookId == player.facebookId) continue;
        Json::Value entry(Json::objectValue);
        entry["facebookId"] = player.facebookId;
        entry["userName"] = player.userName;
        entry["level"] = player.level;
        entry["chapter"] = player.chapter;
        players.append(entry);
        if (player.myFriend) me["friends"].append(player.facebookId);
        for (int level = 1; level <= 3; ++level) {
            // A zero makes no entry: {2600, 3300, 0} gives scores for levels 1 and 2 only.
            if (player.scores[level - 1] == 0) continue;
            Json::Value score(Json::objectValue);
            score["facebookId"] = player.facebookId;
            score["level"] = level;
            score["score"] = player.scores[level - 1];
            scores.append(score);
        }
    }
    players.append(me);
    Json::Value world(Json::objectValue);
    world["players"] = players;
    world["scores"] = scores;
    return world;
}

Json::Value startingWorld(const std::string& worldFile, const std::string& myFacebookId,
                          const std::string& myName) {
    // With an error code, exists does not throw; a path that cannot be examined counts as absent
    // and gives the built-in world.
    std::error_code missing;
    if (std::filesystem::exists(worldFile, missing)) {
        Json::Value read;
        if (frame::json::parse(engine::FileUtils::getInstance()->getStringFromFile(worldFile),
                               read) &&
            read.isObject())
            return read;
        engine::log("desktop: %s is not a JSON object; the built-in world is used", WORLD_FILE);
    }
    return builtInWorld(myFacebookId, myName);
}

}  // namespace desktop
