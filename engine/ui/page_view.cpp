/*
 * Shows one of several side-by-side pages by moving the inner node's x. Touches come in through
 * the view's own handlers or from a child through interceptTouchEvent; both feed press, drag and
 * finishDrag, which picks a target page for scrollToPage. _currentIndex changes as soon as a glide
 * starts, while _reportedIndex catches up on landing, and a difference between the two is what
 * fires TURNING. Changes to the pages or the size end in settle, which drops a glide and snaps to
 * the current page without an event.
 */
#include "engine/ui/page_view.h"

#include <algorithm>
#include <cmath>

#include "engine/events/touch.h"

namespace engine::ui {
namespace {

const std::string SCROLL_KEY = "page_view.scroll";
constexpr double TIME_TOLERANCE = 1e-6;

}  // namespace

PageView* PageView::create() {
    return createAutoreleased<PageView>();
}

bool PageView::init() {
    if (!Layout::init()) return false;
    _inner = Node::create();
    addChild(_inner);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// A negative index counts as 0, so an empty view, whose index is -1, rests at 0. With a width of
// 320, page 2 sits at -640.
float PageView::pageOffset(int index) const {
    return -static_cast<float>(std::max(index, 0)) * getContentSize().width;
}

float PageView::getScrollOffset() const {
    return _inner->getPositionX();
}

void PageView::setScrollOffset(float x) {
    _inner->setPosition(Vec2(x, 0));
}

float PageView::getTurnThreshold() const {
    return _turnThreshold > 0 ? _turnThreshold : getContentSize().width / 4;
}

void PageView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    if (!_inner) return;
    layoutPages();
    settle();
}

void PageView::cleanup() {
    Layout::cleanup();
    _touchActive = _dragging = false;
    settle();
}

void PageView::layoutPages() {
    const Size& size = getContentSize();
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        Layout* page = _pages[i];
        if (page->getContentSize() == Size::ZERO) page->setContentSize(size);
        Vec2 corner(static_cast<float>(i) * size.width, 0);
        // A position refers to the anchor point unless the page ignores it, so the anchor's offset
        // is added to put the lower-left corner on the slot.
        page->setPosition(page->isIgnoreAnchorPointForPosition()
                              ? corner
                              : corner + page->getAnchorPointInPoints());
    }
}

void PageView::settle() {
    stopScroll();
    setScrollOffset(pageOffset(_currentIndex));
}

Layout* PageView::getPage(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _pages.size()) return nullptr;
    return _pages[static_cast<std::size_t>(index)];
}

void PageView::addPage(Layout* page) {
    insertPage(page, static_cast<int>(_pages.size()));
}

void PageView::insertPage(Layout* page, int index) {
    if (!page || _pages.contains(page) || page->getParent()) return;
    int count = static_cast<int>(_pages.size());
    index = std::clamp(index, 0, count);
    _pages.insert(static_cast<std::size_t>(index), page);
    _inner->addChild(page);
    if (_currentIndex < 0) {
        _currentIndex = _reportedIndex = 0;
    } else if (index <= _currentIndex) {
        // The page shown moves one slot right: with current 1, inserting at 1 makes it 2. The
        // reported index takes the same step, so the shift is not taken for a turn.
        ++_currentIndex;
        ++_reportedIndex;
    }
    layoutPages();
    settle();
}

void PageView::removePage(Layout* page) {
    long index = _pages.indexOf(page);
    if (index >= 0) removePageAtIndex(static_cast<int>(index));
}

void PageView::removePageAtIndex(int index) {
    Layout* page = getPage(index);
    if (!page) return;
    _inner->removeChild(page, true);
    _pages.erase(static_cast<std::size_t>(index));
    int last = static_cast<int>(_pages.size()) - 1;
    // Keeps an index on its page when an earlier one goes, and otherwise caps it at the last slot.
    // Of three pages with current 2, removing page 0 or page 2 gives 1; removing the only page
    // gives -1, the empty state.
    auto shift = [index, last](int& current) {
        if (index < current) --current;
        current = std::min(current, last);
    };
    shift(_currentIndex);
    shift(_reportedIndex);
    layoutPages();
    settle();
}

void PageView::removeAllPages() {
    for (Layout* page : _pages) _inner->removeChild(page, true);
    _pages.clear();
    _currentIndex = _reportedIndex = -1;
    settle();
}

void PageView::setCurrentPageIndex(int index) {
    if (_pages.empty()) return;
    _currentIndex = _reportedIndex = std::clamp(index, 0, static_cast<int>(_pages.size()) - 1);
    settle();
}

