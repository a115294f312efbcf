#pragma once
// A full-screen node placed by its lower-left corner, sized to the visible area.
#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
