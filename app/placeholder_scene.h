#pragma once
// The first scene until the classic loading scene replaces it: the engine at work (a label,
// sprites from a sheet, a particle emitter) drawn from pictures made in code, and a one-second
// timer that counts its ticks.
#include "engine/scene/scene.h"

namespace engine {
class Layer;
}

class PlaceholderScene : public engine::Scene {
public:
    static PlaceholderScene* create();
    bool init() override;
    void onEnter() override;

    engine::Layer* layer() const { return _layer; }
    // One-second timer ticks since the scene entered.
    int ticks() const { return _ticks; }

private:
    void buildShowcase();

    engine::Layer* _layer = nullptr;  // owned as a child
    int _ticks = 0;
};
