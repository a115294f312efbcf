#pragma once
// A popup's own rewarded video: only the video it asked the host to show pays it, so that
// with several popups open one video pays once and closes only the popup that showed it.
namespace Buzzaria {

class RewardedVideoWait {
public:
    // Asks the host to show a video.
    void show();
    bool isWaiting() const { return _waiting; }
    // The reward told while this popup's video shows: the text as an unsigned number, 0 when
    // it is none or below 1. Ignored while no video of this popup shows.
    void onReward(const char* text);
    // The video closed: false when it was not this popup's. `reward` is the pending reward
    // (0 for none); the wait is over.
    bool onClose(int& reward);
    // The video could not show: false when it was not this popup's; the wait is over.
    bool onFail();
    int pendingReward() const { return _reward; }

private:
    bool _waiting = false;
    int _reward = 0;
};

}  // namespace Buzzaria
