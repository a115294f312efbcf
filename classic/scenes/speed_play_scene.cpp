/*
 * Runs a game against the clock: a board, a draining time bar, boost slots that are spent once,
 * score and coin counters, and the menu, setting and hint buttons. init resets the shared game
 * data, creates the board view, builds the screen around it, starts the timers and the game, and
 * then installs touch handling and buttons. A gem boost is picked up from its slot and applied
 * where the finger is released or at a later tap, with _selectedSlot remembering it in between.
 * The clock lowers _remainingTime and the timer boost raises it. setListSelectedBoost fills the
 * slots init has built, so it has to come after init.
 */
#include "classic/scenes/speed_play_scene.h"

#include <algorithm>
#include <cstdint>

#include "app/global_constant.h"
#include "classic/board/boost_info.h"
#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "classic/board/particle_creator.h"
#include "classic/scenes/classic_pictures.h"
#include "classic/scenes/cx_message_box_layer.h"
#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/play_screen.h"
#include "classic/scenes/main_menu_scene.h"
#include "classic/scenes/option_scene.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_to.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/sequence.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/graphics/progress_timer.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "frame/cloud/coin_purse.h"
#include "frame/platform/native_helper.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"

namespace Corundex {

namespace {

constexpr float FADE = 0.5f;
constexpr float BOOST_FLIGHT_TIME = 0.3f;
constexpr int MESSAGE_Z_ORDER = 10;
constexpr int BOOST_HINT_Z_ORDER = 3;
// Between the board view (1) and the message box (10).
constexpr int BOOST_TOUCH_Z_ORDER = 4;
// init schedules the clock under this key and stopClock removes it by the same one.
constexpr const char* CLOCK_KEY = "SpeedPlayScene::timeCounter";
const engine::Color3B USED_TINT{128, 128, 128};
const engine::Color3B READY_TINT{255, 255, 255};

// The swing of one hint arrow, from the middle of a slot's edge to a point a quarter of the slot
// further in.
struct ArrowPath {
    // Fractions of the slot's size from its lower-left corner.
    float startX, startY, endX, endY;
    float rotation;
};

// Left, top, right and bottom edge in turn. On an 80 by 80 slot the first arrow swings between (0,
// 40) and (20, 40) and the second between (40, 80) and (40, 60), counted from the slot's corner.
constexpr ArrowPath BOOST_HINT_ARROWS[4] = {
    {0, 0.5f, 0.25f, 0.5f, -90},
    {0.5f, 1, 0.5f, 0.75f, 0},
    {1, 0.5f, 0.75f, 0.5f, 90},
    {0.5f, 0, 0.5f, 0.25f, 180},
};

// These boosts need a target gem and stay selected until one is hit. The reset and timer boosts
// act as soon as their slot is touched.
bool isGemBoost(BOOST_TYPE type) {
    return type == BOOST_FLAME_GEM || type == BOOST_HYPER_CUBE || type == BOOST_STAR_GEM;
}

// Speed mode's time bar: a blue fill and a clock on the bar's left end.
void dressTimeBar(engine::Node* layer, engine::ProgressTimer* bar) {
    if (!bar) return;
    if (engine::Sprite* fill = createPicture("SPEEDMODE_LIGHTING_BAR.png")) bar->setSprite(fill);
    if (engine::Sprite* clock = createPicture("SPEEDMODE_CLOCK.png")) {
        clock->setScale(GlobalConstant::MAX_CONTENT_SCALE);
        // Going back half the scaled width gives the left end only for a bar anchored at its
        // centre. For a bar at x 300 that is 400 wide, left is 100, and a clock 40 wide is centred
        // at 110, so it sticks out by 10.
        float left = bar->getPositionX() - bar->getContentSize().width * bar->getScaleX() / 2;
        clock->setPosition(left + 0.25f * clock->getBoundingBox().size.width, bar->getPositionY());
        layer->addChild(clock, 3);
    }
}

}  // namespace

engine::Scene* SpeedPlayScene::createScene() {
    return sceneOf(create());
}

SpeedPlayScene* SpeedPlayScene::create() {
    return engine::createAutoreleased<SpeedPlayScene>();
}

SpeedPlayScene::~SpeedPlayScene() = default;

bool SpeedPlayScene::init() {
    if (!CXGameBaseLayer::init()) return false;
    CXCommonFunction::resetClassicData();
    _remainingTime = START_TIME;
    _selectedSlot = -1;
    _isBoostHintHidden = true;
    _displayedScore = 0;
    _displayedCoins = 0;

    // The board view has to exist before buildScreen, which hands it on and, through
    // updateDisplayScore, asks it for the state of the game.
    _boardView = DiamondDisplayLayer::create(this, SPEED_MODE);
    if (!_boardView) return false;
    _ringEffect = ParticleCreator::create(PARTICLE_SPINNING_RING);
    if (_ringEffect) {
        // The ring stays idle until a gem boost is picked up; boostTouchBegan then restarts it
        // under the finger.
        _ringEffect->stopSystem();
        addChild(_ringEffect, BOOST_Z_ORDER);
    }
    buildScreen();

    schedule([this](float dt) { updateDisplayScore(dt); }, 0, "SpeedPlayScene::updateDisplayScore");
    schedule([this](float dt) { timeCounter(dt); }, CLOCK_INTERVAL, CLOCK_KEY);

    _boardView->startGame(std::vector<DiamondData*>{});

    // The listener takes its priority from this empty node's place in the scene graph, so it is
    // asked before the board view beneath. Swallowing keeps a touch accepted by boostTouchBegan
    // from also reaching the board, while a refused one passes through.
    _boostTouchNode = engine::Node::create();
    addChild(_boostTouchNode, BOOST_TOUCH_Z_ORDER);
    _boostListener = engine::EventListenerTouchOneByOne::create();
    _boostListener->setSwallowTouches(true);
    _boostListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return boostTouchBegan(touch->getLocation());
    };
    _boostListener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        boostTouchMoved(touch->getLocation());
    };
    _boostListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        boostTouchEnded(touch->getLocation());
    };
    // A cancelled touch only takes the carried picture away. _selectedSlot stays set, so the next
    // tap on the board can still apply the boost.
    _boostListener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        dropDraggedIcon();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _boostListener, _boostTouchNode);
    // Created after buildScreen, because the three buttons are looked up by name among this
    // layer's children.
    _buttons = std::make_unique<ButtonPress>(this, this, [this](engine::Node* b) { onButton(b); });
    _buttons->setButtons(
        {getChildByName("menu"), getChildByName("setting"), getChildByName("hint")});
    return true;
}

