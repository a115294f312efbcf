/*
 * Checks how desktop window events become game input, from SDL event to touch listener.
 * WindowInput turns each event into an InputActions value that may hold a touch, a background or
 * foreground switch, a quit or a resize, and applyInputActions then carries it out on the engine
 * and the application. WindowInput keeps state between events, namely whether a finger is down,
 * where it was last and whether the game is in the background, so the order of the events sent in
 * a test matters. The early tests cover the two size and coordinate functions alone, the fixture
 * covers the translation, and the final test runs the whole chain.
 */
#include "host/desktop/window_input.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/platform/application.h"
#include "engine/scene/director.h"
#include "engine/testing/headless_driver.h"

namespace {

using desktop::fitWindowSize;
using desktop::InputActions;
using desktop::WindowInput;
using desktop::windowToDevice;
using engine::Size;
using engine::TouchPhase;
using engine::Vec2;

// The window may take at most 90% of the display in either direction, and the tighter side sets
// the scale. Results are whole pixels: 900 high gives 900 * 1080 / 1920 = 506.25, so 506 wide.
TEST(FitWindowSize, KeepsTheDeviceAspectWithinTheDisplay) {
    struct Case {
        Size device, display;
        Size expected;
    };
    const Case cases[] = {
        // Height bound: 90% of 1000 = 900 high.
        {{1080, 1920}, {1920, 1000}, {506, 900}},
        // Width bound on a tall narrow display: 90% of 600 = 540 wide.
        {{1080, 1920}, {600, 2000}, {540, 960}},
        // A device smaller than the display keeps its size.
        {{320, 480}, {1920, 1080}, {320, 480}},
        // A display that cannot say its size leaves the device size.
        {{640, 960}, {0, 0}, {640, 960}},
        // Never below one pixel.
        {{1, 8192}, {1000, 100}, {1, 90}},
    };
    for (const Case& c : cases) {
        const Size got = fitWindowSize(c.device, c.display);
        EXPECT_EQ(got.width, c.expected.width) << c.device.width << "x" << c.device.height;
        EXPECT_EQ(got.height, c.expected.height) << c.device.width << "x" << c.device.height;
    }
}

// Half a pixel is added before scaling so that a click means the middle of its window pixel: (100
// + 0.5) * 2 = 201. The result is then clamped to 0 and the full device size, so x = 600 gives
// 1080, not 1079.
TEST(WindowToDevice, ScalesWindowPixelCentresToDevicePixels) {
    struct Case {
        Vec2 window;
        Vec2 expected;
    };
    // A 1080x1920 device shown in a 540x960 window: two device pixels per window pixel.
    const Size windowSize{540, 960}, device{1080, 1920};
    const Case cases[] = {
        {{0, 0}, {1, 1}},
        {{269.5f, 479.5f}, {540, 960}},
        {{539, 959}, {1079, 1919}},
        {{100, 700}, {201, 1401}},
        // Outside the window (a drag held past its edge) stays on the screen.
        {{-30, 2000}, {0, 1920}},
        {{600, -1}, {1080, 0}},
    };
    for (const Case& c : cases) {
        const Vec2 got = windowToDevice(c.window, windowSize, device);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.window.x << "," << c.window.y;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.window.x << "," << c.window.y;
    }
}

// Builds a press or release. SDL_Event is a union, so the type decides which member the receiver
// reads and has to match the fields filled in here.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// state is the mask of buttons held during the motion. The tests use it to tell a drag from a
// hover and to show that a release went unseen.
SDL_Event mouseMotion(int x, int y, Uint32 state) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = state;
    return event;
}

SDL_Event windowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    return event;
}

SDL_Event keyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

// A 1080x1920 device in a 360x640 window: three device pixels per window pixel.
class WindowInputTest : public ::testing::Test {
protected:
    // The window size goes in with each event rather than being stored, so the input object always
    // scales by the size passed with that event.
    InputActions send(const SDL_Event& event) { return input.handle(event, {360, 640}); }

