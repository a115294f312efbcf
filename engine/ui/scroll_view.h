#pragma once
// A window onto a larger container node: the finger drags the container along the allowed
// directions, a fling keeps it moving and slows down, content pulled past its edges springs
// back, and the children are drawn clipped to the view rectangle.
//
// The container is placed by its lower-left corner; its position is the content offset. The
// offset runs from minContainerOffset() (the far end of the content in view) to (0, 0) (the
// lower-left corner of the content at the view's lower-left corner). Content smaller than the
// view rests at (0, 0).
//
// Touches come through the view's own one-by-one listener, which claims a touch that starts
// inside the visible view rectangle and never swallows it, so listeners of the content (in
// front in drawing order) and behind the view still see it. The four handlers are virtual:
// a subclass may act on a touch and call the base to keep scrolling.
#include <array>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class ScrollView;
class Touch;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset (drag, fling, bounce, animation, code).
    virtual void scrollViewDidScroll(ScrollView*) {}
    // After a change of the zoom scale.
    virtual void scrollViewDidZoom(ScrollView*) {}
};

class ScrollView : public Layer {
public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

    // Moving the finger further than this (design units) from where it went down makes the
    // touch a drag rather than a tap.
    static constexpr float TAP_MOVE_THRESHOLD = 7;
    // Duration of setContentOffset(..., true) and of the spring back into bounds.
    static constexpr float SCROLL_ANIMATION_DURATION = 0.15f;

    ~ScrollView() override;
    // Without a container an empty node of the view's size is made.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    using Layer::init;
    bool init(Size viewSize, Node* container);

    virtual void setViewSize(Size size);
    Size getViewSize() const { return _viewSize; }
    // Replaces the container (removed with clean-up); the offset starts at (0, 0).
    void setContainer(Node* container);
    Node* getContainer() const { return _container; }
    // The container's size (unscaled); the view keeps the same content size.
    void setContentSize(const Size& size) override;

    virtual void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    // Bounceable (the default): content can be dragged past its edges and springs back.
    // Otherwise every offset is kept inside the bounds.
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    // Clipping to the view rectangle is on by default.
    void setClippingToBounds(bool clipping) { _clipping = clipping; }
    bool isClippingToBounds() const { return _clipping; }

    // Moves the container; animated, it eases there over SCROLL_ANIMATION_DURATION and lands
    // exactly. Without bounce the offset is clamped first. Stops any fling or animation.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2::ZERO; }

    // Scales the container about its lower-left corner (no pinch gesture: touches come one
    // at a time); the offset is kept inside the new bounds.
    void setZoomScale(float scale);
    float getZoomScale() const;

    // True from a claimed touch's start to its end.
    bool isDragging() const { return _dragging; }
    // True once the claimed touch has moved past TAP_MOVE_THRESHOLD.
    bool isTouchMoved() const { return _touchMoved; }
    // True while a fling or an offset animation runs.
    bool isScrolling() const { return _decelerating || _animating; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;

    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    // The view rectangle in world space.
    Rect getViewRect() const;

    // Called by the view's listener; overrides call the base to keep scrolling.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    // After every offset change; the base tells the delegate.
    virtual void didScroll();
    // The claimed touch will not be heard of again (touch disabled, or the view left the
    // stage): the base ends the drag without a fling.
    virtual void touchLost();
    // Sets the offset as given (no clamping) and reports a change.
    void moveContainerTo(Vec2 offset);
    Vec2 clampOffset(Vec2 offset) const;
    // Stops flings and animations.
    void stopScrolling();

private:
    struct Sample {
        double time = 0;
        Vec2 offset;
    };
    static constexpr std::size_t SAMPLES = 4;

    bool isShownWithAncestors() const;
    Vec2 allowedPart(Vec2 motion) const;
    void endDrag(bool fling);
    void startAnimation(Vec2 target, float duration);
    void springBackIfNeeded();
    void decelerate(float dt);
    void recordSample();

    Size _viewSize;
    Node* _container = nullptr;  // retained (and a child)
    EventListenerTouchOneByOne* _listener = nullptr;  // retained
    ScrollViewDelegate* _delegate = nullptr;
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    bool _clipping = true;

    // The claimed touch.
    bool _dragging = false;
    bool _touchMoved = false;
    int _touchId = -1;
    Vec2 _lastTouchPoint;  // in the view's space
    double _dragTime = 0;
    std::array<Sample, SAMPLES> _samples{};
    std::size_t _sampleCount = 0;

    // Fling.
    bool _decelerating = false;
    Vec2 _velocity;  // design units per second

    // Offset animation.
    bool _animating = false;
    Vec2 _animationFrom, _animationTo;
    double _animationElapsed = 0;
    float _animationDuration = 0;
};

}  // namespace engine
