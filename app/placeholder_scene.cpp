/*
 * Builds a small animated showcase from pictures drawn in code. init makes the one layer that
 * holds everything, then buildShowcase fills it with a background, a title, a turning ring of gems
 * and a particle emitter. The pictures pass through the texture cache under fixed keys, and the
 * gem sheet is cut into named frames from which the sprites are made. Entering the scene starts a
 * repeating timer on the same layer.
 */
#include "app/placeholder_scene.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/placeholder_art.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/rotate_by.h"
#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"
#include "engine/base/log.h"
#include "engine/graphics/draw_node.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_batch_node.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/particles/particle_examples.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/text/label.h"

namespace {
constexpr float TICK_INTERVAL = 1.0f;
constexpr const char* TICK_KEY = "placeholder_tick";
constexpr const char* SHEET_KEY = "placeholder_gems";
constexpr const char* DOT_KEY = "placeholder_dot";
constexpr float RING_RADIUS = 90;

// Returns the texture already cached under the key, otherwise adds one made from the pixels. The
// pixels are an argument, so callers draw the picture even when the cache has it. Callers test the
// result for null.
engine::Texture2D* cachedTexture(const char* key, engine::PixelBuffer pixels) {
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    if (engine::Texture2D* texture = cache->getTextureForKey(key)) return texture;
    return cache->addImage(engine::Image::createWithPixels(std::move(pixels), false), key);
}

// The gem sheet's frames, "placeholder_gem_0.png" to "placeholder_gem_6.png".
std::string gemFrameName(int kind) {
    char name[40];
    std::snprintf(name, sizeof name, "placeholder_gem_%d.png", kind);
    return name;
}

// The cells must match the columns gemSheet draws: gem 3 starts at x = 3 * 64 = 192. The names
// come from gemFrameName, which buildShowcase also uses to find the frames again.
void addGemFrames(engine::Texture2D* sheet) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int kind = 0; kind < placeholder_art::GEM_COUNT; ++kind) {
        engine::Rect cell(static_cast<float>(kind * placeholder_art::GEM_PIXELS), 0, placeholder_art::GEM_PIXELS,
                          placeholder_art::GEM_PIXELS);
        frames->addSpriteFrame(engine::SpriteFrame::create(sheet, cell), gemFrameName(kind));
    }
}

}  // namespace

PlaceholderScene* PlaceholderScene::create() {
    return engine::createAutoreleased<PlaceholderScene>();
}

// The layer must exist before buildShowcase, which adds its nodes to it without a test.
bool PlaceholderScene::init() {
    if (!Scene::init()) return false;
    _layer = engine::Layer::create();
    if (!_layer) return false;
    addChild(_layer);
    buildShowcase();
    return true;
}

// Positions derive from the director's visible size, so the design resolution has to be set before
// the scene is created. Nodes are stacked by their order values: background -1, ring at the
// default, title 1, particles 2.
void PlaceholderScene::buildShowcase() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size size = director->getVisibleSize();
    engine::Vec2 centre(size.width / 2, size.height / 2);

    auto* background = engine::DrawNode::create();
    background->drawSolidRect({0, 0}, {size.width, size.height}, {0.16f, 0.09f, 0.22f, 1});
    // Drawn after the full-size rectangle, so it covers the half from y = 0 to the middle with a
    // lighter shade.
    background->drawSolidRect({0, 0}, {size.width, size.height / 2}, {0.22f, 0.12f, 0.28f, 1});
    _layer->addChild(background, -1);

    auto* title = engine::Label::createWithSystemFont("Corundex", "Arial", 36);
    title->setTextColor({255, 236, 190, 255});
    title->enableOutline({90, 40, 20, 255}, 2);
    title->setPosition(centre.x, size.height * 0.8f);
    _layer->addChild(title, 1);

    engine::Texture2D* sheet = cachedTexture(SHEET_KEY, placeholder_art::gemSheet());
    // Without a sheet the ring is left out, while the title and particles still appear.
    if (sheet) {
        addGemFrames(sheet);
        // A batch node draws its children from one texture, so the gems in it must all come from
        // this sheet.
        auto* ring = engine::SpriteBatchNode::createWithTexture(sheet);
        ring->setPosition(centre);
        for (int kind = 0; kind < placeholder_art::GEM_COUNT; ++kind) {
            // Seven gems stand 360 / 7, about 51.4 degrees, apart. Gem 0 is at (90, 0) and gem 1
            // at about (56.1, 70.4), relative to the ring's centre.
            float angle = 2 * std::numbers::pi_v<float> * kind / placeholder_art::GEM_COUNT;
            engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName(gemFrameName(kind));
            // A skipped gem leaves a gap; the others keep their places because the angle depends
            // on kind alone.
            if (!gem) continue;
            gem->setPosition(RING_RADIUS * std::cos(angle), RING_RADIUS * std::sin(angle));
            // One pulse takes 1.2 seconds. ScaleTo sets absolute sizes, so repeating it does not
            // make the gem grow.
            gem->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::ScaleTo::create(0.6f, 1.15f), engine::ScaleTo::create(0.6f, 1.0f)})));
            ring->addChild(gem);
        }
        // Turning the parent carries the gems around the centre, one full turn in 8 seconds, with
        // no movement action on the gems themselves.
        ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(8, 360)));
        _layer->addChild(ring);
    }

    auto* sparkle = engine::ParticleFlower::createWithTotalParticles(60);
    if (engine::Texture2D* dot = cachedTexture(DOT_KEY, placeholder_art::softDot(32))) sparkle->setTexture(dot);
    sparkle->setPosition(centre);
    _layer->addChild(sparkle, 2);
}

void PlaceholderScene::onEnter() {
    Scene::onEnter();
    engine::log("PlaceholderScene::onEnter");
    // The callback captures this, so the layer's timer must not run on after the scene is
    // destroyed. _ticks is not reset here, so entering again continues the earlier count.
    _layer->schedule([this](float) { ++_ticks; }, TICK_INTERVAL, TICK_KEY);
}