    // The assertion guards the dereferences below. It leaves only this helper, so the calling test
    // carries on after a missing touch.
    void expectTouch(const InputActions& actions, TouchPhase phase, Vec2 point) {
        ASSERT_TRUE(actions.touch.has_value());
        EXPECT_EQ(actions.touch->phase, phase);
        EXPECT_FLOAT_EQ(actions.touch->point.x, point.x);
        EXPECT_FLOAT_EQ(actions.touch->point.y, point.y);
    }

    WindowInput input{Size{1080, 1920}};
};

// Each point is (pixel + 0.5) * 3: the press at (10, 20) gives (31.5, 61.5), and the release at y
// = 601 gives 1804.5. The release reports its own position, not that of the last motion.
TEST_F(WindowInputTest, LeftButtonDragIsOneTouchInDevicePixels) {
    expectTouch(send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)), TouchPhase::Began,
                {31.5f, 61.5f});
    EXPECT_TRUE(input.isTouching());
    expectTouch(send(mouseMotion(11, 25, SDL_BUTTON_LMASK)), TouchPhase::Moved, {34.5f, 76.5f});
    expectTouch(send(mouseMotion(100, 600, SDL_BUTTON_LMASK)), TouchPhase::Moved,
                {301.5f, 1801.5f});
    expectTouch(send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 601)), TouchPhase::Ended,
                {301.5f, 1804.5f});
    EXPECT_FALSE(input.isTouching());
    // Moving without the button is hovering, not touching.
    EXPECT_FALSE(send(mouseMotion(50, 50, 0)).touch.has_value());
}

// Only the left button makes a touch, and a release counts only if its press was seen. The order
// matters: the first half runs with no finger down, the second half with one.
TEST_F(WindowInputTest, OtherButtonsAndStrayEventsMakeNoTouch) {
    EXPECT_FALSE(send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5)).touch);
    EXPECT_FALSE(send(mouseMotion(6, 6, SDL_BUTTON_RMASK)).touch);
    EXPECT_FALSE(send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 6, 6)).touch);
    // A release of a press that began outside the window.
    EXPECT_FALSE(send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 6, 6)).touch);

    // While the finger is down, a second left press or another button changes nothing.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    EXPECT_FALSE(send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 2)).touch);
    EXPECT_FALSE(send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 2, 2)).touch);
    EXPECT_TRUE(input.isTouching());
}

// The button can be released where the window gets no event. The next motion with an empty button
// mask then ends the touch at the motion's own point, (4.5 * 3, 5.5 * 3), and a late release must
// not end it again.
TEST_F(WindowInputTest, MotionWithoutTheButtonEndsAnUnseenRelease) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    expectTouch(send(mouseMotion(4, 5, 0)), TouchPhase::Ended, {13.5f, 16.5f});
    EXPECT_FALSE(input.isTouching());
    EXPECT_FALSE(send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 4, 5)).touch);
}

TEST_F(WindowInputTest, MinimiseCancelsTheTouchAndSendsTheGameToTheBackgroundOnce) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    send(mouseMotion(20, 30, SDL_BUTTON_LMASK));

    InputActions minimised = send(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // Window events carry no mouse position, so the cancel uses the last one seen, (20, 30), which
    // scales to (61.5, 91.5). Reporting the press point would give (31.5, 31.5).
    expectTouch(minimised, TouchPhase::Cancelled, {61.5f, 91.5f});
    EXPECT_TRUE(minimised.enterBackground);
    EXPECT_FALSE(minimised.enterForeground);
    EXPECT_TRUE(input.isInBackground());
    EXPECT_FALSE(input.isTouching());
    // The release after the cancel belongs to no touch.
    EXPECT_FALSE(send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 30)).touch);

    // Hiding a window that is already minimised must not send the game to the background twice.
    InputActions hidden = send(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_FALSE(hidden.enterBackground);
    EXPECT_FALSE(hidden.touch);

    InputActions restored = send(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(restored.enterForeground);
    EXPECT_FALSE(restored.enterBackground);
    EXPECT_FALSE(input.isInBackground());
    // Shown after restored (and at start-up) is no second foreground.
    EXPECT_FALSE(send(windowEvent(SDL_WINDOWEVENT_SHOWN)).enterForeground);
}

// Losing focus without a finger down does nothing. With one down it cancels the touch, but the
// game keeps running in the foreground because the window may still be visible.
TEST_F(WindowInputTest, FocusLossCancelsATouchOnly) {
    EXPECT_FALSE(send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)).touch);
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0));
    InputActions lost = send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    expectTouch(lost, TouchPhase::Cancelled, {1.5f, 1.5f});
    EXPECT_FALSE(lost.enterBackground);
}

