#pragma once
// Makes sprites of sheet frames for one job (a board's construction): a frame missing from
// the sprite-frame cache is logged once, naming it, and then skipped without another line.
#include <map>
#include <string>

namespace engine {
class Sprite;
}

namespace Buzzaria {

class FrameSpriteMaker {
public:
    // `owner` begins each log line ("PlayBoardLayer::renderBackgroundMap").
    explicit FrameSpriteMaker(std::string owner) : _owner(std::move(owner)) {}

    // A new autoreleased sprite of the frame, or null when the sheet lacks it.
    engine::Sprite* make(const std::string& frameName);

private:
    std::string _owner;
    std::map<std::string, bool> _present;
};

}  // namespace Buzzaria
