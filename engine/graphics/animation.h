#pragma once
// Sprite frames shown one after another, the same delay each, for a number of loops.
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/ref_vector.h"
#include "engine/graphics/sprite_frame.h"

namespace engine {

class Texture2D;

class Animation : public Ref {
public:
    static Animation* create();
    // `delay` seconds per frame; null frames are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delay = 0, unsigned int loops = 1);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delay, unsigned int loops);
    Animation* clone() const;

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the whole picture; a missing file (logged) adds nothing.
    void addSpriteFrameWithFile(const std::string& file);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rectInPixels);
    const RefVector<SpriteFrame>& getFrames() const { return _frames; }

    void setDelayPerUnit(float delay) { _delay = delay > 0 ? delay : 0; }
    float getDelayPerUnit() const { return _delay; }
    void setLoops(unsigned int loops) { _loops = loops; }
    unsigned int getLoops() const { return _loops; }
    // Whether the sprite shows its frame from before the animation when it ends.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    // One pass through the frames, in seconds.
    float getDuration() const { return _delay * static_cast<float>(_frames.size()); }

private:
    RefVector<SpriteFrame> _frames;
    float _delay = 0;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine
