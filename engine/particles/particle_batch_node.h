#pragma once
// A container for particle systems that share a texture. Each system still draws itself; the
// renderer merges consecutive draws of one texture and blend function.
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Texture2D;

class ParticleBatchNode : public Node {
public:
    static constexpr int DEFAULT_CAPACITY = 500;

    // Null, with one log line naming the file, when the picture is missing or broken.
    static ParticleBatchNode* create(const std::string& imageFile, int capacity = DEFAULT_CAPACITY);
    static ParticleBatchNode* create(Texture2D* texture, int capacity = DEFAULT_CAPACITY);
    static ParticleBatchNode* createWithTexture(Texture2D* texture,
                                                int capacity = DEFAULT_CAPACITY) {
        return create(texture, capacity);
    }

    ParticleBatchNode() = default;
    ~ParticleBatchNode() override;
    bool initWithTexture(Texture2D* texture, int capacity);
    bool initWithFile(const std::string& imageFile, int capacity);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // Particles the children are expected to hold in all; informative only.
    int getCapacity() const { return _capacity; }

private:
    Texture2D* _texture = nullptr;  // retained
    int _capacity = 0;
};

}  // namespace engine
