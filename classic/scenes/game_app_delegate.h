#pragma once
// The application as the games make it: the classic loading screen first, a Classic game
// saved when the application goes to the background, and the saga's cloud account synced when
// it comes back on the level map.
#include "app/app_delegate.h"

namespace Corundex {

class GameAppDelegate : public AppDelegate {
public:
    // Installs the saga's foreground sync (SagaForegroundSync).
    explicit GameAppDelegate(engine::Size frameSize);

    void applicationDidEnterBackground() override;

protected:
    engine::Scene* createFirstScene() override;
};

}  // namespace Corundex
