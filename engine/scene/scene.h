#pragma once
// The root of a screen; the director runs one scene at a time.
#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
