/*
 * Moves a container node inside a fixed window by finger, by fling and by timed animation. The
 * touch handlers shift the container directly, while update records its offset each frame so that
 * endDrag can work out a release speed. endDrag then starts a fling or, when the release is slow,
 * an animation back into bounds; decelerate runs the fling and finishes with the same spring back.
 * Drags, flings and animations move the container through moveContainerTo, which calls didScroll,
 * and the delegate may call back into the view from there. update serves a drag first, then a
 * fling, then an animation.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

// A fling keeps this share of its speed per 1/60 s; past an edge it keeps much less.
constexpr float FLING_KEEP_PER_FRAME = 0.95f;
constexpr float OUTSIDE_KEEP_PER_FRAME = 0.5f;
// Slower than this (design units per second) a fling stops.
constexpr float MIN_FLING_SPEED = 30;
// An animation within a microsecond of its end lands on it.
constexpr double TIME_TOLERANCE = 1e-6;

}  // namespace

ScrollView::~ScrollView() {
    if (_container) _container->release();
    if (_listener) _listener->release();
}

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return createAutoreleased<ScrollView>(viewSize, container);
}

bool ScrollView::init(Size viewSize, Node* container) {
    if (!Layer::init()) return false;
    _viewSize = viewSize;
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    setContainer(container);

    _listener = EventListenerTouchOneByOne::create();
    _listener->retain();
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    scheduleUpdate();
    return true;
}

void ScrollView::setViewSize(Size size) { _viewSize = size; }

void ScrollView::setContainer(Node* container) {
    if (!container || container == _container) return;
    // Retained before it leaves its old parent, whose reference may be the last one.
    container->retain();
    if (container->getParent()) container->removeFromParentAndCleanup(false);
    if (_container) {
        removeChild(_container, true);
        _container->release();
    }
    _container = container;
    stopScrolling();
    _container->setAnchorPoint(Vec2::ZERO);
    _container->setIgnoreAnchorPointForPosition(false);
    _container->setPosition(Vec2::ZERO);
    addChild(_container);
    // The base version is enough, since the override would only write the size back to the
    // container.
    Node::setContentSize(_container->getContentSize());
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (_container) _container->setContentSize(size);
}

Vec2 ScrollView::getContentOffset() const { return _container->getPosition(); }

// Capping at 0, the upper bound, keeps low at or below high, as std::clamp requires. A view 300
// wide over content 500 wide at scale 2 gives -700; content 200 wide at scale 1 gives 0.
Vec2 ScrollView::minContainerOffset() const {
    const Size& content = _container->getContentSize();
    return {std::min(0.0f, _viewSize.width - content.width * _container->getScaleX()),
            std::min(0.0f, _viewSize.height - content.height * _container->getScaleY())};
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    stopScrolling();
    if (!_bounceable) offset = clampOffset(offset);
    if (animated) {
        startAnimation(offset, SCROLL_ANIMATION_DURATION);
    } else {
        moveContainerTo(offset);
    }
}

void ScrollView::moveContainerTo(Vec2 offset) {
    if (offset == _container->getPosition()) return;
    _container->setPosition(offset);
    didScroll();
}

void ScrollView::didScroll() {
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

void ScrollView::setZoomScale(float scale) {
    // Written this way to reject NaN along with zero and negative scales.
    if (!(scale > 0) || scale == getZoomScale()) return;
    stopScrolling();
    _container->setScale(scale);
    Vec2 offset = getContentOffset(), target = clampOffset(offset);
    if (target == offset) {
        didScroll();  // what is in view changed even though the offset did not
    } else {
        moveContainerTo(target);
    }
    if (_delegate) _delegate->scrollViewDidZoom(this);
}

float ScrollView::getZoomScale() const { return _container->getScaleX(); }

void ScrollView::setTouchEnabled(bool enabled) {
    _listener->setEnabled(enabled);
    // The disabled listener will not deliver the end of this touch, so the drag is closed here.
    if (!enabled && _dragging) touchLost();
}

bool ScrollView::isTouchEnabled() const { return _listener->isEnabled(); }

Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().apply(Rect(Vec2::ZERO, _viewSize));
}

bool ScrollView::isShownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

Vec2 ScrollView::allowedPart(Vec2 motion) const {
    switch (_direction) {
        case Direction::NONE: return Vec2::ZERO;
        case Direction::HORIZONTAL: return {motion.x, 0};
        case Direction::VERTICAL: return {0, motion.y};
        case Direction::BOTH: break;
    }
    return motion;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (_dragging || !isShownWithAncestors()) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    stopScrolling();  // a finger on moving content holds it
    _dragging = true;
    _touchMoved = false;
    _touchId = touch->getId();
    // The view's space does not move with the container, so the difference between two points is
    // pure finger motion.
    _lastTouchPoint = convertTouchToNodeSpace(touch);
    _dragTime = 0;
    _sampleCount = 0;
    recordSample();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!_dragging || touch->getId() != _touchId) return;
    // The flag stays set if the finger returns. It does not hold the container back, which follows
    // the finger below the threshold too.
    if (!_touchMoved && touch->getLocation().distance(touch->getStartLocation()) > TAP_MOVE_THRESHOLD) {
        _touchMoved = true;
    }
    Vec2 point = convertTouchToNodeSpace(touch);
    Vec2 target = getContentOffset() + allowedPart(point - _lastTouchPoint);
    // Advanced even when the offset is clamped, so reversing at an edge moves the content at once.
    _lastTouchPoint = point;
    moveContainerTo(_bounceable ? target : clampOffset(target));
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (!_dragging || touch->getId() != _touchId) return;
    endDrag(true);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (!_dragging || touch->getId() != _touchId) return;
    endDrag(false);
}

void ScrollView::touchLost() { endDrag(false); }

void ScrollView::onExit() {
    Layer::onExit();
    // A paused listener hears nothing more of the touch it claimed.
    if (_dragging) touchLost();
}

void ScrollView::recordSample() {
    // Shifts the oldest sample out, so _samples[0] stays the oldest and the last one the newest.
    if (_sampleCount == SAMPLES) {
        std::copy(_samples.begin() + 1, _samples.end(), _samples.begin());
        --_sampleCount;
    }
    _samples[_sampleCount++] = {_dragTime, getContentOffset()};
}

void ScrollView::endDrag(bool fling) {
    _dragging = false;
    _touchId = -1;
    // The fling speed is the container's motion over the last few frames; motion since the
    // last frame counts as one more frame.
    Vec2 velocity;
    if (fling && _touchMoved && _sampleCount > 0) {
        const Sample& oldest = _samples[0];
        Vec2 offset = getContentOffset();
        double elapsed = _dragTime - oldest.time;
        if (!(offset == _samples[_sampleCount - 1].offset)) {
            elapsed += Director::getInstance()->getAnimationInterval();
        }
        // The elapsed time is zero when the finger lifts before the first frame with the container
        // unmoved.
        if (elapsed > 0) velocity = (offset - oldest.offset) / static_cast<float>(elapsed);
    }
    // The samples follow the container, which code may also move, so motion along a blocked axis
    // is dropped here.
    _velocity = allowedPart(velocity);
    if (_velocity.length() >= MIN_FLING_SPEED) {
        _decelerating = true;
    } else {
        _velocity = Vec2::ZERO;
        springBackIfNeeded();
    }
}

void ScrollView::stopScrolling() {
    _decelerating = false;
    _animating = false;
    _velocity = Vec2::ZERO;
}

void ScrollView::startAnimation(Vec2 target, float duration) {
    _decelerating = false;
    _velocity = Vec2::ZERO;
    if (target == getContentOffset()) {
        _animating = false;
        return;
    }
    _animating = true;
    _animationFrom = getContentOffset();
    _animationTo = target;
    _animationElapsed = 0;
    _animationDuration = duration;
}

void ScrollView::springBackIfNeeded() {
    Vec2 offset = getContentOffset(), target = clampOffset(offset);
    if (!(target == offset)) startAnimation(target, SCROLL_ANIMATION_DURATION);
}

void ScrollView::update(float dt) {
    if (_dragging) {
        _dragTime += dt;
        recordSample();
    } else if (_decelerating) {
        decelerate(dt);
    } else if (_animating) {
        _animationElapsed += dt;
        if (_animationElapsed >= _animationDuration - TIME_TOLERANCE) {
            // Cleared before the move, because the delegate may start another animation from
            // didScroll and that one must survive.
            _animating = false;
            moveContainerTo(_animationTo);
            return;
        }
        float t = static_cast<float>(_animationElapsed / _animationDuration);
        float eased = 1 - (1 - t) * (1 - t);  // ease out
        moveContainerTo(_animationFrom.lerp(_animationTo, eased));
    }
}

void ScrollView::decelerate(float dt) {
    // Scaling by time makes the slowing independent of the frame rate: a 1/30 s frame counts as 2
    // and keeps 0.95 squared, or 0.9025, of the speed.
    float frames = dt * 60;
    float keep = std::pow(FLING_KEEP_PER_FRAME, frames);
    float keepOutside = std::pow(OUTSIDE_KEEP_PER_FRAME, frames);
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 offset = getContentOffset() + _velocity * dt;
    auto axis = [&](float& position, float& speed, float low, float high) {
        // Each axis is judged alone, so one can stop at its edge while the other flies on.
        if (position >= low && position <= high) {
            speed *= keep;
        } else if (_bounceable) {
            speed *= keepOutside;
        } else {
            position = std::clamp(position, low, high);
            speed = 0;
        }
    };
    axis(offset.x, _velocity.x, lo.x, hi.x);
    axis(offset.y, _velocity.y, lo.y, hi.y);
    moveContainerTo(offset);
    // _decelerating is checked again because the delegate may have stopped the fling during the
    // move; springing back then could replace an animation it started.
    if (_decelerating && _velocity.length() < MIN_FLING_SPEED) {
        _decelerating = false;
        _velocity = Vec2::ZERO;
        springBackIfNeeded();
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!_clipping) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    // The scissor covers the view rectangle rather than the content size, and it is popped once
    // the subtree has been visited so that later nodes are not clipped.
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    renderer.pushScissor(world.apply(Rect(Vec2::ZERO, _viewSize)));
    Layer::visit(renderer, parentToWorld);
    renderer.popScissor();
}

}  // namespace engine
