#pragma once
// The picture the server shows for a player: a small PNG made from the Facebook id, the same
// for the same id.
#include <string>

namespace cloud_server {

constexpr int kAvatarSide = 64;

// The PNG bytes; empty when encoding fails.
std::string avatarPicture(const std::string& facebookId);

}  // namespace cloud_server
