#pragma once
// The drawing surface as the engine sees it: frame size in pixels and the design resolution
// shown with the show-all policy (uniform scale, centred, empty bands on the other sides).
#include <string>

#include "engine/base/geometry.h"

namespace engine {

// Surface the application asks the platform for.
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    bool operator==(const SurfaceAttributes&) const = default;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class View {
public:
    View(std::string title, Size frameSizeInPixels);

    static void setSurfaceAttributes(const SurfaceAttributes& attributes);
    static const SurfaceAttributes& surfaceAttributes();

    const std::string& title() const { return _title; }
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return _frameSize; }
    // Show-all: scale = min(frame w / design w, frame h / design h), area centred.
    void setDesignResolutionSize(Size design);
    Size getDesignResolutionSize() const { return _designSize; }
    float getScaleX() const { return _scale; }
    float getScaleY() const { return _scale; }
    // The design area inside the frame, in pixels from the lower-left corner.
    Rect getViewportRect() const { return _viewport; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }

    // A point in view pixels (origin top-left, y down) to design units (origin bottom-left).
    Vec2 viewToDesign(Vec2 viewPoint) const;
    Vec2 designToView(Vec2 designPoint) const;
    // Hands a platform touch in view pixels to the event dispatcher.
    void handleTouch(TouchPhase phase, int id, Vec2 viewPoint);

private:
    void updateScale();

    std::string _title;
    Size _frameSize;
    Size _designSize;
    float _scale = 1;
    Rect _viewport;
};

}  // namespace engine
