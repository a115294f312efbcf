#pragma once
// One finger on the screen: where it is, where it was, where it started.
#include "engine/base/geometry.h"

namespace engine {

class Touch {
public:
    Touch(int id, Vec2 location, Vec2 locationInView)
        : _id(id), _location(location), _previous(location), _start(location),
          _locationInView(locationInView), _startInView(locationInView) {}

    int getId() const { return _id; }
    // Design units, origin bottom-left.
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    // View pixels, origin top-left.
    Vec2 getLocationInView() const { return _locationInView; }
    Vec2 getStartLocationInView() const { return _startInView; }

    void moveTo(Vec2 location, Vec2 locationInView) {
        _previous = _location;
        _location = location;
        _locationInView = locationInView;
    }

private:
    int _id;
    Vec2 _location, _previous, _start;
    Vec2 _locationInView, _startInView;
};

}  // namespace engine