void SpeedPlayScene::buildScreen() {
    PlayScreen screen = buildPlayScreen(this, _boardView, "SPEEDMODE_O_COIN.png", 0.54f);
    _topBar = screen.topBar;
    _boardBackground = screen.boardBackground;
    _progressBar = screen.progressBar;
    dressTimeBar(this, _progressBar);
    _scoreLabel = screen.scoreLabel;
    _coinLabel = screen.coinLabel;
    // The boost slots on the left of the top bar.
    buildSlots(engine::Director::getInstance()->getVisibleSize().width, screen.topHeight);
    // The score keeps between the last slot and the coin box.
    float slotsRight = 0;
    for (const BoostSlot& slot : _slots) {
        if (!slot.picture) continue;
        engine::Vec2 edge(slot.picture->getBoundingBox().getMaxX(), 0);
        // The slot's edge is in the top bar's space and the score in this layer's, so the point
        // goes through world space before it is compared.
        slotsRight = std::max(slotsRight, convertToNodeSpace(_topBar->convertToWorldSpace(edge)).x);
    }
    _scoreWidth = scoreMaxWidth(screen, slotsRight);
    // This runs before init has created _buttons, which is why updateDisplayScore checks them for
    // null. _scoreWidth must already be set, as it is passed on there.
    updateDisplayScore(0);
    updGameProgress(0);
}

void SpeedPlayScene::buildSlots(float visibleWidth, float topHeight) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        BoostSlot& slot = _slots[static_cast<std::size_t>(i)];
        slot.picture = createPicture("O_BOOTS.png");
        if (!slot.picture) continue;
        slot.picture->setScale(GlobalConstant::MAX_CONTENT_SCALE);
        // With a visible width of 1000 the first three slots are centred at x 70, 210 and 350.
        slot.picture->setPosition((0.07f + 0.14f * static_cast<float>(i)) * visibleWidth,
                                  0.46f * topHeight);
        GameUtils::applyColorEffect(slot.picture, USED_TINT);
        _topBar->addChild(slot.picture, 1);
        // The bounding box includes the scale, which showBoostHint needs because it places its
        // arrows in the top bar's space and not inside the slot.
        _slotSize = slot.picture->getBoundingBox().size;
    }
}

