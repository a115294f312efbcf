/*
 * Fits a design area of fixed size into a frame of any pixel size and converts points between the
 * two. The setters for both sizes end in updateScale, which derives the scale and the centred
 * viewport that both conversions read.
 */
#include "engine/scene/view.h"

#include <algorithm>

#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"

namespace engine {
namespace {
SurfaceAttributes requestedAttributes;
}

View::View(std::string title, Size frameSizeInPixels)
    : _title(std::move(title)), _frameSize(frameSizeInPixels), _designSize(frameSizeInPixels) {
    updateScale();
}

void View::setSurfaceAttributes(const SurfaceAttributes& attributes) { requestedAttributes = attributes; }

const SurfaceAttributes& View::surfaceAttributes() { return requestedAttributes; }

void View::setFrameSize(Size pixels) {
    _frameSize = pixels;
    updateScale();
}

void View::setDesignResolutionSize(Size design) {
    if (design.width <= 0 || design.height <= 0) return;
    _designSize = design;
    updateScale();
}

void View::updateScale() {
    // Reached when the View was constructed with an empty frame, since the setter refuses empty
    // designs; it avoids a division by zero.
    if (_designSize.width <= 0 || _designSize.height <= 0) {
        _scale = 1;
        _viewport = Rect(Vec2::ZERO, _frameSize);
        return;
    }
    // A 1920x1080 frame and a 960x640 design give min(2, 1.6875) = 1.6875; the area is 1620 wide,
    // leaving bands of 150 pixels left and right.
    _scale = std::min(_frameSize.width / _designSize.width, _frameSize.height / _designSize.height);
    Size shown = _designSize * _scale;
    _viewport = Rect((_frameSize.width - shown.width) / 2, (_frameSize.height - shown.height) / 2,
                     shown.width, shown.height);
}

Vec2 View::viewToDesign(Vec2 viewPoint) const {
    // The viewport counts from the lower edge, so y is flipped before its offset is removed.
    // Points in the bands land outside the design area.
    float fromBottom = _frameSize.height - viewPoint.y;
    return {(viewPoint.x - _viewport.origin.x) / _scale, (fromBottom - _viewport.origin.y) / _scale};
}

Vec2 View::designToView(Vec2 designPoint) const {
    float fromBottom = designPoint.y * _scale + _viewport.origin.y;
    return {designPoint.x * _scale + _viewport.origin.x, _frameSize.height - fromBottom};
}

void View::handleTouch(TouchPhase phase, int id, Vec2 viewPoint) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, viewToDesign(viewPoint),
                                                                 viewPoint);
}

}  // namespace engine
