#include "app/placeholder_scene.h"

#include "engine/base/log.h"
#include "engine/scene/layer.h"

namespace {
constexpr float TICK_INTERVAL = 1.0f;
constexpr const char* TICK_KEY = "placeholder_tick";
}  // namespace

PlaceholderScene* PlaceholderScene::create() {
    return engine::createAutoreleased<PlaceholderScene>();
}

bool PlaceholderScene::init() {
    if (!Scene::init()) return false;
    _layer = engine::Layer::create();
    if (!_layer) return false;
    addChild(_layer);
    return true;
}

void PlaceholderScene::onEnter() {
    Scene::onEnter();
    engine::log("PlaceholderScene::onEnter");
    _layer->schedule([this](float) { ++_ticks; }, TICK_INTERVAL, TICK_KEY);
}
