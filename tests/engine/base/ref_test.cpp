/*
 * Pins down who keeps a reference-counted object alive: the autorelease pool until it is drained,
 * then whichever containers retained it. The tests count living objects through an outside integer
 * and drain the shared pool by hand, so each release happens at a known step.
 */
#include "engine/base/ref.h"

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_map.h"
#include "engine/base/ref_vector.h"

namespace {

class Counted : public engine::Ref {
public:
    // The counter is used again in the destructor, so it has to outlive the object, including any
    // time spent in the pool.
    explicit Counted(int* alive) : _alive(alive) { ++*_alive; }
    ~Counted() override { --*_alive; }
    static Counted* create(int* alive) {
        // The pool takes over the reference that new gives, so an object nobody retains dies at
        // the next drain.
        auto* object = new Counted(alive);
        object->autorelease();
        return object;
    }

private:
    int* _alive;
};

class FailingInit : public engine::Ref {
public:
    bool init(bool ok) { return ok; }
};

}  // namespace

// The arguments are passed to init(), and a false result gives the caller null instead of a
// half-built object.
TEST(RefCounting, FactoriesAreAutoreleasedAndNullOnFailedSetUp) {
    EXPECT_EQ(engine::createAutoreleased<FailingInit>(false), nullptr);
    FailingInit* ok = engine::createAutoreleased<FailingInit>(true);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::instance().contains(ok));
    engine::AutoreleasePool::instance().drain();
}

TEST(RefCounting, RetainingContainersKeepMembersAliveUntilTheyLetGo) {
    int alive = 0;
    {
        engine::RefVector<Counted> list;
        engine::RefMap<Counted> cache;
        Counted* a = Counted::create(&alive);
        Counted* b = Counted::create(&alive);
        list.pushBack(a);
        list.pushBack(b);
        cache.insert("a", a);
        // Without the pool's references, a is held by the list and the cache, and b by the list
        // alone.
        engine::AutoreleasePool::instance().drain();
        EXPECT_EQ(alive, 2);

        engine::RefVector<Counted> copy = list;  // a retaining copy
        list.clear();
        EXPECT_EQ(alive, 2);
        copy.eraseObject(b);
        EXPECT_EQ(alive, 1);  // b had no other owner
        // Only the copy holds a after this, so clearing the copy below destroys it and leaves the
        // new cached object as the one survivor.
        cache.insert("a", Counted::create(&alive));  // replacing releases the old value
        engine::AutoreleasePool::instance().drain();
        copy.clear();
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(cache.at("missing"), nullptr);
    }
    EXPECT_EQ(alive, 0);
}

// The first drain destroys the chain, whose destructor pools a new object. That object has to wait
// for the second drain, so the count goes 1, 1, 0 and one entry stays pooled in between.
TEST(RefCounting, PoolDrainLeavesObjectsPooledDuringTheDrainForTheNextOne) {
    struct Chain : engine::Ref {
        int* alive = nullptr;
        ~Chain() override {
            --*alive;
            // A destructor that pools another object must not disturb the running drain.
            auto* next = new Counted(alive);
            next->autorelease();
        }
    };
    int alive = 0;
    auto* chain = new Chain();
    chain->alive = &alive;
    // Chain has no counting constructor, so this balances the decrement in its destructor.
    ++alive;
    chain->autorelease();
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), 1u);
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(alive, 0);
}