void PageView::scrollToPage(int index, float seconds) {
    if (_pages.empty()) return;
    stopScroll();
    _currentIndex = std::clamp(index, 0, static_cast<int>(_pages.size()) - 1);
    _scrollFrom = getScrollOffset();
    _scrollTo = pageOffset(_currentIndex);
    if (seconds <= 0 || _scrollFrom == _scrollTo) {
        setScrollOffset(_scrollTo);
        reportTurning();
        return;
    }
    _scrolling = true;
    _scrollSeconds = seconds;
    _scrollElapsed = 0;
    schedule([this](float dt) { stepScroll(dt); }, 0, SCROLL_KEY);
}

void PageView::stepScroll(float dt) {
    _scrollElapsed += dt;
    if (_scrollElapsed >= _scrollSeconds - TIME_TOLERANCE) {
        // The glide is ended before the report, so a listener can start another one from its
        // callback without having it stopped here.
        stopScroll();
        setScrollOffset(_scrollTo);
        reportTurning();
        return;
    }
    // Ease out (cubic): fast at first, settling gently.
    float t = static_cast<float>(_scrollElapsed / _scrollSeconds);
    // Halfway through, t = 0.5 gives 0.875: a glide from 0 to -320 is already at -280.
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    setScrollOffset(_scrollFrom + (_scrollTo - _scrollFrom) * eased);
}

void PageView::stopScroll() {
    if (!_scrolling) return;
    _scrolling = false;
    unschedule(SCROLL_KEY);
}

void PageView::reportTurning() {
    if (_currentIndex == _reportedIndex) return;
    // Recorded before the callback, so a nested scrollToPage to the same page reports nothing, and
    // recorded even without a listener.
    _reportedIndex = _currentIndex;
    if (!_eventCallback) return;
    retain();  // the listener may remove the view
    _eventCallback(this, EventType::TURNING);
    release();
}

void PageView::press(Touch* touch) {
    _touchActive = true;
    _touchId = touch->getId();
    _dragging = false;
    _pressX = convertToNodeSpace(touch->getLocation()).x;
}

bool PageView::drag(Touch* touch) {
    if (!_touchActive || touch->getId() != _touchId) return false;
    float dx = convertToNodeSpace(touch->getLocation()).x - _pressX;
    if (!_dragging) {
        if (std::fabs(dx) <= CHILD_DRAG_THRESHOLD) return false;
        // The pages follow the finger from where it went down.
        _dragging = true;
        // A drag takes over a glide where it stands; _currentIndex remains the page the glide was
        // heading for.
        stopScroll();
        _dragOrigin = getScrollOffset();
    }
    // Without pages this is pageOffset(-1), which is 0, so the clamp range stays valid.
    float last = pageOffset(static_cast<int>(_pages.size()) - 1);
    setScrollOffset(std::clamp(_dragOrigin + dx, last, 0.0f));
    return true;
}

void PageView::finishDrag(bool cancelled) {
    if (!_touchActive) return;
    _touchActive = false;
    // A touch that never became a drag leaves a running glide alone.
    if (!_dragging) return;
    _dragging = false;
    if (_pages.empty()) return;
    // With a width of 320 and the default threshold of 80, releasing page 1 at -410 gives -90 and
    // turns to page 2; at -390 it gives -70 and glides back.
    float displacement = getScrollOffset() - pageOffset(_currentIndex);
    int target = _currentIndex;
    int last = static_cast<int>(_pages.size()) - 1;
    if (!cancelled && displacement < -getTurnThreshold() && target < last) ++target;
    if (!cancelled && displacement > getTurnThreshold() && target > 0) --target;
    scrollToPage(target);
}

bool PageView::onTouchBegan(Touch* touch, Event* event) {
    // A touch a child claimed without swallowing already reaches the view through the child.
    if (_touchActive) return false;
    if (!Layout::onTouchBegan(touch, event)) return false;
    press(touch);
    return true;
}

void PageView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    drag(touch);
}

void PageView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    // _touchId keeps its value after a touch ends, which is why finishDrag checks _touchActive as
    // well.
    if (touch->getId() == _touchId) finishDrag(false);
}

void PageView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    if (touch->getId() == _touchId) finishDrag(true);
}

void PageView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isEnabled() || !isTouchEnabled()) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    switch (type) {
        case TouchEventType::BEGAN:
            // The first finger keeps the view; another is ignored until that one is done.
            if (!_touchActive) press(touch);
            break;
        case TouchEventType::MOVED:
            if (drag(touch)) sender->yieldTouchToParent();
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (touch->getId() == _touchId) finishDrag(type == TouchEventType::CANCELED);
            break;
    }
    Layout::interceptTouchEvent(type, sender, touch);
}

}  // namespace engine::ui
