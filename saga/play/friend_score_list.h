#pragma once
// The friends' scores on one level as a leaderboard shows them: a friend received again (by
// user name) replaces the listed one in place, a new one is appended, and the list is kept
// highest score first.
#include <cstddef>

#include "engine/base/ref_vector.h"
#include "frame/platform/facebook_user_info.h"

namespace Buzzaria {

class FriendScoreList {
public:
    // Ignores null.
    void add(FacebookUserInfo* info);
    std::size_t size() const { return _friends.size(); }
    FacebookUserInfo* at(std::size_t index) const { return _friends.at(index); }

private:
    engine::RefVector<FacebookUserInfo> _friends;
};

}  // namespace Buzzaria
