// The child-side hook onParentChanged: every call that changes a parent, calls that change
// nothing, and hooks and lifecycle callbacks that change the tree themselves.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/ref_vector.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "recording_node.h"

using engine::Node;
using engine::RefVector;
using engine::Scene;
using engine::testing::HeadlessDriver;
using enginetest::Journal;

namespace {

std::string nameOf(const Node* node) { return node ? node->getName() : "-"; }

// The tree under `node` by names, children in list order: "S(P(W) Q)".
std::string tree(const Node* node) {
    std::string text = node->getName();
    // The opening bracket doubles as the separator before the first child; later children get a
    // space. P holding A and W gives "P(A W)", and the bracket is closed below only if there was a
    // child to open it.
    const char* separator = "(";
    for (const Node* child : node->getChildren()) {
        text += separator + tree(child);
        separator = " ";
    }
    return node->getChildrenCount() ? text + ")" : text;
}

// Notes each parent change as "W: P > Q", marked "unsettled" when the tree or the running
// state does not show it yet, and notes lifecycle calls out of step with the running state.
// Each reaction runs once, at the next matching callback.
class Watcher : public Node {
public:
    using ParentReaction = std::function<void(Watcher* self, Node* oldParent, Node* newParent)>;
    using Reaction = std::function<void(Watcher* self)>;

    static Watcher* create(Journal* journal, const std::string& name) {
        auto* watcher = new Watcher();
        watcher->_journal = journal;
        watcher->setName(name);
        watcher->autorelease();
        return watcher;
    }
    ParentReaction onChange;
    Reaction onEntered, onExited;

