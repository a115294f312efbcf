// What the board asks the scene to show: score bubbles over scanned pieces, cheers and the
// confetti of a pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/label.h"

#include "frame/ui/animation_sprite.h"
#include "saga/board/diamond_sprite.h"
#include "saga/board/diamond_type.h"
#include "saga/play/particle_confetti.h"
#include "saga/play/play_scene.h"
#include "saga/play/target_sprite.h"
#include "tests/saga/play/saga_scene_stage.h"

namespace sagaplaytest {
namespace {

using Buzzaria::PlayScene;

// Looks at direct children only. A child counts when it is a T and has the given z order; each
// such test adds 0 or 1 to the sum.
template <class T>
std::size_t childrenOf(const engine::Node* node, int zOrder) {
    std::size_t n = 0;
    for (const engine::Node* child : node->getChildren())
        n += dynamic_cast<const T*>(child) && child->getLocalZOrder() == zOrder;
    return n;
}

TEST(PlaySceneEffects, ConfettiOnlyOnAPass) {
    SagaSceneStage stage;
    stage.playerAt(5);
    PlayScene* play = stage.openLevel(5);
    ASSERT_NE(play, nullptr);
    // No target is met yet, so this call must add no confetti and play no sound.
    play->showConfettiEffect();
    EXPECT_EQ(childrenOf<Buzzaria::ParticleConfetti>(play, PlayScene::CONFETTI_Z_ORDER), 0u);
    EXPECT_EQ(stage.countSound("level_completed.mp3"), 0u);
    // The counters start at zero, so adding the whole requirement meets each target exactly.
    for (auto* target : play->getTargets()) target->addUserScore(target->getRequireTarget());
    play->showConfettiEffect();
    EXPECT_EQ(childrenOf<Buzzaria::ParticleConfetti>(play, PlayScene::CONFETTI_Z_ORDER), 20u);
    EXPECT_EQ(stage.countSound("level_completed.mp3"), 1u);
}

TEST(PlaySceneEffects, CheersByKindAndScoreBubblesCountingHealthyPieces) {
    SagaSceneStage stage;
    stage.playerAt(5);
    PlayScene* play = stage.openLevel(5);
    ASSERT_NE(play, nullptr);
    // The baseline for the cheers only; the pieces added further down change the number of
    // children.
    const std::size_t before = play->getChildrenCount();
    // Kinds 0 and 4 lie just outside the valid range of 1 to 3 and must add no node.
    play->showCheerEffect(static_cast<Buzzaria::CHEER_TEXT_TYPE>(0));
    play->showCheerEffect(static_cast<Buzzaria::CHEER_TEXT_TYPE>(4));
    EXPECT_EQ(play->getChildrenCount(), before);
    for (int kind : {1, 2, 3}) play->showCheerEffect(static_cast<Buzzaria::CHEER_TEXT_TYPE>(kind));
    EXPECT_EQ(play->getChildrenCount(), before + 3);
    stage.driver.advance(2);
    EXPECT_EQ(play->getChildrenCount(), before);  // each gone after 1.5 s

    // Two healthy pieces and a sick one: "+2"; with a source "+3"; only sick ones: nothing.
    std::vector<Buzzaria::DiamondSprite*> pieces;
    // The pieces become children of the scene, and the vector merely points at them.
    for (int i = 0; i < 3; ++i) {
        Buzzaria::DiamondSprite* piece = Buzzaria::DiamondSprite::create(Buzzaria::ITEM_ANT, false);
        ASSERT_NE(piece, nullptr);
        play->addChild(piece);
        pieces.push_back(piece);
    }
    pieces[2]->setIsSick(true, false);
    // Counts afresh at each call, so it can be used before, between and after the effects.
    const auto bubbles = [play] {
        return childrenOf<AnimationSprite>(play, PlayScene::OVERLAY_Z_ORDER);
    };
    // The only piece is sick, which leaves a count of zero, and a zero shows no bubble.
    play->showGetScoreWhenDestroyDiamond({100, 100}, nullptr, {pieces[2]}, false);
    EXPECT_EQ(bubbles(), 0u);
    play->showGetScoreWhenDestroyDiamond({100, 100}, nullptr, pieces, false);
    // The source adds one to the healthy pieces even though it is in the list as well: 2 + 1 gives
    // "+3".
    play->showGetScoreWhenDestroyDiamond({100, 100}, pieces[0], pieces, false);
    EXPECT_EQ(bubbles(), 2u);
    std::vector<std::string> texts;
    // The text sits in a label inside the bubble, so the search goes two levels deep. The
    // comparison below also relies on the children keeping the order in which the bubbles were
    // made.
    for (engine::Node* child : play->getChildren())
        if (dynamic_cast<AnimationSprite*>(child))
            for (engine::Node* inner : child->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(inner))
                    texts.push_back(label->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"+2", "+3"}));
    stage.driver.advance(2.1);
    EXPECT_EQ(bubbles(), 0u);  // the bubbles removed themselves
}

}  // namespace
}  // namespace sagaplaytest
