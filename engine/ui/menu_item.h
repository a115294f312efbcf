#pragma once
// The base of the items a Menu holds: enabled and selected states, the rectangle a touch must
// hit, and the callback run on activation.
#include <functional>

#include "engine/scene/node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(Callback callback = nullptr);
    bool init() override;
    bool init(Callback callback);

    void setCallback(Callback callback) { _callback = std::move(callback); }
    // Runs the callback with this item when the item is enabled.
    virtual void activate();
    // The finger is on the item (selected) or has left it or lifted (unselected).
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // The content rectangle in the parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }
    // The world point lies in the content rectangle, in the item's own space.
    bool containsWorldPoint(const Vec2& worldPoint) const;

private:
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

}  // namespace engine
