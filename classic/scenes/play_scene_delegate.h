#pragma once
// What a play scene offers its board view.
namespace Corundex {

class PlaySceneDelegate {
public:
    virtual ~PlaySceneDelegate() = default;

    virtual void addCoin(int coins) = 0;
    virtual void addScore(int points) = 0;
    // A boost can still break a deadlock (speed mode).
    virtual bool isBoostBreakNoMoreMove() { return false; }
    virtual void speedNoMoreMove() {}
    virtual void goToLevelUpScene() {}
    virtual void classicNoMoreMove() {}
};

}  // namespace Corundex