// `boosts` must hold an entry for each slot. An icon from an earlier call is removed first, so the
// slots can be filled again without pictures piling up.
void SpeedPlayScene::setListSelectedBoost(BOOST_TYPE boosts[3]) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        BoostSlot& slot = _slots[static_cast<std::size_t>(i)];
        BOOST_TYPE type = boosts[i];
        if (slot.icon) {
            slot.icon->removeFromParent();
            slot.icon = nullptr;
        }
        slot.type = type;
        BoostInfo info(type);
        std::string image = info.getBoostImageName();
        if (type == BOOST_NONE || image.empty()) {
            // An empty slot counts as used, so boostTouchBegan and isBoostBreakNoMoreMove pass
            // over it.
            slot.used = true;
            GameUtils::applyColorEffect(slot.picture, USED_TINT);
            continue;
        }
        slot.used = false;
        if (slot.picture) {
            if ((slot.icon = createPicture(image))) {
                // The icon is a child of the slot picture and shares its scale, so its centre
                // comes from the unscaled content size.
                engine::Size inside = slot.picture->getContentSize();
                slot.icon->setPosition(inside.width / 2, inside.height / 2);
                slot.picture->addChild(slot.icon);
            }
            GameUtils::applyColorEffect(slot.picture, READY_TINT);
        }
        NativeHelper::logFirebaseAnalyticsEvent(
            GameUtils::format("CXBooster_%s", BOOST_TYPE_NAMES[static_cast<std::size_t>(type)])
                .c_str(),
            "booster", 1);
    }
}

void SpeedPlayScene::onEnter() {
    CXGameBaseLayer::onEnter();
    // Applied on each entry, so the board takes the current opacity again after the option scene
    // has been on top.
    if (_boardBackground) _boardBackground->setOpacity(boardOpacity());
}

// ---- Clock and counters ----

void SpeedPlayScene::timeCounter(float dt) {
    _remainingTime -= dt;
    if (_remainingTime > 0) {
        updGameProgress(dt);
        return;
    }
    // The last tick: the bar is emptied outright, and timeUp is sent only if the board has not
    // already ended the game. Stopping the clock afterwards keeps this from repeating.
    if (_progressBar) _progressBar->setPercentage(0);
    if (!_boardView->isGameOver()) _boardView->timeUp();
    stopClock();
}

void SpeedPlayScene::stopClock() {
    unschedule(CLOCK_KEY);
}

void SpeedPlayScene::updGameProgress(float) {
    if (!_progressBar) return;
    // Half of FULL_BAR_TIME shows as 50. Time above FULL_BAR_TIME, possible after a timer boost,
    // leaves the bar at 100 until the surplus has run off.
    float percent = std::clamp(_remainingTime * 100 / FULL_BAR_TIME, 0.0f, 100.0f);
    _progressBar->setPercentage(percent);
}

void SpeedPlayScene::updateDisplayScore(float) {
    // The buttons, like the slots, wait for the landing and stop at the end.
    bool playing = _boardView->isFinishIniting() && !_boardView->isGameOver();
    // This method runs every frame, so the buttons are switched only when the state has changed.
    if (_buttons && _buttons->getListener()->isEnabled() != playing) _buttons->setEnabled(playing);
    countUpDisplayed(_displayedScore, _displayedCoins, _scoreLabel, _coinLabel, _scoreWidth);
}

// Raises the coins of the running game and not the player's balance; agreeQuitGame credits them on
// the way out.
void SpeedPlayScene::addCoin(int coins) {
    CommonConstant::totalCoinInGame =
        frame::cloud::addCoinsSaturating(CommonConstant::totalCoinInGame, coins);
}

void SpeedPlayScene::addScore(int points) {
    CommonConstant::totalScore =
        frame::cloud::addCoinsSaturating(CommonConstant::totalScore, points);
}

// With the clock gone, timeCounter can no longer call timeUp once the board has run out of moves.
void SpeedPlayScene::speedNoMoreMove() {
    stopClock();
}

// ---- Boosts ----

bool SpeedPlayScene::isBoostBreakNoMoreMove() {
    // A reset or gem boost acts on the board, while a timer boost only adds time and so does not
    // count. With a timer, a spent star gem and an unused reset, the third slot gets the hint and
    // the result is true. A gem boost that is selected but not yet placed still counts, since its
    // slot is not marked used.
    for (const BoostSlot& slot : _slots) {
        if (slot.used || slot.type == BOOST_NONE || slot.type == BOOST_TIMER) continue;
        if (slot.picture) {
            // The box is in the top bar's space, the same space the arrows are added to.
            engine::Rect box = slot.picture->getBoundingBox();
            showBoostHint(box.origin);
        }
        return true;
    }
    return false;
}

