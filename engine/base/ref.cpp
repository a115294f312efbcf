/*
 * Keeps a count that starts at 1 for the creator and deletes the object at zero.
 */
#include "engine/base/ref.h"

#include <cassert>

#include "engine/base/autorelease_pool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(_referenceCount > 0);
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0);
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count stays as it is: the pool takes over the caller's reference.
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace engine