TEST_F(WindowInputTest, EscapeAndClosingQuit) {
    EXPECT_TRUE(send(keyDown(SDLK_ESCAPE)).quit);
    EXPECT_FALSE(send(keyDown(SDLK_SPACE)).quit);
    EXPECT_TRUE(send(windowEvent(SDL_WINDOWEVENT_CLOSE)).quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(send(quit).quit);
    // A size change asks for the drawable to be updated; it is neither a touch nor a reason to
    // quit.
    EXPECT_TRUE(send(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)).drawableChanged);
}

}  // namespace

namespace {

using engine::Director;

// Records the background and foreground calls the window makes.
class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls += "background "; }
    void applicationWillEnterForeground() override { calls += "foreground "; }
    std::string calls;
};

// A touch as the listener saw it, copied out during the callback so that nothing depends on the
// engine's Touch object afterwards.
struct SeenTouch {
    std::string phase;
    int id;
    Vec2 design;
};

TEST(ApplyInputActions, MouseReachesTheGameAsFingerZeroInDesignUnits) {
    // A 640x1136 screen showing 320x568 design units, in a 320x568 window.
    engine::testing::HeadlessDriver driver;
    std::vector<SeenTouch> seen;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Makes a callback for one phase. The phase pointer is captured by value and points to a
    // string literal, so it stays valid after record returns.
    auto record = [&seen](const char* phase) {
        return [&seen, phase](engine::Touch* t, engine::Event*) {
            seen.push_back({phase, t->getId(), t->getLocation()});
        };
    };
    // Written out separately because this callback returns a bool. Returning true claims the
    // touch, which is what brings its later phases to this listener.
    listener->onTouchBegan = [&seen](engine::Touch* t, engine::Event*) {
        seen.push_back({"began", t->getId(), t->getLocation()});
        return true;
    };
    listener->onTouchMoved = record("moved");
    listener->onTouchEnded = record("ended");
    listener->onTouchCancelled = record("cancelled");
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    RecordingApplication app;
    WindowInput input(Size{640, 1136});
    const Size window{320, 568};
    // The same two steps for each event: translate it, then apply the result at once, so engine
    // and application see the effects in event order.
    auto send = [&](const SDL_Event& event) {
        desktop::applyInputActions(input.handle(event, window), app);
    };
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    send(mouseMotion(100, 500, SDL_BUTTON_LMASK));
    send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 500));
    // The lowest row of the window: pixel (0, 567) is device (1, 1135), and design y counts from
    // the bottom, 568 - 567.5 = 0.5.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 567));
    // One event with two effects: the open touch is cancelled and the application goes to the
    // background.
    send(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    send(windowEvent(SDL_WINDOWEVENT_RESTORED));

    // Window pixel (10, 20) is device pixel (21, 41): design (10.5, 568 - 20.5).
    const SeenTouch expected[] = {{"began", 0, {10.5f, 547.5f}},
                                  {"moved", 0, {100.5f, 67.5f}},
                                  {"ended", 0, {100.5f, 67.5f}},
                                  {"began", 0, {0.5f, 0.5f}},
                                  {"cancelled", 0, {0.5f, 0.5f}}};
    // Has to hold before the loop, which indexes expected by the size of seen.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phase, expected[i].phase) << i;
        EXPECT_EQ(seen[i].id, 0) << i;
        EXPECT_FLOAT_EQ(seen[i].design.x, expected[i].design.x) << i;
        EXPECT_FLOAT_EQ(seen[i].design.y, expected[i].design.y) << i;
    }
    EXPECT_EQ(app.calls, "background foreground ");
}

}  // namespace
