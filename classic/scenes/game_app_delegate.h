#pragma once
// The application as the games make it: the classic loading screen first, and a Classic game
// saved when the application goes to the background.
#include "app/app_delegate.h"

namespace Corundex {

class GameAppDelegate : public AppDelegate {
public:
    using AppDelegate::AppDelegate;

    void applicationDidEnterBackground() override;

protected:
    engine::Scene* createFirstScene() override;
};

}  // namespace Corundex
