#pragma once
// The thin base of every classic scene layer.
#include "frame/events/game_base_layer.h"

namespace Corundex {

class CXGameBaseLayer : public GameBaseLayer {
public:
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    // An answer to the coin record's request calls onCoinBalanceRead.
    void onReceivedGameData(const char* text) override;
    // The stored coin balance has just been read (ClassicCoinRecord): a layer that shows the
    // balance shows it again.
    virtual void onCoinBalanceRead();
};

}  // namespace Corundex
