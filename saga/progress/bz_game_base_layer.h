#pragma once
// The base of every saga screen and popup: the saga's message box in place of the shared one,
// and the store-package queries answered from the saga's package list.
#include <string>

#include "frame/events/game_base_layer.h"

namespace Buzzaria {

class BZGameBaseLayer : public GameBaseLayer {
public:
    static BZGameBaseLayer* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // Closes the shown popups, then adds a BZMessageBoxLayer (tag 2001, z 100).
    void showPopUpMessage(const char* title, const char* message, engine::Node* parent = nullptr,
                          engine::FiniteTimeAction* yesAction = nullptr,
                          const char* yesText = nullptr,
                          engine::FiniteTimeAction* noAction = nullptr,
                          const char* noText = nullptr) override;
    // The saga packages with status 1.
    int getTotalAvailableItem() override;
    // Styled {"listPackages": [names of the available saga packages]}.
    std::string getJsonListAvailablePackages() override;
    // The store's prices of the saga packages; "Error" / "Information" for an answer that is
    // not a list (every saga package then unavailable).
    void onSuccessGetInAppInfo(const char* text) override;
};

}  // namespace Buzzaria
