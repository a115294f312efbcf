#pragma once
// Intrusive reference counting shared by every engine object.
#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Hands one reference to the autorelease pool, released when the frame ends.
    Ref* autorelease();
    unsigned int referenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned int _referenceCount = 1;
};

// Builds a T with `init(args...)`; returns it autoreleased, or null when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Builds a T and runs `init(T*)` on it; returns it autoreleased, or null (freed) when init
// fails. For factories whose set-up is not a single init overload.
template <class T, class Init>
T* createWith(Init&& init) {
    T* object = new T();
    if (!init(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Replaces a retained pointer: retains the new value first, then releases the old one.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
