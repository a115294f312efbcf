#pragma once
// The players the desktop's local cloud server starts with, so that the offline Facebook
// account has friends: me, four friends at different levels with scores on the first levels,
// and two players to invite. A world file in the data folder replaces it.
#include <json/json.h>

#include <string>

namespace desktop {

constexpr const char* WORLD_FILE = "local-cloud-world.json";

// A world document (tools/cloud-server/README.md) around my Facebook id and name.
Json::Value builtInWorld(const std::string& myFacebookId, const std::string& myName);

// The world the local server starts with: the JSON object in `worldFile` when there is one
// (a file that does not parse as an object is logged), else the built-in world.
Json::Value startingWorld(const std::string& worldFile, const std::string& myFacebookId,
                          const std::string& myName);

}  // namespace desktop
