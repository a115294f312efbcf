#pragma once
// The friends' levels replies applied to the Facebook account through FacebookManager.
#include <string>

#include "frame/cloud/friend_scores.h"

class FacebookFriendLevels : public frame::cloud::FriendLevelDirectory {
public:
    // The process-wide one the base layer uses.
    static FacebookFriendLevels& shared();

    std::string getMyFacebookId() const override;
    void updateCurrentLevelOfFriend(const char* facebookId, int level, int chapter) override;
};
