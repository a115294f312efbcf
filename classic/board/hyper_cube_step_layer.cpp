/*
 * Turns a list of struck gems into a tree of timed lightning bolts rooted at the cube. Creation
 * builds the tree from board rows and columns alone and writes each gem's outgoing links and
 * strike time back onto the gem. Playing the effect then hides the gems, draws copies in this
 * layer and walks the stored links, each becoming a jagged run of short pictures. The gems are
 * held as plain pointers, so they have to exist until the effect has been played.
 */
#include "classic/board/hyper_cube_step_layer.h"

#include <cmath>
#include <deque>
#include <limits>
#include <numbers>

#include "classic/board/board_frames.h"
#include "classic/board/board_sounds.h"
#include "classic/board/diamond_sprite.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/fade_to.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "engine/base/random.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

namespace {

constexpr int BOLT_VARIANTS = 5;
// Caps the halving in drawBolt, so one link makes at most 4096 pictures however small the picture
// is.
constexpr int MAX_BOLT_DEPTH = 12;
constexpr float FLIP_CHANCE = 0.465f;

// Squared, so it stays an integer: a side neighbour gives 1, a diagonal one 2, two cells straight
// 4.
int squaredCellDistance(const DiamondSprite* a, const DiamondSprite* b) {
    int dr = a->getRow() - b->getRow(), dc = a->getColumn() - b->getColumn();
    return dr * dr + dc * dc;
}

}  // namespace

HyperCubeStepLayer* HyperCubeStepLayer::create(DiamondSprite* cube,
                                               const std::vector<DiamondSprite*>& victims) {
    return engine::createAutoreleased<HyperCubeStepLayer>(cube, victims);
}

// The victims must not be null, since link() reads their cells at once. Positions are not needed
// yet, so the layer may be placed after this.
bool HyperCubeStepLayer::init(DiamondSprite* cube, const std::vector<DiamondSprite*>& victims) {
    if (!cube || !engine::Layer::init()) return false;
    _cube = cube;
    _victims = victims;
    _colour = cube->getDiamondId();
    link();
    return true;
}

// A breadth-first search: victims are queued as they are struck, and each one later looks for
// victims of its own. With no victims the loops are skipped and the cube gets an empty link list.
void HyperCubeStepLayer::link() {
    std::vector<bool> linked(_victims.size(), false);
    std::vector<float> delay(_victims.size(), 0);
    std::vector<std::vector<DiamondSprite*>> linksOf(_victims.size());
    std::vector<DiamondSprite*> cubeLinks;
    std::size_t remaining = _victims.size();
    std::deque<int> queue;

    // Links the unlinked victims within the smallest reach of `source` (-1: the cube).
    auto take = [&](int source) {
        DiamondSprite* from = source < 0 ? _cube : _victims[static_cast<std::size_t>(source)];
        float sourceDelay = source < 0 ? 0 : delay[static_cast<std::size_t>(source)];
        // Widens the reach until something is found, then takes all victims at that reach and
        // stops. With victims 4 and 5 away from the cube, reach 4 takes only the first; the second
        // is left for the first victim, or for a wider search by another one.
        for (int reach = MIN_REACH; reach <= MAX_REACH; ++reach) {
            bool any = false;
            for (std::size_t i = 0; i < _victims.size(); ++i) {
                if (linked[i] || squaredCellDistance(from, _victims[i]) > reach) continue;
                any = true;
                linked[i] = true;
                --remaining;
                // The moment this victim is struck, while the link below stores the moment its
                // source was struck, when the bolt starts. A victim of the cube has a link delay
                // of 0 and is struck at 0.1 s; the next generation has 0.1 and 0.2.
                delay[i] = sourceDelay + LINK_DELAY;
                _links.push_back({source, static_cast<int>(i), sourceDelay});
                (source < 0 ? cubeLinks : linksOf[static_cast<std::size_t>(source)])
                    .push_back(_victims[i]);
                queue.push_back(static_cast<int>(i));
            }
            if (any) return;
        }
    };

    take(-1);
    // Each pass either finishes the tree or links one stray victim by force, so the loop ends
    // however scattered the gems are.
    while (remaining > 0) {
        while (!queue.empty() && remaining > 0) {
            int source = queue.front();
            queue.pop_front();
            take(source);
        }
        if (remaining == 0) break;
        // Out of every reach: the nearest struck gem (or the cube) strikes it.
        int bestVictim = -1, bestSource = -1, bestDistance = std::numeric_limits<int>::max();
        // Compares every unlinked victim with the cube and every linked one. As something is still
        // unlinked, a best victim is sure to be found. The comparison is strict and the cube goes
        // first, so for one victim the cube wins a tie.
        for (std::size_t i = 0; i < _victims.size(); ++i) {
            if (linked[i]) continue;
            int d = squaredCellDistance(_cube, _victims[i]);
            if (d < bestDistance) {
                bestDistance = d;
                bestVictim = static_cast<int>(i);
                bestSource = -1;
            }
            for (std::size_t j = 0; j < _victims.size(); ++j) {
                if (!linked[j]) continue;
                d = squaredCellDistance(_victims[j], _victims[i]);
                if (d < bestDistance) {
                    bestDistance = d;
                    bestVictim = static_cast<int>(i);
                    bestSource = static_cast<int>(j);
                }
            }
        }
        auto victim = static_cast<std::size_t>(bestVictim);
        float sourceDelay = bestSource < 0 ? 0 : delay[static_cast<std::size_t>(bestSource)];
        linked[victim] = true;
        --remaining;
        delay[victim] = sourceDelay + LINK_DELAY;
        _links.push_back({bestSource, bestVictim, sourceDelay});
        (bestSource < 0 ? cubeLinks : linksOf[static_cast<std::size_t>(bestSource)])
            .push_back(_victims[victim]);
        // Queued like the others, so the normal search resumes around the stray and can pick up
        // its neighbours.
        queue.push_back(bestVictim);
    }

    _cube->setListHyperCubeLink(cubeLinks);
    _cube->setDelayLightningTime(0);
    for (std::size_t i = 0; i < _victims.size(); ++i) {
        _victims[i]->setListHyperCubeLink(linksOf[i]);
        _victims[i]->setDelayLightningTime(delay[i]);
    }
}