void SpeedPlayScene::showBoostHint(engine::Vec2 corner) {
    // While the arrows are up a further call does nothing, so a second set is not laid over the
    // first.
    if (!_isBoostHintHidden) return;
    _isBoostHintHidden = false;
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* arrow = createPicture("hint_arrow.png");
        if (!arrow) continue;
        const ArrowPath& path = BOOST_HINT_ARROWS[i];
        engine::Vec2 start =
            corner + engine::Vec2(path.startX * _slotSize.width, path.startY * _slotSize.height);
        engine::Vec2 end =
            corner + engine::Vec2(path.endX * _slotSize.width, path.endY * _slotSize.height);
        arrow->setScale(0.5f);
        arrow->setRotation(path.rotation);
        arrow->setPosition(start);
        // Consecutive tags let hiddenBoostHint find the arrows without keeping pointers to them.
        _topBar->addChild(arrow, BOOST_HINT_Z_ORDER, BOOST_HINT_FIRST_TAG + i);
        engine::Action* action = engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveTo::create(0.2f, end), engine::MoveTo::create(0.2f, start)}));
        action->setTag(BOOST_HINT_ACTION_TAG);
        arrow->runAction(action);
    }
}

void SpeedPlayScene::hiddenBoostHint() {
    if (_isBoostHintHidden) return;
    _isBoostHintHidden = true;
    for (int i = 0; i < 4; ++i) _topBar->removeChildByTag(BOOST_HINT_FIRST_TAG + i);
}

bool SpeedPlayScene::boostTouchBegan(engine::Vec2 point) {
    // Before the landing, after the end and while the screen is dimmed the board's own
    // handling (or the dimming layer) takes the touch.
    if (!_boardView->isFinishIniting() || _boardView->isGameOver() || _boardView->getGrayLayer())
        return false;
    // A boost is waiting for its target, so this touch is tried on the board. It is claimed even
    // on a miss, which keeps the same tap from also moving a gem.
    if (_selectedSlot >= 0) {
        checkForDestroyByBoost(point);
        return true;
    }
    engine::Vec2 inBar = _topBar->convertToNodeSpace(point);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        BoostSlot& slot = _slots[static_cast<std::size_t>(i)];
        if (slot.used || !slot.picture || !slot.picture->getBoundingBox().containsPoint(inBar))
            continue;
        hiddenBoostHint();
        if (slot.type == BOOST_RESET_MAP) {
            // A board in motion cannot be rebuilt: the boost stays.
            if (!_boardView->allItemIsNormalState()) return false;
            slot.used = true;
            _boardView->resetAllMap();
        } else if (slot.type == BOOST_TIMER) {
            slot.used = true;
            // The bonus is added to the time left instead of refilling the bar, so using the boost
            // early loses nothing.
            _remainingTime += TIMER_BOOST_TIME;
            updGameProgress(0);
        } else if (isGemBoost(slot.type)) {
            // Only selected, not used: the slot is spent when checkForDestroyByBoost finds a gem.
            // The grey tint below already shows it as taken.
            _selectedSlot = i;
            if ((_draggedIcon = createPicture(BoostInfo(slot.type).getBoostImageName()))) {
                _draggedIcon->setPosition(convertToNodeSpace(point));
                addChild(_draggedIcon, BOOST_Z_ORDER);
            }
        }
        GameUtils::applyColorEffect(slot.picture, USED_TINT);
        break;
    }
    // Reset and timer boosts end here with false. They have done their work and need no drag, so
    // the touch is not claimed.
    if (_selectedSlot < 0) return false;
    if (_ringEffect) {
        _ringEffect->setPosition(convertToNodeSpace(point));
        _ringEffect->resetSystem();
    }
    hiddenBoostHint();
    return true;
}

void SpeedPlayScene::boostTouchMoved(engine::Vec2 point) {
    if (!_draggedIcon) return;
    engine::Vec2 local = convertToNodeSpace(point);
    _draggedIcon->setPosition(local);
    if (_ringEffect) _ringEffect->setPosition(local);
}

void SpeedPlayScene::boostTouchEnded(engine::Vec2 point) {
    // Without a carried picture there is no drag to finish, and a tap that placed a boost was
    // already handled in boostTouchBegan.
    if (!_draggedIcon) return;
    dropDraggedIcon();
    // The release point is tried as the target. A quick tap on the slot followed by a tap on a gem
    // works too, because a release that hits no gem keeps the selection.
    checkForDestroyByBoost(point);
}

