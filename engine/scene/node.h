#pragma once
// The scene-graph node: children with z-order and tag, transforms, colour, lifecycle, and the
// node's share of the scheduler, the action manager and the event dispatcher.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_vector.h"

namespace engine {

class Action;
class Renderer;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    Node();
    ~Node() override;
    static Node* create();
    virtual bool init() { return true; }

    // Children. Equal z keeps insertion order; lower z draws first and is touched last.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const RefVector<Node>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // With clean-up the removed nodes' actions, timers and listeners are stopped. A removed
    // node is released at the end of the frame, so a callback may remove its own node.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    // Removes the children present when called, last first; nodes added meanwhile stay.
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Sorts children by z-order, then by order of arrival.
    void sortAllChildren();
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // Transform. Position is where the anchor point lies in the parent; scale and rotation
    // (degrees, clockwise) pivot on the anchor point.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful as a single scale only when x and y agree.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    // When set, the position places the lower-left corner (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space, scale and rotation included.
    Rect getBoundingBox() const;

    // Look. Colour and opacity belong to this node only; children keep their own.
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    virtual void setOpacity(std::uint8_t opacity) { _opacity = opacity; }
    std::uint8_t getOpacity() const { return _opacity; }

    // Lifecycle, sent down the tree. Overrides call the base first.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and touch listeners of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    bool isTransitionFinished() const { return _transitionFinished; }

    // Per-frame update, once per tick after the actions.
    virtual void update(float dt);
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // Repeats every `interval` seconds (0: every frame); the callback's dt is the interval.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    // Repeats `repeat` extra times after the first call, which comes after `delay`
    // (or after one interval when delay is 0).
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    // Runs once after `delay`; a delay of 0 runs on the next frame.
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Pauses or resumes this node's timers, actions and touch listeners.
    void pause();
    void resume();

    // Drawing: children with z below 0, then this node, then the other children. An invisible
    // node is skipped with its subtree. `parentToWorld` maps the parent's space to the target.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; `nodeToWorld` maps its content space to the target.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // A retained object the node carries for its owner.
    void setUserObject(Ref* object) { assignRetained(_userObject, object); }
    Ref* getUserObject() const { return _userObject; }

protected:
    // Called after a child joins this node's list, before the child enters.
    virtual void childAdded(Node*) {}
    // Called on this node at the end of each call that changes its parent (an add, a removal,
    // the parent's destruction), once it has entered or exited accordingly; never when nothing
    // changes. The hook may add or remove nodes, this one included. An old parent under
    // destruction is a bare Node with no children: compare it, do not use it. Rules in
    // engine/README.md.
    virtual void onParentChanged(Node* /*oldParent*/, Node* /*newParent*/) {}

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    Node* lastChildArrivedBy(std::uint64_t orderOfArrival) const;

    Node* _parent = nullptr;
    RefVector<Node> _children;
    bool _childrenDirty = false;
    // Added, with the parent change not yet reported.
    bool _arrivalUnreported = false;
    int _localZOrder = 0;
    std::uint64_t _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    bool _ignoreAnchorPointForPosition = false;

    bool _visible = true;
    Color3B _color = Color3B::WHITE;
    std::uint8_t _opacity = 255;

    bool _running = false;
    bool _transitionFinished = false;
    Ref* _userObject = nullptr;
};

}  // namespace engine
