/*
 * Declares fades that share one start and one update(); FadeIn and FadeOut differ from FadeTo in
 * the end value their init() passes on.
 */
#pragma once
// Fades a node's opacity (0-255) to a value; FadeIn and FadeOut fade to 255 and to 0.
#include <cstdint>

#include "engine/actions/action_interval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t _to = 255;
    // Replaced by the node's opacity in startWithTarget(), before the first step uses it.
    std::uint8_t _from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
    // Overridden so that a copy is again a FadeIn, not a plain FadeTo.
    FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
};

}  // namespace engine
