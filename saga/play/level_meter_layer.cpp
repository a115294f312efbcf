/*
 * Shows the moves left as a number and the level's progress as a bar with three stars. init reads
 * the move total, the target counts and the star thresholds from the level; afterwards addATarget
 * alone moves the bar and the stars, while descreaseMove and increaseBonusMove change the moves.
 * The real count and the displayed one are kept apart, so bonus moves can be counted up on the
 * label by a keyed timer while the real count is already final.
 */
#include "saga/play/level_meter_layer.h"

#include <string>

#include "engine/graphics/progress_timer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "saga/board/common_constant.h"
#include "saga/board/level_info.h"

namespace Buzzaria {

namespace {
constexpr const char* METER_FRAME = "move.png";
constexpr const char* BAR_FILE = "move_pink.png";
constexpr const char* LIGHTING_FILE = "move_lighting.png";
constexpr const char* GRAY_STAR_FRAME = "move_star_gray.png";
constexpr const char* YELLOW_STAR_FRAME = "move_star_yellow.png";
constexpr const char* STAR_EFFECT = "BZParticles/get_star.plist";
constexpr const char* COUNT_UP_KEY = "count_up_moves";
constexpr std::array<float, 3> STAR_X = {0.22f, 0.52f, 0.83f};
}  // namespace

LevelMeterLayer* LevelMeterLayer::create(LevelInfo* info) {
    return engine::createAutoreleased<LevelMeterLayer>(info);
}

bool LevelMeterLayer::init(LevelInfo* info) {
    if (!info || !initWithSpriteFrameName(METER_FRAME)) return false;
    _level = info->getLevel();
    _moves = _displayedMoves = info->getTotalMove();
    // Entries of zero or below add nothing, so targets of 5, 0, -1 and 7 give a total of 12.
    for (int n : info->getListTarget()) _totalRequired += n > 0 ? n : 0;
    _thresholds = starThresholds(_level, info->getListStarPercent());
    const engine::Size size = getContentSize();
    const engine::Vec2 barPos(0.25f * size.width, 0.09f * size.height);

    if (engine::Sprite* pink = engine::Sprite::create(BAR_FILE)) {
        _bar = engine::ProgressTimer::create(pink);
        _bar->setType(engine::ProgressTimer::Type::BAR);
        // With the midpoint at the left and change along x only, the bar grows from left to right.
        _bar->setMidpoint(engine::Vec2(0, 0));
        _bar->setBarChangeRate(engine::Vec2(1, 0));
        _bar->setAnchorPoint(engine::Vec2(0, 0));
        _bar->setPosition(barPos);
        _bar->setPercentage(0);
        addChild(_bar);
    }
    _lighting = engine::Sprite::create(LIGHTING_FILE);
    // The stars are children of this picture and are placed by fractions of its width; without it
    // their pointers stay null, which earnStar checks for.
    if (_lighting) {
        _lighting->setAnchorPoint(engine::Vec2(0, 0));
        _lighting->setPosition(barPos);
        addChild(_lighting);
        const engine::Size light = _lighting->getContentSize();
        for (std::size_t i = 0; i < _stars.size(); ++i) {
            _stars[i] = engine::Sprite::createWithSpriteFrameName(GRAY_STAR_FRAME);
            if (!_stars[i]) continue;
            _stars[i]->setPosition(STAR_X[i] * light.width, light.height / 2);
            _lighting->addChild(_stars[i]);
        }
    }
    _movesLabel = engine::Label::createWithTTF("", CommonConstant::FILE_FONT_NAME,
                                               CommonConstant::FONT_MENU_SCALE_RATIO * 64);
    // The label is required because showMoves uses it unchecked; the bar and the stars may be
    // missing.
    if (!_movesLabel) return false;
    _movesLabel->setPosition(getLabelStepCounterPos());
    addChild(_movesLabel);
    showMoves();
    return true;
}

engine::Vec2 LevelMeterLayer::getLabelStepCounterPos() const {
    const engine::Size size = getContentSize();
    return {0.5f * size.width, 0.6f * size.height};
}

float LevelMeterLayer::getBarPercentage() const {
    return _bar ? _bar->getPercentage() : 0;
}

void LevelMeterLayer::showMoves() {
    _movesLabel->setString(std::to_string(_displayedMoves));
}

void LevelMeterLayer::stopCountUp() {
    unschedule(COUNT_UP_KEY);
}

// Ends a running count-up first, so the label jumps to the real count: with 8 moves left and 6
// displayed, spending one shows 7.
void LevelMeterLayer::descreaseMove() {
    stopCountUp();
    if (_moves <= 0) return;
    _moves = _displayedMoves = _moves - 1;
    showMoves();
}

void LevelMeterLayer::increaseBonusMove(int n) {
    stopCountUp();
    // The real count rises at once and only the label lags. From 2 moves, a bonus of 5 makes
    // getMoves return 7 while the label takes five ticks to get there.
    _moves += n;
    schedule([this](float dt) { countUp(dt); }, COUNT_UP_INTERVAL, COUNT_UP_KEY);
}

void LevelMeterLayer::countUp(float) {
    if (_displayedMoves < _moves) {
        ++_displayedMoves;
        showMoves();
    }
    // Checked after the step, so the timer ends on the tick that shows the last move.
    if (_displayedMoves >= _moves) stopCountUp();
}

void LevelMeterLayer::addATarget(DiamondSprite*) {
    ++_collected;
    // The division is between integers, so 1 piece of 3 counts as 33 percent. A level that
    // requires nothing is at 100 from its first piece. The loop below can earn several stars from
    // one piece, and its bound keeps the threshold index within 1 to 3.
    const double percent =
        _totalRequired > 0 ? static_cast<double>((_collected * 100) / _totalRequired) : 100.0;
    while (_star <= 2 && percent >= _thresholds.value[_star + 1]) earnStar(++_star);
    // Set after the loop, because the fill depends on the star count that this piece has just
    // reached.
    if (_bar) _bar->setPercentage(starBarPercent(_thresholds, _star, percent));
}

// Stars count from 1 here, while the sprites are stored from 0.
void LevelMeterLayer::earnStar(int star) {
    ++_starEffects;
    engine::Sprite* sprite = _stars[star - 1];
    if (!sprite) return;
    sprite->setSpriteFrame(YELLOW_STAR_FRAME);
    if (engine::ParticleSystem* effect = engine::ParticleSystem::create(STAR_EFFECT)) {
        const engine::Size size = sprite->getContentSize();
        effect->setPosition(size.width / 2, size.height / 2);
        effect->setScale(effect->getScale() *
                         engine::Director::getInstance()->getContentScaleFactor() * 0.5f);
        sprite->addChild(effect);
    }
}

}  // namespace Buzzaria
