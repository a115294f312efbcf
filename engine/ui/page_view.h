#pragma once
// Horizontal pages seen through a window one page wide: a swipe longer than the turn threshold
// turns one page, a shorter one springs back; scrollToPage glides to a page. The view clips
// its pages to its box. A touch that begins on a widget inside a page stays with that widget
// until it moves more than CHILD_DRAG_THRESHOLD; then the view takes it and the widget sees
// CANCELED.
#include <functional>

#include "engine/base/ref_vector.h"
#include "engine/ui/layout.h"

namespace engine::ui {

class PageView : public Layout {
public:
    // TURNING: the view came to rest on another page than the one it last rested on.
    enum class EventType { TURNING };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static constexpr float SCROLL_SECONDS = 0.3f;
    // Design units in the view's own space.
    static constexpr float CHILD_DRAG_THRESHOLD = 8;

    static PageView* create();
    bool init() override;

    // Pages are laid out at multiples of the view's width; a page without a size gets the
    // view's. The page shown stays the same page when others are added or removed.
    void addPage(Layout* page);
    // An index past the end appends.
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const RefVector<Layout>& getPages() const { return _pages; }
    // Null outside 0 to count - 1.
    Layout* getPage(int index) const;

    // -1 while there are no pages. During a glide, the page it is going to.
    int getCurrentPageIndex() const { return _currentIndex; }
    // Jumps to the page (clamped) at once, without an event.
    void setCurrentPageIndex(int index);
    // Glides to the page (clamped), easing out; it lands exactly on the page and reports
    // TURNING when the page changed.
    void scrollToPage(int index, float seconds = SCROLL_SECONDS);
    bool isScrolling() const { return _scrolling; }
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    // Drag length (view units) that turns a page on release; 0, the default, means a quarter
    // of the view's width.
    void setTurnThreshold(float units) { _turnThreshold = units; }
    float getTurnThreshold() const;

    // The node holding the pages; its x is the scroll offset (0 on the first page, -width on
    // the second...).
    Node* getInnerContainer() const { return _inner; }
    float getScrollOffset() const;

    void setContentSize(const Size& size) override;
    // Ends a glide or drag on the current page.
    void cleanup() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

private:
    float pageOffset(int index) const;
    void setScrollOffset(float x);
    void layoutPages();
    // After a change of pages or size: no glide, the current page in place.
    void settle();
    void press(Touch* touch);
    // True once the touch has become a drag of the pages.
    bool drag(Touch* touch);
    void finishDrag(bool cancelled);
    void stepScroll(float dt);
    void stopScroll();
    void reportTurning();

    Node* _inner = nullptr;  // child
    RefVector<Layout> _pages;
    int _currentIndex = -1;
    int _reportedIndex = -1;  // the page the view last came to rest on
    EventCallback _eventCallback;
    float _turnThreshold = 0;

    bool _touchActive = false;
    int _touchId = 0;
    bool _dragging = false;
    float _pressX = 0;      // view space
    float _dragOrigin = 0;  // scroll offset when the drag began

    bool _scrolling = false;
    float _scrollFrom = 0, _scrollTo = 0;
    float _scrollSeconds = SCROLL_SECONDS;
    double _scrollElapsed = 0;
};

}  // namespace engine::ui
