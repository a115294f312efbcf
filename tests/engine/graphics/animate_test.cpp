/*
 * Steps a headless stage one frame at a time and compares the picture a sprite shows with what an
 * Animate action should have set by then. The stage cuts one strip into four sprite frames with
 * short names, and its recorder turns the pictures seen into run-length text, so a timing error of
 * a single frame changes a count. The cases cover plain runs, loops, restoring, sequences, endless
 * repeats, copies, reversal, and input that gives nothing to animate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/animate.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/sequence.h"
#include "engine/graphics/animation.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "sprite_test_support.h"

using namespace engine;
using spritetest::SpriteStage;

namespace {

// Four frames of one strip picture: "start" and the animation frames "a", "b", "c".
class AnimateStage : public SpriteStage {
public:
    // The picture is saved before the texture cache is asked for it, and the frames exist before
    // the sprite is created from the first. Cutting 32 pixels into steps of 8 gives four frames,
    // so i = 2 covers x from 16 to 24.
    AnimateStage() {
        savePicture("strip.png", 32, 8, Color4B{255, 255, 255, 255});
        Texture2D* strip = Director::getInstance()->getTextureCache()->addImage("strip.png");
        for (int i = 0; i < 4; ++i) {
            frames.pushBack(SpriteFrame::create(strip, Rect(static_cast<float>(i) * 8, 0, 8, 8)));
        }
        sprite = Sprite::createWithSpriteFrame(frames[0]);
        scene->addChild(sprite);
    }

    // The duration is three frames times delay times loops: 0.1 s once and 0.05 s twice both give
    // 0.3 s.
    Animation* animation(float delay, unsigned int loops = 1) const {
        return Animation::createWithSpriteFrames({frames[1], frames[2], frames[3]}, delay, loops);
    }

    // The name of the frame `target` shows.
    std::string shown(const Sprite* target) const {
        // The names run parallel to `frames`, so the two must keep the same order and length.
        const char* names[4] = {"start", "a", "b", "c"};
        for (std::size_t i = 0; i < 4; ++i)
            if (target->isFrameDisplayed(frames[i])) return names[i];
        return "?";
    }
    std::string shown() const { return shown(sprite); }

    // What the sprite shows after each of `count` frames, run-length coded: "a*5 b*6".
    std::string record(int count) {
        // `last` starts empty and no shown name is empty, so the first frame always opens a run.
        // The driver steps before each look, so the state before the first step is not part of the
        // text.
        std::string out, last;
        int run = 0;
        for (int i = 0; i < count; ++i) {
            driver.step();
            std::string now = shown();
            if (now == last) {
                ++run;
                continue;
            }
            // `run` is 0 only before the first run, and the test keeps an empty entry out of the
            // text.
            if (run) out += last + "*" + std::to_string(run) + " ";
            last = now;
            run = 1;
        }
        // The loop writes a run when the next one begins, so the last run is still open and is
        // added here.
        return out + last + "*" + std::to_string(run);
    }

    RefVector<SpriteFrame> frames;
    Sprite* sprite = nullptr;
};

}  // namespace

TEST(Animate, SwitchesFramesOnTimeAndEndsOnTheLastFrame) {
    AnimateStage stage;
    Animation* animation = stage.animation(0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    stage.sprite->runAction(animate);
    EXPECT_EQ(stage.shown(), "start");  // nothing changes inside runAction
    // Frames of 1/60 s: frame i from i x 6 frames on; the 18th frame ends it on "c".
    EXPECT_EQ(stage.record(18), "a*5 b*6 c*7");
    EXPECT_EQ(stage.sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(stage.record(5), "c*5");
}

TEST(Animate, LoopsAndRestoresTheOriginalFrameWhenAsked) {
    AnimateStage stage;
    auto twiceRestoring = [&stage] {
        Animation* animation = stage.animation(0.05f, 2);
        animation->setRestoreOriginalFrame(true);
        return Animate::create(animation);
    };
    Animate* animate = twiceRestoring();
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    stage.sprite->runAction(animate);
    // A delay of 0.05 s is three frames. The six pictures fill steps 1 to 17, and from step 18, at
    // 0.3 s, the original frame is back.
    EXPECT_EQ(stage.record(20), "a*2 b*3 c*3 a*3 b*3 c*3 start*3");

    // Stopped half-way, it restores too.
    stage.sprite->runAction(twiceRestoring());
    // Four frames are about 0.067 s, past the first switch at 0.05 s.
    stage.driver.steps(4);
    EXPECT_EQ(stage.shown(), "b");
    stage.sprite->stopAllActions();
    EXPECT_EQ(stage.shown(), "start");
}

TEST(Animate, RunsInSequencesAndForever) {
    AnimateStage stage;
    std::vector<std::string> seen;
    stage.sprite->runAction(
        Sequence::create({Animate::create(stage.animation(0.1f)),
                          CallFunc::create([&] { seen.push_back(stage.shown()); }),
                          Animate::create(stage.animation(0.1f))->reverse()}));
    // The first pass ends on "c" and the reversed one starts with it, so the two stretches of six
    // frames merge into c*12. The callback between them runs once and sees "c".
    EXPECT_EQ(stage.record(36), "a*5 b*6 c*12 b*6 a*7");
    EXPECT_EQ(seen, std::vector<std::string>{"c"});

    Sprite* other = Sprite::createWithSpriteFrame(stage.frames[0]);
    stage.scene->addChild(other);
    stage.sprite->runAction(RepeatForever::create(Animate::create(stage.animation(0.1f))));
    // The clone runs beside the original and must show the same picture on every frame, so a copy
    // that drifted would stop the test at once.
    other->runAction(RepeatForever::create(Animate::create(stage.animation(0.1f)))->clone());
    std::string cycles;
    for (int i = 0; i < 40; ++i) {
        stage.driver.step();
        ASSERT_EQ(stage.shown(other), stage.shown()) << "frame " << i + 1;
        cycles += stage.shown()[0];
    }
    // Time left at the end of a pass starts the next, so "a" comes back on frame 18.
    EXPECT_EQ(cycles, "aaaaabbbbbbccccccaaaaaabbbbbbccccccaaaaa");
}

TEST(Animate, CloneAndReverseAreFreshCopies) {
    AnimateStage stage;
    Animation* animation = stage.animation(0.1f);
    animation->setRestoreOriginalFrame(true);
    Animate* original = Animate::create(animation);
    Animate* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getAnimation(), animation);
    // The animation object is a new one, but the list holds the same sprite frame pointers.
    EXPECT_EQ(copy->getAnimation()->getFrames().items(), animation->getFrames().items());
    EXPECT_TRUE(copy->getAnimation()->getRestoreOriginalFrame());
    Animate* reversed = original->reverse();
    ASSERT_EQ(reversed->getAnimation()->getFrames().size(), 3u);
    EXPECT_EQ(reversed->getAnimation()->getFrames()[0], stage.frames[3]);
    EXPECT_EQ(reversed->getAnimation()->getFrames()[2], stage.frames[1]);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 0.3f);

    stage.sprite->runAction(reversed);
    // The final "start" shows that the reversed copy kept the restore flag as well as turning the
    // order round.
    EXPECT_EQ(stage.record(20), "c*5 b*6 a*6 start*3");
}

TEST(Animate, AnimationsBuildFromFilesAndRefuseToAnimateNothing) {
    AnimateStage stage;
    stage.savePicture("single.png", 4, 6, Color4B{255, 255, 255, 255});
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile("single.png");
    animation->addSpriteFrameWithFile("absent.png");
    animation->addSpriteFrame(nullptr);
    // The missing file and the null frame add nothing, so only the first call counts, and the
    // missing file leaves one log line.
    EXPECT_EQ(animation->getFrames().size(), 1u);
    EXPECT_EQ(stage.driver.countLogLines("absent.png"), 1u);
    EXPECT_EQ(animation->getFrames()[0]->getRectInPixels(), Rect(0, 0, 4, 6));

    // Clearing the log first makes the count below cover just the two refused creations.
    stage.driver.clearLog();
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(stage.driver.logLines().size(), 2u);

    // A target that is not a sprite is left alone.
    Node* plain = Node::create();
    stage.scene->addChild(plain);
    // One frame of 0.1 s makes the action shorter than the 0.2 s advanced below, so it must have
    // ended by then.
    animation->setDelayPerUnit(0.1f);
    plain->runAction(Animate::create(animation));
    stage.driver.advance(0.2);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}