// Goes through world space because the gems hang under another parent than this layer. The result
// depends on where the layer stands at the time of the call.
engine::Vec2 HyperCubeStepLayer::layerPosition(DiamondSprite* gem) const {
    engine::Node* parent = gem->getParent();
    engine::Vec2 world =
        parent ? parent->convertToWorldSpace(gem->getPosition()) : gem->getPosition();
    return convertToNodeSpace(world);
}

void HyperCubeStepLayer::playHyperCubeEffect() {
    GameUtils::playSoundEffect(SOUND_ELECTRO_START);
    for (DiamondSprite* victim : _victims) {
        if (engine::SpriteFrame* frame = victim->getSpriteFrame()) {
            engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(frame);
            copy->setPosition(layerPosition(victim));
            copy->setScale(victim->getScaleX(), victim->getScaleY());
            addChild(copy);
        }
        // Hidden, not removed: the loop below still reads the gem's position for the bolts.
        victim->setOpacity(0);
    }
    for (const Link& link : _links) {
        DiamondSprite* from = link.from < 0 ? _cube : _victims[static_cast<std::size_t>(link.from)];
        drawBolt(layerPosition(from), layerPosition(_victims[static_cast<std::size_t>(link.to)]),
                 link.delay, 0);
    }
}

// Splits the line at a randomly shifted middle until a piece is no longer than the picture is
// high, then lays one picture along it. The pieces run in order from source to target, each half
// one level deeper.
void HyperCubeStepLayer::drawBolt(engine::Vec2 from, engine::Vec2 to, float delay, int level) {
    engine::RandomSource& random = engine::RandomSource::cosmetic();
    // The variants share one size.
    engine::SpriteFrame* first = findBoardFrame(GameUtils::format("bolt_%i_0.png", _colour));
    if (!first) return;
    float height = first->getOriginalSize().height;
    // The height is a divisor below and also decides when the halving stops.
    if (height <= 0) return;
    float dx = to.x - from.x, dy = to.y - from.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    float half = distance / 2;
    if (half <= height / 2 || level >= MAX_BOLT_DEPTH) {
        engine::SpriteFrame* frame = findBoardFrame(
            GameUtils::format("bolt_%i_%i.png", _colour, random.nextInt(0, BOLT_VARIANTS - 1)));
        if (!frame) frame = first;
        engine::Sprite* bolt = engine::Sprite::createWithSpriteFrame(frame);
        bolt->setPosition((from.x + to.x) / 2, (from.y + to.y) / 2);
        // The picture runs along its height; rotation is clockwise.
        bolt->setRotation(90 - std::atan2(dy, dx) * 180 / std::numbers::pi_v<float>);
        // Stretches slightly beyond the piece so that neighbours overlap at the joints: a piece 39
        // long with a picture 40 high gets scale 1 and is drawn 40 long.
        bolt->setScaleY(distance / (0.975f * height));
        bolt->setFlippedX(random.nextFloat() < FLIP_CHANCE);
        bolt->setOpacity(0);
        addChild(bolt);
        // Starts invisible, waits for its turn, shows for 0.75 s including both fades and then
        // removes itself from the layer.
        bolt->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::FadeIn::create(0.2f),
             engine::DelayTime::create(0.35f), engine::FadeOut::create(0.2f),
             engine::RemoveSelf::create()}));
        ++_boltPictures;
        return;
    }
    // The middle moves by up to a quarter of the length on each axis: for a length of 80, at most
    // 20 either way.
    engine::Vec2 middle{(from.x + to.x) / 2 + random.nextFloat(-1, 1) * half / 2,
                        (from.y + to.y) / 2 + random.nextFloat(-1, 1) * half / 2};
    // The second half starts later, by 0.05 s at level 0, 0.025 at level 1 and so on. The sum
    // stays below 0.1 s, so the last piece begins before the victim's own bolts do.
    float later = 0.05f / static_cast<float>(1 << level);
    drawBolt(from, middle, delay, level + 1);
    drawBolt(middle, to, delay + later, level + 1);
}

}  // namespace Corundex
