/*
 * Keeps a tree of nodes, computes their transforms, passes lifecycle calls down and draws them in
 * z-order. A parent holds references to its children, while a child points back with a plain
 * pointer that is cleared when it leaves. Timers, actions and listeners live in the director's
 * services, keyed by the node: they start paused while the node is not running, onEnter() resumes
 * them, onExit() pauses them, and cleanup() or destruction removes them. Hooks may change the tree
 * during these walks, so the code checks _parent again after calling them.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

// One counter serves all nodes, so arrival numbers are unique: they break z-order ties and mark
// which children were present when a bulk removal began.
std::uint64_t lastOrderOfArrival = 0;

std::uint64_t nextOrderOfArrival() { return ++lastOrderOfArrival; }

const std::string UPDATE_KEY = "__update__";

}  // namespace

Node::Node() = default;

Node::~Node() {
    // A node may outlive the director, and then there is nothing left to unregister from.
    if (Director* director = Director::existingInstance()) {
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    // The local list keeps every child alive while the children hear of the loss.
    RefVector<Node> children;
    children.swap(_children);
    // Every parent pointer is cleared before the first hook runs, so no hook meets a sibling that
    // still points at this dying node.
    for (Node* child : children) child->_parent = nullptr;
    for (Node* child : children) child->onParentChanged(this, nullptr);
    children.clear();
    // Nodes a hook added here meanwhile.
    for (Node* child : _children) child->_parent = nullptr;
    _children.clear();
    if (_userObject) _userObject->release();
}

Node* Node::create() { return createAutoreleased<Node>(); }

// The shorter overloads end in the virtual one with a tag, so a subclass needs to override only
// that one. A null child gets placeholder values here and is rejected there.
void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0, child ? child->_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZOrder, child->_tag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent is silently ignored; it must be removed from there first.
    if (!child || child->_parent || child == this) return;
    child->_tag = tag;
    insertChild(child, localZOrder);
    child->_parent = this;
    // Shared with detachChild(): if the child is removed from inside its own enter, that call
    // clears the flag and neither the arrival nor the departure is reported.
    child->_arrivalUnreported = true;
    childAdded(child);
    if (_running) {
        child->onEnter();
        // The child joins at the stage its parent has reached, unless its own onEnter() took it
        // out again.
        if (_transitionFinished && child->_parent == this) child->onEnterTransitionDidFinish();
    }
    // Still set only while the child stays here: a removal meanwhile clears it.
    if (child->_arrivalUnreported) {
        child->_arrivalUnreported = false;
        child->onParentChanged(nullptr, this);
    }
}

void Node::insertChild(Node* child, int z) {
    child->_localZOrder = z;
    child->_orderOfArrival = nextOrderOfArrival();
    _children.pushBack(child);
    // The child is only appended; sorting waits until the next visit, so adding many children
    // costs one sort.
    _childrenDirty = true;
}

// Returns the first match in list order, which sorting can change. If z 5 and then z 1 are added
// with the same tag, z 5 is found before the sort and z 1 after it.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Exit and clean-up run while the child is still attached, so its hooks can still reach the
    // parent.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup && child->_parent == this) child->cleanup();
    // An exit or clean-up that removed or moved the child has finished this removal already.
    if (child->_parent != this) return;
    child->_parent = nullptr;
    // Deferred release: the child lives until the end of the frame if nobody else holds it.
    child->retain();
    child->autorelease();
    // Removal keeps the order of the rest, so no new sort is needed.
    _children.eraseObject(child);
    // A child leaving inside its own enter has had no change reported, and now has none.
    if (child->_arrivalUnreported) {
        child->_arrivalUnreported = false;
        return;
    }
    child->onParentChanged(this, nullptr);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Bounded by arrival, so hooks that add children here cannot keep the loop going.
    const std::uint64_t lastArrival = lastOrderOfArrival;
    while (Node* child = lastChildArrivedBy(lastArrival)) removeChild(child, cleanup);
}

Node* Node::lastChildArrivedBy(std::uint64_t orderOfArrival) const {
    // The list may be sorted by z, so arrival numbers need not rise along it and each child is
    // tested. If the bound is 12, a child added by a hook as number 13 is passed over, as is a
    // removed child that was added again.
    for (std::size_t i = _children.size(); i-- > 0;) {
        if (_children[i]->_orderOfArrival <= orderOfArrival) return _children[i];
    }
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int z) {
    if (_localZOrder == z) return;
    _localZOrder = z;
    // The arrival number stays the same, so among equal z values the node keeps its place by when
    // it was added, not by when its z changed.
    if (_parent) _parent->_childrenDirty = true;
}

void Node::sortAllChildren() {
    if (!_childrenDirty) return;
    std::vector<Node*> sorted = _children.items();
    // std::sort is not stable, but unique arrival numbers leave no ties, so the result is always
    // the same.
    std::sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    RefVector<Node> reordered;
    reordered.reserve(sorted.size());
    for (Node* child : sorted) reordered.pushBack(child);
    // The old list holds its references until the end of this function, so no child is freed while
    // the order is rebuilt.
    _children.swap(reordered);
    _childrenDirty = false;
}

void Node::setPosition(const Vec2& position) { _position = position; }

void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the content size: (0.5, 0.5) of 100x40 gives (50, 20).
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size) { _contentSize = size; }

void Node::setScale(float scale) {
    // Goes through the virtual per-axis setters, so a subclass overriding those sees uniform
    // scaling too.
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { _scaleX = scaleX; }

void Node::setScaleY(float scaleY) { _scaleY = scaleY; }

void Node::setRotation(float degrees) { _rotation = degrees; }

void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 position = _position;
    // Adding the anchor puts the lower-left corner at the position when unscaled and unrotated.
    // The pivot is still the anchor: at position (0, 0) with anchor (50, 20) and scale 2, the
    // corner moves to (-50, -20).
    if (_ignoreAnchorPointForPosition) position += anchor;
    // Clockwise rotation in degrees: x' = x cos + y sin, y' = -x sin + y cos.
    float radians = _rotation * std::numbers::pi_v<float> / 180.0f;
    float cosine = _rotation == 0 ? 1.0f : std::cos(radians);
    float sine = _rotation == 0 ? 0.0f : std::sin(radians);
    AffineTransform t;
    // The matrix maps x' = a x + c y + tx and y' = b x + d y + ty. At 90 degrees the point (1, 0)
    // goes to (0, -1), which is clockwise with y pointing up.
    t.a = cosine * _scaleX;
    t.b = -sine * _scaleX;
    t.c = sine * _scaleY;
    t.d = cosine * _scaleY;
    // Pivot on the anchor: translate(position) * rotate * scale * translate(-anchor).
    t.tx = position.x - (t.a * anchor.x + t.c * anchor.y);
    // With position (10, 10), anchor (50, 20), scale 2 and no rotation, tx = 10 - 100 = -90 and ty
    // = 10 - 40 = -30, so the anchor itself lands on (10, 10).
    t.ty = position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

// A true inverse exists only while both scales are non-zero.
AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's matrix goes on the left, so the node's own transform applies first and the
    // root's last. Nothing is cached; the cost grows with depth on each call.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

void Node::onEnter() {
    _transitionFinished = false;
    // Children may leave the list from inside their own onEnter; walk a copy.
    RefVector<Node> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) child->onEnter();
    }
    // Timers and actions added before the node entered were registered as paused; this starts
    // them.
    resume();
    _running = true;
}

void Node::onEnterTransitionDidFinish() {
    // Set before the walk: a child that a hook adds here now gets this call from addChild(), and
    // since the copy below lacks it, it is not told twice.
    _transitionFinished = true;
    RefVector<Node> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    RefVector<Node> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a node added here by one of their hooks is not entered.
    _running = false;
    RefVector<Node> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) child->onExit();
    }
}

void Node::cleanup() {
    // Exiting only pauses this work, so a node can come back and carry on; after clean-up there is
    // nothing left to resume.
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    RefVector<Node> children = _children;
    for (Node* child : children) child->cleanup();
}

void Node::update(float) {}

void Node::scheduleUpdate(int priority) {
    // The callback captures a plain pointer, which is sound because the destructor unschedules
    // everything registered for this node.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, !_running,
                                                            [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, !_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay,
                                                      !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->scheduleOnce(callback, this, delay, !_running, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // The paused state is read first and put back, so clearing the timers of a paused node does
    // not resume it.
    bool paused = scheduler->isTargetPaused(this);
    scheduler->unscheduleAllForTarget(this);
    if (paused) scheduler->pauseTarget(this);
}

Action* Node::runAction(Action* action) {
    // On a node that is not running the action waits, paused, until onEnter() resumes it.
    Director::getInstance()->getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    ActionManager* manager = Director::getInstance()->getActionManager();
    bool paused = manager->isTargetPaused(this);
    manager->removeAllActionsFromTarget(this);
    if (paused) manager->pauseTarget(this);
}

// Only the action is passed on, not this node, so nothing here checks that the action belongs to
// it.
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// Affects this node alone; children keep running unless paused themselves. The tree-wide pause on
// exit comes from onExit() visiting each child.
void Node::pause() {
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
    director->getEventDispatcher()->pauseEventListenersForTarget(this);
}

// Entering the tree calls this too, so a node paused by hand does not stay paused after it leaves
// and enters again.
void Node::resume() {
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
    director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

}  // namespace engine

namespace engine {

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!_visible) return;
    // The loops below rely on this order: with z values -1, 0 and 3, the first stops after -1, the
    // node draws itself, and the second goes on with 0 and 3.
    sortAllChildren();
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    // The count is taken once and the live list is indexed, so draw() and the children's visits
    // must not add or remove children of this node.
    std::size_t i = 0, n = _children.size();
    for (; i < n && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < n; ++i) _children[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
