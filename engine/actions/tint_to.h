/*
 * Declares a timed action that keeps the end colour from creation and takes the start colour from
 * the node.
 */
#pragma once
// Tints a node's colour to a value.
#include <cstdint>

#include "engine/actions/action_interval.h"
#include "engine/base/color.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    bool init(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _to;
    // Overwritten at each start, so clone has no need to pass it on.
    Color3B _from;
};

}  // namespace engine
