#pragma once
// Shared pieces of the widget and menu tests: a stage with three generated button pictures,
// touch gestures as data, and a journal of callbacks.
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/ui/widget.h"
#include "tests/engine/events/event_test_support.h"
#include "tests/engine/graphics/sprite_test_support.h"

namespace uitest {

using engine::test_support::Journal;

constexpr engine::Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255},
    WHITE{255, 255, 255, 255}, BLACK{0, 0, 0, 255};

// "normal.png" red, "pressed.png" green, "disabled.png" blue, 80 x 40 px (40 x 20 units).
class UiStage : public spritetest::SpriteStage {
public:
    explicit UiStage(spritetest::Drawing drawing = spritetest::Drawing::Recorded)
        : SpriteStage(drawing) {
        savePicture("normal.png", 80, 40, RED);
        savePicture("pressed.png", 80, 40, GREEN);
        savePicture("disabled.png", 80, 40, BLUE);
    }

    // A node behind everything else (z -100) whose listener claims every touch and records
    // "below:began" and the rest in the journal.
    void listenBelow() {
        engine::Node* below = engine::Node::create();
        scene->addChild(below, -100);
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(
                engine::test_support::recordingTouchListener(journal, "below", true), below);
    }

    Journal journal;
};

enum class Phase { Press, Move, Release, Cancel };

struct Step {
    Phase phase;
    engine::Vec2 at;
};

inline void perform(engine::testing::HeadlessDriver& driver, const Step& step) {
    switch (step.phase) {
        case Phase::Press:
            driver.press(step.at);
            break;
        case Phase::Move:
            driver.move(step.at);
            break;
        case Phase::Release:
            driver.release(step.at);
            break;
        case Phase::Cancel:
            driver.cancel(step.at);
            break;
    }
}

inline void perform(engine::testing::HeadlessDriver& driver, const std::vector<Step>& steps) {
    for (const Step& step : steps) perform(driver, step);
}

inline const char* touchEventName(engine::ui::Widget::TouchEventType type) {
    switch (type) {
        case engine::ui::Widget::TouchEventType::BEGAN:
            return "BEGAN";
        case engine::ui::Widget::TouchEventType::MOVED:
            return "MOVED";
        case engine::ui::Widget::TouchEventType::ENDED:
            return "ENDED";
        case engine::ui::Widget::TouchEventType::CANCELED:
            return "CANCELED";
    }
    return "?";
}

// Records the widget's touch events as "name:TYPE" and clicks as "name:click".
inline void recordTouches(engine::ui::Widget* widget, Journal& journal, const std::string& name) {
    widget->addTouchEventListener(
        [&journal, name](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            journal.add(name + ":" + touchEventName(type));
        });
    widget->addClickEventListener([&journal, name](engine::Ref*) { journal.add(name + ":click"); });
}

}  // namespace uitest
