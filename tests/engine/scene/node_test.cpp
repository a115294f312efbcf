/*
 * Checks node geometry, child order, lifecycle notifications and ownership. Geometry is read
 * straight from nodes that need no running scene, while the lifecycle tests first run a scene and
 * then add or remove nodes, since notifications and timers depend on being in the running tree.
 * Nodes are reference counted: a new one belongs to the autorelease pool until the end of the
 * frame, so a test that steps the driver must have given it another owner by then.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "recording_node.h"

using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using engine::testing::HeadlessDriver;
using enginetest::Journal;
using enginetest::RecordingNode;

namespace {

// Compares with a tolerance because rotated boxes go through floating-point trigonometry.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-4);
    EXPECT_NEAR(r.origin.y, y, 1e-4);
    EXPECT_NEAR(r.size.width, w, 1e-4);
    EXPECT_NEAR(r.size.height, h, 1e-4);
}

}  // namespace

TEST(NodeTransform, BoundingBoxInParentSpaceIncludesAnchorScaleAndRotation) {
    HeadlessDriver driver;
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    const Case cases[] = {
        {"anchor at the centre", {0.5f, 0.5f}, 1, 1, 0, {80, 180, 40, 40}},
        {"lower-left anchor", {0, 0}, 1, 1, 0, {100, 200, 40, 40}},
        {"scaled about the anchor", {0.5f, 0.5f}, 2, 0.5f, 0, {60, 190, 80, 20}},
        {"rotated a quarter turn", {0, 0}, 1, 1, 90, {100, 160, 40, 40}},
        {"separate scales then rotation", {0.5f, 0}, 2, 1, 90, {100, 160, 40, 80}},
    };
    // Scaling comes first, then the clockwise turn about the anchor, then the position. In the
    // last case x runs from -40 to 40 and y from 0 to 40 after scaling; the turn maps (x, y) to
    // (y, -x), giving x 0 to 40 and y -40 to 40, and adding (100, 200) yields the box 100, 160,
    // 40, 80.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(Size(40, 40));
        node->setAnchorPoint(c.anchor);
        node->setPosition(100, 200);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        Rect box = node->getBoundingBox();
        expectRect(box, c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
                   c.expected.size.height);
    }
}

TEST(NodeTransform, ClockwiseRotationAndConversionsThroughScaledParents) {
    HeadlessDriver driver;
    Node* board = Node::create();
    board->setScale(2);
    board->setPosition(10, 20);
    Node* gem = Node::create();
    gem->setPosition(5, 5);
    board->addChild(gem);

    // The board has no parent, so its own transform leads straight to world space: 5 * 2 + 10 = 20
    // and 5 * 2 + 20 = 30. The way back gives (20 - 10) / 2 = 5.
    EXPECT_EQ(gem->convertToWorldSpace(Vec2(0, 0)), Vec2(20, 30));
    Vec2 back = board->convertToNodeSpace(Vec2(20, 30));
    EXPECT_NEAR(back.x, 5, 1e-5);
    EXPECT_NEAR(back.y, 5, 1e-5);

    // Positive rotation turns clockwise: the local x axis points down afterwards.
    Node* arrow = Node::create();
    arrow->setRotation(90);
    Vec2 tip = arrow->getNodeToParentTransform().apply(Vec2(10, 0));
    EXPECT_NEAR(tip.x, 0, 1e-5);
    EXPECT_NEAR(tip.y, -10, 1e-5);

    // A layer-like node places its lower-left corner whatever its anchor.
    Node* layer = Node::create();
    layer->setContentSize(Size(100, 50));
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    // With the flag the position names the lower-left corner. Without it the centre would be there
    // and the box would start at (30 - 50, 40 - 25) = (-20, 15).
    layer->setIgnoreAnchorPointForPosition(true);
    layer->setPosition(30, 40);
    expectRect(layer->getBoundingBox(), 30, 40, 100, 50);
}

TEST(NodeChildren, DrawingOrderIsZThenInsertionAndTagsFindChildren) {
    HeadlessDriver driver;
    Node* parent = Node::create();
    const struct { int z, tag; } added[] = {{2, 1}, {-1, 2}, {2, 3}, {0, 4}, {-1, 5}};
    for (auto a : added) {
        Node* child = Node::create();
        parent->addChild(child, a.z, a.tag);
    }
    // Changes the order of a child that is already attached; the sort that follows brings the list
    // up to date before it is read.
    parent->getChildByTag(4)->setLocalZOrder(3);
    parent->sortAllChildren();
    std::vector<int> tags;
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    // Tags 2 and 5 share z -1, and 1 and 3 share z 2; both pairs keep the order in which they were
    // added. Tag 4 comes last with its new z of 3.
    EXPECT_EQ(tags, (std::vector<int>{2, 5, 1, 3, 4}));
    EXPECT_EQ(parent->getChildByTag(3)->getLocalZOrder(), 2);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    parent->removeChildByTag(3);
    EXPECT_EQ(parent->getChildByTag(3), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 4u);
}

TEST(NodeLifecycle, ChildrenAddedToARunningNodeEnterAndRemovedOnesExit) {
    Journal journal;  // outlives the driver, which sends the last exits
    HeadlessDriver driver;
    Scene* scene = Scene::create();
    driver.run(scene);

    RecordingNode* popup = RecordingNode::create(&journal, "popup");
    RecordingNode* inner = RecordingNode::create(&journal, "inner");
    // The popup is not running yet, so this sends nothing; the journal compared below starts with
    // the notifications caused by adding the popup to the scene.
    popup->addChild(inner);
    scene->addChild(popup);
    // Children report before their parent, and the whole subtree has entered before the first
    // enterDone is sent. Removal follows the same pattern with exitStart and exit.
    EXPECT_EQ(journal, (Journal{"inner.enter", "popup.enter", "inner.enterDone", "popup.enterDone"}));
    EXPECT_TRUE(popup->isRunning());

    journal.clear();
    // No frame has ended since the popup was created, so the pool still holds it and it can be
    // examined after the removal.
    popup->removeFromParent();
    EXPECT_EQ(journal, (Journal{"inner.exitStart", "popup.exitStart", "inner.exit", "popup.exit"}));
    EXPECT_FALSE(popup->isRunning());
    EXPECT_FALSE(inner->isRunning());
}

TEST(NodeLifecycle, RemovalWithCleanupCancelsCallbacksWithoutKeepsThem) {
    HeadlessDriver driver;
    Scene* scene = Scene::create();
    driver.run(scene);
    int cleaned = 0, kept = 0;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* grandchild = Node::create();
    a->addChild(grandchild);
    scene->addChild(a);
    scene->addChild(b);
    grandchild->scheduleOnce([&](float) { ++cleaned; }, 0.5f, "later");
    b->scheduleOnce([&](float) { ++kept; }, 0.5f, "later");
    // The node spends whole frames outside the tree, where neither a parent nor the pool would
    // keep it alive. The reference is given back only after the scene has taken the node again.
    b->retain();
    // Cleanup goes down the subtree: the cancelled callback belongs to the grandchild, not to the
    // removed node itself.
    a->removeFromParentAndCleanup(true);
    b->removeFromParentAndCleanup(false);
    EXPECT_FALSE(grandchild->isScheduled("later"));
    EXPECT_TRUE(b->isScheduled("later"));
    driver.advance(1.0);
    EXPECT_EQ(cleaned, 0);
    EXPECT_EQ(kept, 0);  // paused while outside the tree
    scene->addChild(b);
    b->release();
    // No time passed between scheduling and removal, so the full 0.5 s delay is still due, and
    // this advance covers it.
    driver.advance(0.5);
    EXPECT_EQ(kept, 1);
}

TEST(NodeLifecycle, ACallbackMayRemoveAndDropItsOwnNode) {
    HeadlessDriver driver;
    Scene* scene = Scene::create();
    driver.run(scene);
    struct Probe : Node {
        bool* destroyed = nullptr;
        ~Probe() override { *destroyed = true; }
    };
    bool destroyed = false;
    auto* probe = new Probe();
    probe->destroyed = &destroyed;
    // The pool keeps this reference until the end of the coming frame. Removal inside the callback
    // drops only the scene's reference, so the node outlives its own callback and dies in the same
    // step.
    probe->autorelease();
    scene->addChild(probe);
    bool usedAfterRemoval = false;
    probe->scheduleOnce([&, probe](float) {
        probe->removeFromParent();
        // Still alive until the frame ends.
        usedAfterRemoval = probe->getParent() == nullptr && !destroyed;
    }, 0, "bye");
    driver.step();
    EXPECT_TRUE(usedAfterRemoval);
    EXPECT_TRUE(destroyed);
}

// Each override notes the call and then forwards it; without forwarding, the node would not really
// be changed. The calls go to the follower itself, and the plain parent and child write nothing.
// Attaching the follower must not pass through its setLocalZOrder, as no entry for z 0 is
// expected.
TEST(NodeHooks, SubclassesSeeAttachDetachAndZOrderChanges) {
    struct Follower : Node {
        Journal* journal = nullptr;
        void addChild(Node* child, int z, int tag) override {
            journal->push_back("add " + std::to_string(z));
            Node::addChild(child, z, tag);
        }
        void removeFromParentAndCleanup(bool cleanup) override {
            journal->push_back(cleanup ? "detach+cleanup" : "detach");
            Node::removeFromParentAndCleanup(cleanup);
        }
        void setLocalZOrder(int z) override {
            journal->push_back("z " + std::to_string(z));
            Node::setLocalZOrder(z);
        }
    };
    Journal journal;  // outlives the driver, which sends the last exits
    HeadlessDriver driver;
    Node* parent = Node::create();
    auto* follower = new Follower();
    follower->journal = &journal;
    follower->autorelease();
    parent->addChild(follower);
    follower->addChild(Node::create(), 3, 7);
    follower->setLocalZOrder(6);
    follower->removeFromParentAndCleanup(false);
    EXPECT_EQ(journal, (Journal{"add 3", "z 6", "detach"}));
}

TEST(AutoreleasePool, FrameEndReleasesWhatNobodyOwns) {
    HeadlessDriver driver;
    struct Probe : Node {
        int* destroyed = nullptr;
        ~Probe() override { ++*destroyed; }
    };
    int destroyed = 0;
    auto make = [&] {
        auto* p = new Probe();
        p->destroyed = &destroyed;
        p->autorelease();
        return p;
    };
    Node* parent = Node::create();
    // Keeps the parent itself alive beyond the frame, so that its child tests ownership by a
    // parent.
    parent->retain();
    make();                    // unowned
    parent->addChild(make());  // owned by its parent
    engine::RefVector<Node> list;
    list.pushBack(make());     // owned by a retaining list
    driver.step();
    // The end of the frame drops the pool's reference to all three probes, and only the one
    // without another owner dies.
    EXPECT_EQ(destroyed, 1);
    list.clear();
    // Dropping the last reference destroys a node at once, without waiting for a frame. The same
    // holds below, where the parent takes its child with it.
    EXPECT_EQ(destroyed, 2);
    parent->release();
    EXPECT_EQ(destroyed, 3);
}
