#pragma once
// A parent for sprites of one texture. It draws nothing itself: its children are ordinary
// sprites, and the renderer merges their consecutive quads of one texture into one draw.
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t DEFAULT_CAPACITY = 29;

    // Null, with one log line naming the picture, when it cannot be loaded. The capacity is
    // a hint only; any number of children fits.
    static SpriteBatchNode* create(const std::string& file,
                                   std::size_t capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture,
                                              std::size_t capacity = DEFAULT_CAPACITY);
    ~SpriteBatchNode() override;
    bool initWithFile(const std::string& file, std::size_t capacity);
    bool initWithTexture(Texture2D* texture, std::size_t capacity);

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);

private:
    Texture2D* _texture = nullptr;  // retained
};

}  // namespace engine