    void onEnter() override {
        if (isRunning()) _journal->push_back(getName() + ": enter while running");
        Node::onEnter();
        once(onEntered);
    }
    void onEnterTransitionDidFinish() override {
        // A node that left its parent inside onEnter must not get this callback. If it did, this
        // line would land in the journal and fail the case that expects an empty one.
        if (!isRunning()) _journal->push_back(getName() + ": enter finished while stopped");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        if (!isRunning()) _journal->push_back(getName() + ": exit while stopped");
        Node::onExit();
        once(onExited);
    }

protected:
    void onParentChanged(Node* oldParent, Node* newParent) override {
        // All four must hold at the moment of the call: the parent pointer is the new one, the old
        // parent no longer lists the node, the new one does, and the node runs exactly if the new
        // parent runs. With a null newParent the last test asks for a stopped node.
        bool settled = getParent() == newParent &&
                       (!oldParent || !oldParent->getChildren().contains(this)) &&
                       (!newParent || newParent->getChildren().contains(this)) &&
                       isRunning() == (newParent && newParent->isRunning());
        // Written before the reaction runs, so changes made by the reaction come after the one
        // that caused them, as in "W: - > P" followed by "W: P > -".
        _journal->push_back(getName() + ": " + nameOf(oldParent) + " > " + nameOf(newParent) +
                            (settled ? "" : " unsettled"));
        if (!onChange) return;
        // The slot is emptied before the call because the reaction may change the parent again and
        // so re-enter this method; a slot still filled would run it again from there. A moved-from
        // std::function is in an unspecified state, hence the explicit null.
        ParentReaction reaction = std::move(onChange);
        onChange = nullptr;
        reaction(this, oldParent, newParent);
    }

private:
    void once(Reaction& slot) {
        if (!slot) return;
        Reaction reaction = std::move(slot);
        slot = nullptr;
        reaction(this);
    }
    Journal* _journal = nullptr;
};

Node* namedNode(const char* name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

// A running scene "S" holding two plain parents "P" and "Q", and a watcher "W" outside them.
struct Stage {
    Journal journal;  // outlives the driver, whose teardown reports the last changes
    HeadlessDriver driver;
    Scene* scene = Scene::create();
    Node* p = namedNode("P");
    Node* q = namedNode("Q");
    Watcher* w = nullptr;
    RefVector<Node> kept;  // nodes a case holds beyond their parent; released first

    Stage() {
        scene->setName("S");
        scene->addChild(p);
        scene->addChild(q);
        driver.run(scene);
        w = watcher("W");  // made after the first frame, which frees what nobody holds
    }
    // Each watcher keeps a pointer to this stage's journal, so a Stage has to stay where it was
    // built; watchers of a copied one would still write to the first.
    Watcher* watcher(const std::string& name) { return Watcher::create(&journal, name); }
    // Adds the nodes to `parent` in order, then forgets what that reported.
    void place(Node* parent, std::initializer_list<Node*> children) {
        for (Node* child : children) parent->addChild(child);
        journal.clear();
    }
};

// startsInP decides whether W is already a child of P when the call is made. The lambdas capture
// nothing, which lets them convert to plain function pointers.
struct CallCase {
    const char* name;
    bool startsInP;
    void (*call)(Stage&);
    Journal expected;
};

const CallCase CALL_CASES[] = {
    {"addChild", false, [](Stage& s) { s.p->addChild(s.w); }, {"W: - > P"}},
    {"addChild with z", false, [](Stage& s) { s.p->addChild(s.w, 2); }, {"W: - > P"}},
    {"addChild with z and tag", false, [](Stage& s) { s.p->addChild(s.w, 2, 7); }, {"W: - > P"}},
    {"addChild with z and name", false, [](Stage& s) { s.p->addChild(s.w, 2, "W"); },
     {"W: - > P"}},
    {"addChild to a parent off stage", false,
     [](Stage& s) {
         // R is not part of the running scene, so W has to stay stopped here; the report would be
         // marked unsettled if W were running.
         Node* away = namedNode("R");
         away->addChild(s.w);
     },
     {"W: - > R"}},
    {"removeChild", true, [](Stage& s) { s.p->removeChild(s.w); }, {"W: P > -"}},
    {"removeChild without clean-up", true, [](Stage& s) { s.p->removeChild(s.w, false); },
     {"W: P > -"}},
    {"removeChildByTag", true,
     [](Stage& s) {
         s.w->setTag(7);
         s.p->removeChildByTag(7);
     },
     {"W: P > -"}},
    {"removeChildByName", true, [](Stage& s) { s.p->removeChildByName("W"); }, {"W: P > -"}},
    {"removeFromParent", true, [](Stage& s) { s.w->removeFromParent(); }, {"W: P > -"}},
    {"removeFromParentAndCleanup without clean-up", true,
     [](Stage& s) { s.w->removeFromParentAndCleanup(false); }, {"W: P > -"}},
    {"removeAllChildren", true, [](Stage& s) { s.p->removeAllChildren(); }, {"W: P > -"}},
    {"removeAllChildrenWithCleanup without clean-up", true,
     [](Stage& s) { s.p->removeAllChildrenWithCleanup(false); }, {"W: P > -"}},
    {"re-parenting", true,
     [](Stage& s) {
         // Moving takes two calls, since addChild leaves a node that already has a parent where it
         // is, and therefore gives two reports with "-" between.
         s.w->removeFromParentAndCleanup(false);
         s.q->addChild(s.w);
     },
     {"W: P > -", "W: - > Q"}},
    {"destruction of the parent", true,
     [](Stage& s) {
         // Removing P from the scene leaves W inside P, which is no parent change for W. The
         // report comes when P is freed, and the extra reference in kept lets W outlive that.
         s.kept.pushBack(s.w);
         s.p->removeFromParent();
         s.driver.step();  // the frame's end frees P
     },
     {"W: P > -"}},
    {"nothing: adding a node that has a parent", true, [](Stage& s) { s.q->addChild(s.w); }, {}},
    {"nothing: adding a node to itself", false, [](Stage& s) { s.w->addChild(s.w); }, {}},
    {"nothing: removing another node's child", true, [](Stage& s) { s.q->removeChild(s.w); },
     {}},
    {"nothing: removing by a tag no child has", true, [](Stage& s) { s.p->removeChildByTag(9); },
     {}},
    {"nothing: removing a node without a parent", false,
     [](Stage& s) { s.w->removeFromParent(); }, {}},
    {"nothing: clearing a parent without children", true,
     [](Stage& s) { s.q->removeAllChildren(); }, {}},
    {"nothing: a change of z", true, [](Stage& s) { s.w->setLocalZOrder(3); }, {}},
};

TEST(NodeParentHook, EveryCallThatChangesAParentReportsItOnceWhenSettled) {
    for (const CallCase& c : CALL_CASES) {
        SCOPED_TRACE(c.name);
        // A new stage for each row, so no tree or journal carries over. Comparing the whole
        // journal also rejects an "unsettled" mark and any complaint from the lifecycle callbacks.
        Stage stage;
        if (c.startsInP) stage.place(stage.p, {stage.w});
        c.call(stage);
        EXPECT_EQ(stage.journal, c.expected);
    }
}

struct ReentryCase {
    const char* name;
    void (*arrange)(Stage&);
    void (*call)(Stage&);
    Journal expected;
    const char* treeAfter;
    void (*check)(Stage&) = nullptr;
};

const ReentryCase REENTRY_CASES[] = {
    {"the hook removes a sibling during removeAllChildren",
     [](Stage& s) {
         Watcher* b = s.watcher("B");
         Watcher* d = s.watcher("D");
         s.place(s.p, {s.watcher("A"), b, s.watcher("C"), d});
         // Clearing runs from the last child back. D goes first and its hook takes B out, so the
         // walk has to go on with C and A and must neither skip one nor report B twice.
         d->onChange = [b](Watcher*, Node* oldParent, Node*) { oldParent->removeChild(b); };
     },
     [](Stage& s) { s.p->removeAllChildren(); },
     {"D: P > -", "B: P > -", "C: P > -", "A: P > -"}, "S(P Q)"},
    {"the hook re-adds the node elsewhere during removeAllChildren",
     [](Stage& s) {
         s.place(s.p, {s.watcher("A"), s.w});
         // W is reported first, as the last child, and is in Q before A has left P.
         s.w->onChange = [&s](Watcher* self, Node*, Node*) { s.q->addChild(self); };
     },
     [](Stage& s) { s.p->removeAllChildren(); },
     {"W: P > -", "W: - > Q", "A: P > -"}, "S(P Q(W))"},
    {"the hook adds a node to the parent being cleared, which stays",
     [](Stage& s) {
         s.place(s.p, {s.w});
         s.w->onChange = [&s](Watcher*, Node* oldParent, Node*) {
             // N arrives while P is still being cleared. It stays, so clearing covers the children
             // present at the start and does not loop until the list is empty.
             oldParent->addChild(s.watcher("N"));
         };
     },
     [](Stage& s) { s.p->removeAllChildren(); },
     {"W: P > -", "N: - > P"}, "S(P(N) Q)"},
    {"the hook removes the node it was added to",
     [](Stage& s) {
         s.w->onChange = [](Watcher* self, Node*, Node*) { self->removeFromParent(); };
     },
     [](Stage& s) { s.p->addChild(s.w); },
     {"W: - > P", "W: P > -"}, "S(P Q)"},
    {"the hook moves the node on from where it was added",
     [](Stage& s) {
         s.w->onChange = [&s](Watcher* self, Node*, Node*) {
             self->removeFromParentAndCleanup(false);
             s.q->addChild(self);
         };
     },
     [](Stage& s) { s.p->addChild(s.w); },
     {"W: - > P", "W: P > -", "W: - > Q"}, "S(P Q(W))"},
    {"the hook moves the node elsewhere while its parent is destroyed",
     [](Stage& s) {
         s.place(s.p, {s.watcher("A"), s.w});
         // P lets go of its children in list order here, A before W, unlike the backward walk of
         // removeAllChildren. W is also held by kept, so it is still there to join Q after P gives
         // it up.
         s.kept.pushBack(s.w);
         s.w->onChange = [&s](Watcher* self, Node*, Node*) { s.q->addChild(self); };
     },
     [](Stage& s) {
         s.p->removeFromParent();
         s.driver.step();
     },
     {"A: P > -", "W: P > -", "W: - > Q"}, "S(Q(W))"},
    {"the node leaves inside its own enter: nothing changed",
     [](Stage& s) { s.w->onEntered = [](Watcher* self) { self->removeFromParent(); }; },
     [](Stage& s) { s.p->addChild(s.w); },
     {}, "S(P Q)"},
    {"the node moves on inside its own enter: one change",
     [](Stage& s) {
         // The enter happens inside P's addChild, before the change is reported. When the report
         // is due W already sits in Q, so the passing stay in P is left out and a single "W: - >
         // Q" remains.
         s.w->onEntered = [&s](Watcher* self) {
             self->removeFromParentAndCleanup(false);
             s.q->addChild(self);
         };
     },
     [](Stage& s) { s.p->addChild(s.w); },
     {"W: - > Q"}, "S(P Q(W))"},
    {"the node moves on inside its own exit, keeping its timers",
     [](Stage& s) {
         s.place(s.p, {s.w});
         s.w->scheduleOnce([](float) {}, 10, "later");
         // removeChild cleans up by default, which would drop the timer. W moves to Q inside its
         // exit, before that clean-up is due, so the outer call must leave the node and its
         // "later" timer alone.
         s.w->onExited = [&s](Watcher* self) {
             self->removeFromParentAndCleanup(false);
             s.q->addChild(self);
         };
     },
     [](Stage& s) { s.p->removeChild(s.w); },
     {"W: P > -", "W: - > Q"}, "S(P Q(W))",
     [](Stage& s) { EXPECT_TRUE(s.w->isScheduled("later")); }},
};

TEST(NodeParentHook, HooksAndCallbacksThatChangeTheTreeAreEachReportedInTurn) {
    for (const ReentryCase& c : REENTRY_CASES) {
        SCOPED_TRACE(c.name);
        Stage stage;
        c.arrange(stage);
        c.call(stage);
        EXPECT_EQ(stage.journal, c.expected);
        EXPECT_EQ(tree(stage.scene), c.treeAfter);
        if (c.check) c.check(stage);
        stage.driver.step();  // frees what was removed while the test still looks
        // Repeated after the frame because freeing the removed nodes must not alter the tree that
        // is left.
        EXPECT_EQ(tree(stage.scene), c.treeAfter);
    }
}

// Keeps a companion beside itself, one z above, in whatever parent it has.
class Follower : public Node {
public:
    static Follower* create() {
        auto* follower = new Follower();
        follower->_companion = Node::create();
        // The follower holds its companion itself, because between parents nothing else would keep
        // it; the destructor gives this reference back.
        follower->_companion->retain();
        follower->autorelease();
        return follower;
    }
    ~Follower() override { _companion->release(); }
    Node* companion() const { return _companion; }

protected:
    void onParentChanged(Node* oldParent, Node* newParent) override {
        // The companion may have left already: removeAllChildren takes the later-added companion
        // before its node, and then its parent is null here and there is nothing to remove.
        if (oldParent && _companion->getParent() == oldParent) oldParent->removeChild(_companion);
        // The z is read at the moment of the move, so 3 gives 4 and 1 gives 2. A later
        // setLocalZOrder on the node does not call this hook and leaves the companion's z as it
        // was.
        if (newParent) newParent->addChild(_companion, getLocalZOrder() + 1);
    }

private:
    Node* _companion = nullptr;
};

TEST(NodeParentHook, ACompanionFollowsItsNodeThroughAdditionRemovalAndClearing) {
    HeadlessDriver driver;
    Scene* scene = Scene::create();
    driver.run(scene);
    Node* board = Node::create();
    Node* tray = Node::create();
    scene->addChild(board);
    scene->addChild(tray);
    Follower* piece = Follower::create();
    Node* companion = piece->companion();

    board->addChild(piece, 3);
    EXPECT_EQ(companion->getParent(), board);
    EXPECT_EQ(companion->getLocalZOrder(), 4);
    EXPECT_TRUE(companion->isRunning());

    // Holds the piece while it is between parents, until the tray has taken it.
    piece->retain();
    piece->removeFromParentAndCleanup(false);
    EXPECT_EQ(companion->getParent(), nullptr);
    tray->addChild(piece, 1);
    piece->release();
    EXPECT_EQ(companion->getParent(), tray);
    EXPECT_EQ(tray->getChildrenCount(), 2u);

    tray->removeAllChildren();
    EXPECT_EQ(companion->getParent(), nullptr);
    EXPECT_EQ(tray->getChildrenCount(), 0u);
    driver.step();  // both freed; ASan checks that nothing touches them after
    // The companion left the board together with the piece, and nothing put it back.
    EXPECT_EQ(board->getChildrenCount(), 0u);
}

}  // namespace
