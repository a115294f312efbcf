#pragma once
// The hyper cube's lightning tree over its victims. Each victim is hidden on the board and
// drawn again in this layer (above the screen dimmer); then, breadth first from the cube, every
// struck gem links the unlinked victims within its smallest reach (squared cell distance 2 to
// 12) and sends a bolt to each 0.1 s after it was struck itself. A victim out of every reach is
// linked to its nearest struck gem. Bolts are "bolt_<colour>_<0..4>.png" pictures laid along
// a jagged path made by halving.
#include <vector>

#include "engine/scene/layer.h"

namespace Corundex {

class DiamondSprite;

class HyperCubeStepLayer : public engine::Layer {
public:
    static constexpr float LINK_DELAY = 0.1f;
    static constexpr int MIN_REACH = 2;
    static constexpr int MAX_REACH = 12;

    // One link of the tree: `from` (-1 for the cube, else a victim's index) strikes `to`
    // `delay` seconds after the effect starts.
    struct Link {
        int from;
        int to;
        float delay;
    };

    static HyperCubeStepLayer* create(DiamondSprite* cube,
                                      const std::vector<DiamondSprite*>& victims);
    using engine::Layer::init;
    bool init(DiamondSprite* cube, const std::vector<DiamondSprite*>& victims);

    // Call once the layer is placed: "electro_start.mp3", the copies and the bolts.
    void playHyperCubeEffect();

    const std::vector<Link>& getLinks() const { return _links; }
    int getBoltPictureCount() const { return _boltPictures; }

private:
    void link();
    void drawBolt(engine::Vec2 from, engine::Vec2 to, float delay, int level);
    engine::Vec2 layerPosition(DiamondSprite* gem) const;

    DiamondSprite* _cube = nullptr;
    std::vector<DiamondSprite*> _victims;
    int _colour = 1;
    std::vector<Link> _links;
    int _boltPictures = 0;
};

}  // namespace Corundex
