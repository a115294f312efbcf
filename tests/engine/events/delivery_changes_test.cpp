// Listeners added, removed or disabled while an event is being delivered, for custom events
// and for touches alike.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/ref_vector.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_custom.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/testing/headless_driver.h"
#include "tests/engine/events/event_test_support.h"

namespace engine {
namespace {

using test_support::Journal;

enum class Channel { Custom, Touch };

// Listeners L0..L3 with fixed priority 1; L0..L2 are registered at the start, L3 only when a
// case adds it.
class Listeners {
public:
    // The callbacks capture `this` and the journal by reference, so this object must stay in place
    // and both must outlive every delivery.
    Listeners(Channel channel, Journal& journal, testing::HeadlessDriver& driver)
        : _channel(channel), _driver(driver) {
        _dispatcher = Director::getInstance()->getEventDispatcher();
        for (int i = 0; i < 4; ++i) {
            std::string name = "L" + std::to_string(i);
            auto record = [&journal, name, this] {
                journal.add(name);
                // The name is journaled before the action runs, so an actor that removes itself
                // still shows in the current delivery.
                if (name == actor && action) {
                    // Moving the action out and then clearing the member makes it run once. A
                    // moved-from std::function has an unspecified state, so the explicit nullptr
                    // is what the next delivery relies on.
                    auto once = std::move(action);
                    action = nullptr;
                    once(*this);
                }
            };
            if (channel == Channel::Custom) {
                _all.pushBack(EventListenerCustom::create("ping", [record](EventCustom*) {
                    record();
                }));
            } else {
                auto* touch = EventListenerTouchOneByOne::create();
                touch->onTouchBegan = [record](Touch*, Event*) {
                    record();
                    // Declining keeps the touch open to the listeners behind and leaves no claimer
                    // for the release, so a tap gives one entry per listener reached, just as a
                    // custom event does.
                    return false;
                };
                _all.pushBack(touch);
            }
            if (i < 3) add(i);
        }
    }

    // With one shared priority, delivery follows the order of registration, and adding a removed
    // listener again puts it last.
    void add(int i) { _dispatcher->addEventListenerWithFixedPriority(_all[i], 1); }
    void remove(int i) { _dispatcher->removeEventListener(_all[i]); }
    EventListener* at(int i) const { return _all[i]; }
    void removeAll() {
        if (_channel == Channel::Custom) {
            _dispatcher->removeCustomEventListeners("ping");
        } else {
            _dispatcher->removeAllEventListeners();
        }
    }
    void deliver() {
        if (_channel == Channel::Custom) {
            _dispatcher->dispatchCustomEvent("ping");
        } else {
            _driver.tap({100, 100});
        }
    }

    // Runs once, from inside the callback of `actor`.
    std::string actor;
    std::function<void(Listeners&)> action;

private:
    Channel _channel;
    testing::HeadlessDriver& _driver;
    EventDispatcher* _dispatcher;
    RefVector<EventListener> _all;  // keeps removed listeners alive for re-adding
};

// `during` and `after` hold the journal text, names joined by single spaces. An empty string means
// that nobody was called.
struct ChangeCase {
    const char* name;
    const char* actor;
    std::function<void(Listeners&)> action;
    const char* during;  // the delivery in which the action runs
    const char* after;   // the next delivery
};

const ChangeCase CHANGE_CASES[] = {
    {"removing a listener not yet reached", "L0", [](Listeners& l) { l.remove(2); }, "L0 L1",
     "L0 L1"},
    {"removing itself", "L1", [](Listeners& l) { l.remove(1); }, "L0 L1 L2", "L0 L2"},
    {"removing one already called", "L1", [](Listeners& l) { l.remove(0); }, "L0 L1 L2",
     "L1 L2"},
    {"adding a listener", "L0", [](Listeners& l) { l.add(3); }, "L0 L1 L2", "L0 L1 L2 L3"},
    {"removing and adding again a later one", "L0",
     [](Listeners& l) {
         // Coming back counts as a new registration: L2 misses the delivery under way, which gives
         // "L0 L1", and returns in the next one as "L0 L1 L2".
         l.remove(2);
         l.add(2);
     },
     "L0 L1", "L0 L1 L2"},
    {"removing and adding again one already called", "L1",
     [](Listeners& l) {
         // L0 has had its call and is not called twice. Its new place is behind L2, so the next
         // delivery reads "L1 L2 L0".
         l.remove(0);
         l.add(0);
     },
     "L0 L1 L2", "L1 L2 L0"},
    {"removing everything", "L0", [](Listeners& l) { l.removeAll(); }, "L0", ""},
    {"disabling the next", "L0", [](Listeners& l) { l.at(1)->setEnabled(false); }, "L0 L2",
     "L0 L2"},
};

TEST(DeliveryChanges, TakeEffectFromTheNextListenerAndOnlyForLaterEvents) {
    for (Channel channel : {Channel::Custom, Channel::Touch}) {
        for (const ChangeCase& c : CHANGE_CASES) {
            SCOPED_TRACE(std::string(channel == Channel::Custom ? "custom: " : "touch: ") +
                         c.name);
            // A new driver and a new set of listeners for each pair of channel and case keep
            // registrations from leaking into the next pair.
            testing::HeadlessDriver driver;
            driver.run(Scene::create());
            Journal journal;
            Listeners listeners(channel, journal, driver);
            listeners.actor = c.actor;
            // The action is copied, because the table entry is used again for the second channel.
            listeners.action = c.action;
            listeners.deliver();
            EXPECT_EQ(journal.take(), c.during);
            // By now the action has been used up, so this delivery shows only its lasting effect.
            listeners.deliver();
            EXPECT_EQ(journal.take(), c.after);
        }
    }
}

}  // namespace
}  // namespace engine
