#pragma once
// What the save-life offer reports to the scene that opened it.

class SaveLifeDelegate {
public:
    // The player pays `price` coins to go on.
    virtual void onSelectedUsingGem(int price) = 0;
    // The player watches a video to go on.
    virtual void onSelectedViewFreeVideo() = 0;
    // Nobody answered before the countdown ran out.
    virtual void onTimeOut() = 0;

protected:
    ~SaveLifeDelegate() = default;
};