void SpeedPlayScene::dropDraggedIcon() {
    if (_draggedIcon) {
        _draggedIcon->removeFromParent();
        _draggedIcon = nullptr;
    }
    if (_ringEffect) _ringEffect->stopSystem();
}

void SpeedPlayScene::checkForDestroyByBoost(engine::Vec2 point) {
    if (_boardView->isGameOver() || _selectedSlot < 0) return;
    BoostSlot& slot = _slots[static_cast<std::size_t>(_selectedSlot)];
    DiamondBatch* board = _boardView->getBoard();
    // `point` is in world space, while the board looks for the gem in its own.
    DiamondSprite* gem = _boardView->checkForDragBoost(board->convertToNodeSpace(point), slot.type);
    // Nothing under the point: the boost stays selected for the next tap.
    if (!gem) return;
    // The flight is only for show: the slot is spent and the selection cleared below without
    // waiting for it, and without a picture the boost counts all the same.
    if (engine::Sprite* flying = createPicture(BoostInfo(slot.type).getBoostImageName())) {
        engine::Vec2 from = slot.picture ? slot.picture->convertToWorldSpace(engine::Vec2(
                                               slot.picture->getContentSize().width / 2,
                                               slot.picture->getContentSize().height / 2))
                                         : point;
        flying->setPosition(convertToNodeSpace(from));
        addChild(flying, BOOST_Z_ORDER);
        // The gem's position is in the board's space and the flying picture belongs to this layer,
        // so the target is converted through world space.
        engine::Vec2 to = convertToNodeSpace(board->convertToWorldSpace(gem->getPosition()));
        flying->runAction(engine::Sequence::create({
            engine::EaseOut::create(engine::MoveTo::create(BOOST_FLIGHT_TIME, to), 4),
            engine::RemoveSelf::create(),
        }));
    }
    slot.used = true;
    _selectedSlot = -1;
    _isBoostHintHidden = true;
}

// ---- Buttons ----

void SpeedPlayScene::onButton(engine::Node* button) {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    // A press after the end or during a level-up still clicks but does nothing more.
    if (_boardView->isGameOver() || _boardView->isLevelUp()) return;
    const std::string& name = button->getName();
    if (name == "menu") buttonBackToMenuClicked();
    if (name == "setting") buttonSettingClicked();
    if (name == "hint") buttonHintClicked();
}

void SpeedPlayScene::buttonBackToMenuClicked() {
    // Opening the question changes none of this scene's own state, so notAgreeQuitGame has nothing
    // to restore.
    CXMessageBoxLayer* box = CXMessageBoxLayer::create(
        nullptr,
        LocalizedString::localizedString("TXT_ASK_TO_QUIT_GAME", "Do you want quit game ?").c_str(),
        this, engine::CallFunc::create([this] { agreeQuitGame(); }), nullptr,
        engine::CallFunc::create([this] { notAgreeQuitGame(); }), nullptr, false);
    if (box) addChild(box, MESSAGE_Z_ORDER);
}

void SpeedPlayScene::buttonSettingClicked() {
    // Pushed instead of replaced, so this game stays on the director's stack and is entered again
    // when the options close.
    if (engine::Scene* options = OptionScene::createScene(false))
        engine::Director::getInstance()->pushScene(options);
}

void SpeedPlayScene::buttonHintClicked() {
    _boardView->showHint();
    NativeHelper::logFirebaseAnalyticsEvent("CXSpeedHint", "hint", 1);
}

void SpeedPlayScene::agreeQuitGame() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
    // Checked again because the game may have ended while the question was open; the credit, the
    // reset and the change of scene are then left out.
    if (_boardView->isGameOver() || _boardView->isLevelUp()) return;
    // The credit comes before the reset, so it works on the game's data as played.
    CXCommonFunction::creditCoinsEarnedInGame();
    CXCommonFunction::resetClassicData();
    if (engine::Scene* menu = MainMenuScene::createScene())
        engine::Director::getInstance()->replaceScene(menu, FADE);
    NativeHelper::logFirebaseAnalyticsEvent("CXSpeedQuitGame", "quit", 1);
    NativeHelper::showInterstitialAds();
}

void SpeedPlayScene::notAgreeQuitGame() {
    GameUtils::playSoundEffect(SOUND_EFFECT_MENU_CLICK);
}

}  // namespace Corundex
