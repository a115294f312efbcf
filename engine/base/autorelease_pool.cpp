/*
 * Queues objects that are each owed a release and pays those releases in drain().
 */
#include "engine/base/autorelease_pool.h"

#include <algorithm>

#include "engine/base/ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::drain() {
    // Swapping first means an add() made by a destructor grows _objects, not the list being
    // walked.
    _draining.swap(_objects);
    for (Ref* object : _draining) object->release();
    _draining.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
