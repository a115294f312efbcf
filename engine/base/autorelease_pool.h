#pragma once
// Objects whose release is deferred to the end of the current frame.
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases every pooled object once; objects pooled while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    std::vector<Ref*> _draining;
};

}  // namespace engine
