#pragma once
// The thin base of every classic scene layer.
#include "frame/events/game_base_layer.h"

namespace Corundex {

class CXGameBaseLayer : public GameBaseLayer {
public:
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
};

}  // namespace Corundex
