/*
 * Merges one received score into the list by rebuilding it in a plain vector. The raw pointers
 * stay valid because _friends keeps its references until the final assignment.
 */
#include "saga/play/friend_score_list.h"

#include <algorithm>
#include <vector>

namespace Buzzaria {

void FriendScoreList::add(FacebookUserInfo* info) {
    if (!info) return;
    std::vector<FacebookUserInfo*> order(_friends.begin(), _friends.end());
    auto same = std::find_if(order.begin(), order.end(), [info](FacebookUserInfo* listed) {
        return listed->getUserName() == info->getUserName();
    });
    if (same != order.end()) {
        *same = info;
    } else {
        order.push_back(info);
    }
    // Stable, so friends with equal scores keep their order between updates.
    std::stable_sort(order.begin(), order.end(), [](FacebookUserInfo* a, FacebookUserInfo* b) {
        return a->getScore() > b->getScore();
    });
    engine::RefVector<FacebookUserInfo> sorted;
    for (FacebookUserInfo* user : order) sorted.pushBack(user);
    _friends = sorted;
}

}  // namespace Buzzaria
