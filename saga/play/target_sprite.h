#pragma once
// One target of a saga level in the play scene's header: the target piece, and how many of it
// were collected out of how many are required.
#include "engine/graphics/sprite.h"

namespace engine {
class Label;
}

namespace Buzzaria {

class DiamondSprite;

class TargetSprite : public engine::Sprite {
public:
    // `type` is the piece kind (DiamondType).
    static TargetSprite* create(int type, int required);
    using engine::Sprite::init;
    bool init(int type, int required);

    int getTargetType() const;
    int getRequireTarget() const { return _required; }
    int getUserScore() const { return _userScore; }
    void addUserScore(int n);
    bool isPassed() const { return _userScore >= _required; }
    DiamondSprite* getDiamond() const { return _diamond; }
    engine::Label* getCounterLabel() const { return _label; }

private:
    void showCounter();

    DiamondSprite* _diamond = nullptr;
    engine::Label* _label = nullptr;
    int _type = 0;
    int _required = 0;
    int _userScore = 0;
};

}  // namespace Buzzaria
