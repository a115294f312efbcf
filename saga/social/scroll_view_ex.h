#pragma once
// The level map's vertical scroll view: it scrolls as any scroll view and hands each touch to
// the map path layer too, which hears the end as a tap when the finger moved less than
// TAP_DISTANCE (view coordinates) since it went down, else as a cancel.
#include "engine/ui/scroll_view.h"

namespace Buzzaria {

class MapPathLayer;

class ScrollViewEx : public engine::ScrollView {
public:
    static constexpr float TAP_DISTANCE = 10;

    // Autoreleased; a view of the visible size. No path layer until one is set.
    static ScrollViewEx* create();
    static ScrollViewEx* create(engine::Size viewSize);

    // Not owned; the map keeps it alive as the scroll view's content.
    void setMapPathLayer(MapPathLayer* layer) { _mapPathLayer = layer; }
    MapPathLayer* getMapPathLayer() const { return _mapPathLayer; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    MapPathLayer* _mapPathLayer = nullptr;
    engine::Vec2 _touchDownPoint;
};

}  // namespace Buzzaria
