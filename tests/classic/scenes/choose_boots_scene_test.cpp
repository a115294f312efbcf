// The boost selection screen driven through touches: choosing and giving back boosts, the
// refusals, paying on Play, and leaving for the menu, the options and the shop.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "classic/board/boost_info.h"
#include "classic/scenes/choose_boots_scene.h"
#include "classic/scenes/cx_message_box_layer.h"
#include "classic/scenes/main_menu_scene.h"
#include "classic/scenes/option_scene.h"
#include "classic/scenes/shopping_scene.h"
#include "classic/scenes/speed_play_scene.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/platform/file_utils.h"
#include "engine/text/label.h"
#include "frame/ui/localized_string.h"
#include "game_stage.h"

using namespace Corundex;
using gametest::answerBox;
using gametest::childOf;
using gametest::GameStage;

namespace {

// Catalogue indexes of the boost buttons.
constexpr int PICK_RESET_MAP = 0, PICK_FLAME_GEM = 1, PICK_HYPER_CUBE = 2, PICK_STAR_GEM = 3,
              PICK_TIMER = 4;

// Compared whole with the label in the box, so a change of wording on the screen must be made here
// too.
const char* const NOT_ENOUGH = "You don't have enough coins";
const char* const OVER_THREE = "You have selected 3 boosts.";

// The balance is set before the scene is made, so the labels read right after opening already show
// it. Callers check the result for null before they use it.
ChooseBootsScene* openScreen(GameStage& stage, int coins) {
    CommonConstant::totalCoin = coins;
    stage.driver.run(ChooseBootsScene::createScene());
    return stage.waitFor<ChooseBootsScene>();
}

// The order of the picks matters: a choice goes into the first free slot and its price counts
// against the ones after it.
void choose(GameStage& stage, ChooseBootsScene* screen, const std::vector<int>& picks) {
    for (int index : picks) stage.tap(screen->getBoostButton(index));
}

// The text of the box shown on `layer`; empty when there is none.
std::string boxText(engine::Node* layer) {
    // Three results are kept apart: no box gives an empty text, a box with a label gives that
    // label, and a box without one gives a question mark, so it can't pass for no box.
    CXMessageBoxLayer* box = childOf<CXMessageBoxLayer>(layer);
    if (!box) return "";
    for (engine::Node* child : box->getDialog()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    return "?";
}

// Read by slot position, not by order of choosing, with a hole kept as BOOST_NONE. Comparing the
// whole vector therefore also checks where a boost landed.
std::vector<BOOST_TYPE> slotsOf(const ChooseBootsScene* screen) {
    return {screen->getSelectedBoost(0), screen->getSelectedBoost(1), screen->getSelectedBoost(2)};
}

// The boosters the Speed game was started with, as its analytics report them.
std::vector<std::string> boostersSent(const GameStage& stage) {
    // Names come back in the order they were logged. The rfind from position 0 is a starts-with
    // test, and a call without a name counts as empty text, which doesn't match.
    std::vector<std::string> names;
    for (const auto& call : stage.save->host->callsTo("logFirebaseAnalyticsEvent")) {
        std::string name = std::get<std::optional<std::string>>(call.args.at(0)).value_or("");
        if (name.rfind("CXBooster_", 0) == 0) names.push_back(name);
    }
    return names;
}

bool sameColour(engine::Color3B a, engine::Color3B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

TEST(ChooseBoots, TheScreenShowsTheCatalogueAndTheCoins) {
    GameStage stage;
    ChooseBootsScene* screen = openScreen(stage, 20000);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCoinLabel()->getString(), "20,000");
    EXPECT_EQ(screen->getCostLabel()->getString(), "0");
    EXPECT_EQ(screen->getDescriptionLabel()->getString(), "");
    EXPECT_EQ(slotsOf(screen), (std::vector<BOOST_TYPE>{BOOST_NONE, BOOST_NONE, BOOST_NONE}));

    // Each button carries its catalogue index, the boost's icon and its price below it.
    const char* prices[] = {"5,000", "7,500", "10,000", "9,500", "5,000"};
    // The catalogue index and the boost type differ by one: the hyper cube is button 2 and type
    // value 3.
    for (int i = 0; i < BoostInfo::BOOST_COUNT; ++i) {
        SCOPED_TRACE(i);
        engine::Sprite* button = screen->getBoostButton(i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTag(), i);
        EXPECT_EQ(screen->getBoostInfo(i)->getBoostType(), static_cast<BOOST_TYPE>(i + 1));
        ASSERT_EQ(button->getChildrenCount(), 1u);
        bool priced = false;
        // Text alone can't identify a price label, since buttons 0 and 4 both cost 5,000. The
        // label must also be centred on the button, within 0.01 units.
        for (engine::Node* child : screen->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (!label || label->getString() != prices[i]) continue;
            if (std::abs(label->getPositionX() - button->getPositionX()) > 0.01f) continue;
            // Blue, outlined to read on the frame.
            priced = label->getPositionY() < button->getBoundingBox().getMinY() &&
                     label->getTextColor() == engine::Color4B{0, 0, 255, 255} &&
                     label->getOutlineSize() > 0;
        }
        EXPECT_TRUE(priced);
        if (i > 0) {
            engine::Sprite* left = screen->getBoostButton(i - 1);
            // The distance between centres is one button width plus 5, so buttons of equal width
            // stand 5 units apart.
            EXPECT_NEAR(button->getPositionX() - left->getPositionX(),
                        button->getBoundingBox().size.width + 5, 0.01f);
        }
    }
    // Three empty gray slots in a row, the hit-test order slots, boosts, Menu, Setting, Play.
    for (int i = 0; i < ChooseBootsScene::SLOT_COUNT; ++i) {
        ASSERT_NE(screen->getSlot(i), nullptr);
        EXPECT_TRUE(sameColour(screen->getSlot(i)->getColor(), engine::Color3B::GRAY));
        EXPECT_EQ(screen->getSlot(i)->getPositionY(), screen->getSlot(0)->getPositionY());
        EXPECT_EQ(screen->getTouchNodes()[static_cast<std::size_t>(i)], screen->getSlot(i));
    }
    // A pitch of 1.4 slot widths leaves a gap of 0.4 widths between neighbours.
    EXPECT_NEAR(screen->getSlot(2)->getPositionX() - screen->getSlot(1)->getPositionX(),
                1.4f * screen->getSlot(1)->getBoundingBox().size.width, 0.01f);
    // Three slots, five boosts and three buttons make 11 nodes, which puts Menu at 8, Setting at 9
    // and Play at 10. Adding a boost shifts these indexes.
    ASSERT_EQ(screen->getTouchNodes().size(), 11u);
    EXPECT_EQ(screen->getTouchNodes()[8], screen->getMenuButton());
    EXPECT_EQ(screen->getTouchNodes()[10], screen->getPlayButton());

    bool tracked = false;
    // One matching call among the recorded ones is enough; an absent name compares unequal to the
    // text.
    for (const auto& call : stage.save->host->callsTo("updateTrackingScreenViewName"))
        tracked |= std::get<std::optional<std::string>>(call.args.at(0)) == "ChooseBootsScene";
    EXPECT_TRUE(tracked);
}

// The cube costs 10,000 and the star 9,500, so the screen shows 19,500 spent and 500 left of
// 20,000 while the stored balance stays whole until Play.
TEST(ChooseBoots, CubeAndStarLeave500AndPlayPaysForThem) {
    GameStage stage;
    ChooseBootsScene* screen = openScreen(stage, 20000);
    ASSERT_NE(screen, nullptr);
    choose(stage, screen, {PICK_HYPER_CUBE, PICK_STAR_GEM});
    EXPECT_EQ(slotsOf(screen),
              (std::vector<BOOST_TYPE>{BOOST_HYPER_CUBE, BOOST_STAR_GEM, BOOST_NONE}));
    EXPECT_EQ(screen->getCoinLabel()->getString(), "500");
    EXPECT_EQ(screen->getCostLabel()->getString(), "19,500");
    EXPECT_EQ(screen->getSelectedCost(), 19500);
    EXPECT_EQ(screen->getDescriptionLabel()->getString(),
              screen->getBoostInfo(PICK_STAR_GEM)->getBoostDescription());
    EXPECT_EQ(stage.countSound("select.mp3"), 2u);
    // Filled slots turn white and carry the boost's icon; the third stays gray and empty.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(sameColour(screen->getSlot(i)->getColor(), engine::Color3B::WHITE));
        EXPECT_EQ(screen->getSlot(i)->getChildrenCount(), 1u);
    }
    EXPECT_TRUE(sameColour(screen->getSlot(2)->getColor(), engine::Color3B::GRAY));
    EXPECT_EQ(screen->getSlot(2)->getChildrenCount(), 0u);
    EXPECT_EQ(CommonConstant::totalCoin, 20000) << "nothing is spent before Play";
    EXPECT_TRUE(stage.save->stored("totalCoin").empty());

    // The timer would take the selection above the coins.
    stage.tap(screen->getBoostButton(PICK_TIMER));
    // With the timer's 5,000 the selection would cost 24,500 against a balance of 20,000.
    EXPECT_EQ(boxText(screen), NOT_ENOUGH);
    answerBox(stage, screen, true);
    EXPECT_EQ(slotsOf(screen),
              (std::vector<BOOST_TYPE>{BOOST_HYPER_CUBE, BOOST_STAR_GEM, BOOST_NONE}));
    EXPECT_EQ(screen->getCoinLabel()->getString(), "500");

    // Counted here and compared as a difference, because answering the box above has already
    // played this sound.
    std::size_t clicks = stage.countSound("menuclick.mp3");
    stage.tap(screen->getPlayButton());
    EXPECT_EQ(stage.countSound("menuclick.mp3"), clicks + 1);
    EXPECT_EQ(CommonConstant::totalCoin, 500);
    // The store keeps a history of saves, not just the last value, so its size shows how many
    // times the total was written.
    ASSERT_EQ(stage.save->stored("totalCoin").size(), 1u) << "the total is saved once";
    EXPECT_EQ(stage.save->readLatest("totalCoin"), (std::vector<std::string>{"totalCoin", "500"}));
    ASSERT_NE(stage.waitFor<SpeedPlayScene>(), nullptr);
    EXPECT_EQ(boostersSent(stage),
              (std::vector<std::string>{"CXBooster_BOOST_HYPER_CUBE", "CXBooster_BOOST_STAR_GEM"}));
    // Checked again once the game scene is up: starting the game must not save the total a second
    // time.
    EXPECT_EQ(stage.save->stored("totalCoin").size(), 1u);
}

// Records what the screen shows after the accepted picks, taps the refused one and expects the
// same state again, both with the box open and after it is answered.
TEST(ChooseBoots, RefusedChoicesChangeNothing) {
    // The cases separate the reasons for a refusal. The first three boosts cost 22,500 of 100,000,
    // so the fourth fails for want of a slot, not of coins. A balance of 7,499 is one coin short
    // of the flame gem. In the last case the slots are full and the boost is already chosen: no
    // box is expected, so being chosen takes precedence over being full.
    struct Case {
        const char* name;
        int coins;
        std::vector<int> picks;  // the last one is refused
        std::vector<BOOST_TYPE> slots;
        const char* message;  // "" no box
    } cases[] = {
        {"a fourth boost",
         100000,
         {PICK_RESET_MAP, PICK_FLAME_GEM, PICK_HYPER_CUBE, PICK_STAR_GEM},
         {BOOST_RESET_MAP, BOOST_FLAME_GEM, BOOST_HYPER_CUBE},
         OVER_THREE},
        {"too dear",
         20000,
         {PICK_HYPER_CUBE, PICK_STAR_GEM, PICK_TIMER},
         {BOOST_HYPER_CUBE, BOOST_STAR_GEM, BOOST_NONE},
         NOT_ENOUGH},
        {"too dear alone",
         7499,
         {PICK_FLAME_GEM},
         {BOOST_NONE, BOOST_NONE, BOOST_NONE},
         NOT_ENOUGH},
        {"a boost already chosen",
         20000,
         {PICK_HYPER_CUBE, PICK_HYPER_CUBE},
         {BOOST_HYPER_CUBE, BOOST_NONE, BOOST_NONE},
         ""},
        {"chosen and full",
         100000,
         {PICK_RESET_MAP, PICK_FLAME_GEM, PICK_TIMER, PICK_FLAME_GEM},
         {BOOST_RESET_MAP, BOOST_FLAME_GEM, BOOST_TIMER},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case, so the sound counts start from zero.
        GameStage stage;
        ChooseBootsScene* screen = openScreen(stage, c.coins);
        ASSERT_NE(screen, nullptr);
        // Every pick but the last. A case needs at least one pick, or the end of this range would
        // lie before its start.
        std::vector<int> accepted(c.picks.begin(), c.picks.end() - 1);
        choose(stage, screen, accepted);
        int cost = screen->getSelectedCost();
        std::string coinsShown = screen->getCoinLabel()->getString();
        // An icon is a child of its slot, so the child counts show whether a refused boost left a
        // picture behind.
        std::vector<std::size_t> icons;
        for (int i = 0; i < 3; ++i) icons.push_back(screen->getSlot(i)->getChildrenCount());

        stage.tap(screen->getBoostButton(c.picks.back()));
        // The description and the click, and nothing more unless a box explains.
        EXPECT_EQ(screen->getDescriptionLabel()->getString(),
                  screen->getBoostInfo(c.picks.back())->getBoostDescription());
        // The refused tap clicks like the accepted ones: three picks with the last refused still
        // make three sounds.
        EXPECT_EQ(stage.countSound("select.mp3"), c.picks.size());
        EXPECT_EQ(boxText(screen), c.message);
        EXPECT_EQ(slotsOf(screen), c.slots);
        EXPECT_EQ(screen->getSelectedCost(), cost);
        EXPECT_EQ(screen->getCoinLabel()->getString(), coinsShown);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(screen->getSlot(i)->getChildrenCount(), icons[static_cast<std::size_t>(i)]);
        EXPECT_EQ(CommonConstant::totalCoin, c.coins);
        // An empty message means there is no box to answer.
        if (*c.message) answerBox(stage, screen, true);
        EXPECT_EQ(stage.running<ChooseBootsScene>(), screen);
        EXPECT_EQ(slotsOf(screen), c.slots);
    }
}

// Slots don't close up when a boost is given back: the others keep their places, and the next
// choice takes the leftmost hole.
TEST(ChooseBoots, AGivenBackBoostLeavesAHoleTheNextChoiceFills) {
    GameStage stage;
    ChooseBootsScene* screen = openScreen(stage, 20000);
    ASSERT_NE(screen, nullptr);
    choose(stage, screen, {PICK_RESET_MAP, PICK_FLAME_GEM});
    // 20,000 less 5,000 for the map reset and 7,500 for the flame gem.
    ASSERT_EQ(screen->getCoinLabel()->getString(), "7,500");

    stage.tap(screen->getSlot(0));
    EXPECT_EQ(slotsOf(screen), (std::vector<BOOST_TYPE>{BOOST_NONE, BOOST_FLAME_GEM, BOOST_NONE}));
    // Giving back the 5,000 boost lowers the cost from 12,500 to 7,500 and raises the coins shown
    // by the same amount.
    EXPECT_EQ(screen->getCostLabel()->getString(), "7,500");
    EXPECT_EQ(screen->getCoinLabel()->getString(), "12,500");
    EXPECT_TRUE(sameColour(screen->getSlot(0)->getColor(), engine::Color3B::GRAY));
    EXPECT_EQ(screen->getSlot(0)->getChildrenCount(), 0u);
    EXPECT_EQ(screen->getSlot(1)->getChildrenCount(), 1u);
    // Two choices and one give-back, one sound for each.
    EXPECT_EQ(stage.countSound("select.mp3"), 3u);

    // An empty slot does nothing.
    stage.tap(screen->getSlot(2));
    stage.tap(screen->getSlot(0));
    EXPECT_EQ(stage.countSound("select.mp3"), 3u);
    EXPECT_EQ(screen->getSelectedCost(), 7500);

    stage.tap(screen->getBoostButton(PICK_TIMER));
    // The timer goes into slot 0, ahead of the flame gem chosen earlier, and not into slot 2,
    // which is free as well.
    EXPECT_EQ(slotsOf(screen), (std::vector<BOOST_TYPE>{BOOST_TIMER, BOOST_FLAME_GEM, BOOST_NONE}));
    EXPECT_EQ(screen->getCoinLabel()->getString(), "7,500");
    EXPECT_TRUE(sameColour(screen->getSlot(0)->getColor(), engine::Color3B::WHITE));

    // The game gets the slots in their order, the hole included.
    stage.tap(screen->getPlayButton());
    ASSERT_NE(stage.waitFor<SpeedPlayScene>(), nullptr);
    EXPECT_EQ(CommonConstant::totalCoin, 7500);
    // The timer was chosen last but is reported first, because the report follows the slots. The
    // empty third slot adds no name.
    EXPECT_EQ(boostersSent(stage),
              (std::vector<std::string>{"CXBooster_BOOST_TIMER", "CXBooster_BOOST_FLAME_GEM"}));
}

// A cost of zero is covered by a balance of zero, and nothing is written to the store when nothing
// is spent.
TEST(ChooseBoots, PlayWithNoBoostIsFree) {
    struct Case {
        const char* name;
        int coins;
        bool chosenAndGivenBack;
    } cases[] = {
        {"no coins", 0, false},
        {"a boost chosen and given back", 20000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStage stage;
        ChooseBootsScene* screen = openScreen(stage, c.coins);
        ASSERT_NE(screen, nullptr);
        // The give-back must bring the cost to exactly 0; the balance check after Play would show
        // a charge left over from the cube.
        if (c.chosenAndGivenBack) {
            stage.tap(screen->getBoostButton(PICK_HYPER_CUBE));
            stage.tap(screen->getSlot(0));
            ASSERT_EQ(screen->getSelectedCost(), 0);
        }
        stage.tap(screen->getPlayButton());
        EXPECT_EQ(childOf<CXMessageBoxLayer>(screen), nullptr);
        ASSERT_NE(stage.waitFor<SpeedPlayScene>(), nullptr);
        EXPECT_EQ(CommonConstant::totalCoin, c.coins);
        EXPECT_TRUE(stage.save->stored("totalCoin").empty());
        EXPECT_TRUE(boostersSent(stage).empty()) << "three empty slots";
    }
}

// Play checks the selection against the balance of that moment, not against the coins counted when
// the boosts were chosen.
TEST(ChooseBoots, PlayWithoutTheCoinsOffersTheShop) {
    struct Case {
        const char* name;
        std::vector<int> picks;
        int coinsAtPlay;  // the balance changed while the screen was up
        const char* cost;
        bool yes;
    } cases[] = {
        {"selection above the balance, no",
         {PICK_HYPER_CUBE, PICK_STAR_GEM},
         10000,
         "19,500",
         false},
        {"selection above the balance, yes",
         {PICK_HYPER_CUBE, PICK_STAR_GEM},
         10000,
         "19,500",
         true},
        {"balance below zero", {}, -20, "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStage stage;
        ChooseBootsScene* screen = openScreen(stage, 20000);
        ASSERT_NE(screen, nullptr);
        choose(stage, screen, c.picks);
        // Changed after the picks, since the screen would have refused them at this balance:
        // 19,500 fits in 20,000 but not in 10,000. In the last case even an empty selection is
        // refused, because its cost of 0 is above -20.
        CommonConstant::totalCoin = c.coinsAtPlay;
        stage.tap(screen->getPlayButton());
        EXPECT_EQ(boxText(screen), std::string("You must have ") + c.cost +
                                       " coins to play. Do you want to add more coins?");
        // Taken after Play was tapped, so the difference below covers the answer alone.
        std::size_t clicks = stage.countSound("menuclick.mp3");
        answerBox(stage, screen, c.yes);
        EXPECT_EQ(stage.countSound("menuclick.mp3"), clicks + 1);
        EXPECT_EQ(CommonConstant::totalCoin, c.coinsAtPlay);
        EXPECT_TRUE(stage.save->stored("totalCoin").empty());
        if (c.yes) {
            EXPECT_NE(stage.waitFor<ShoppingScene>(), nullptr);
        } else {
            // A second of game time gives a wrong scene change the chance to happen before the
            // screen is checked.
            stage.driver.advance(1);
            EXPECT_EQ(stage.running<ChooseBootsScene>(), screen);
        }
        EXPECT_TRUE(boostersSent(stage).empty());
    }
}

TEST(ChooseBoots, MenuAndSettingLeaveWithoutSpending) {
    struct Case {
        const char* name;
        // A pointer to the getter, not to a button, because the screen is made anew inside the
        // loop.
        engine::Sprite* (ChooseBootsScene::*button)() const;
        // Also selects the expected destination below: 0 means the main menu, 1 the options.
        std::size_t clicks;
    } cases[] = {
        {"Menu", &ChooseBootsScene::getMenuButton, 0},
        {"Setting", &ChooseBootsScene::getSettingButton, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStage stage;
        ChooseBootsScene* screen = openScreen(stage, 20000);
        ASSERT_NE(screen, nullptr);
        // A boost is selected first, so leaving is tested with 10,000 coins pending; they must
        // stay unspent.
        choose(stage, screen, {PICK_HYPER_CUBE});
        stage.tap((screen->*c.button)());
        EXPECT_EQ(stage.countSound("menuclick.mp3"), c.clicks);
        if (c.clicks == 0) {
            EXPECT_NE(stage.waitFor<MainMenuScene>(), nullptr);
        } else {
            OptionScene* options = stage.waitFor<OptionScene>();
            ASSERT_NE(options, nullptr);
            // The options screen opened from here carries the main menu flag, although the player
            // came from the boost screen.
            EXPECT_TRUE(options->isFromMainMenu());
        }
        EXPECT_EQ(CommonConstant::totalCoin, 20000);
        EXPECT_TRUE(stage.save->stored("totalCoin").empty());
    }
}

// Press, move and release are sent separately here, because a whole tap would hide the state
// between them.
TEST(ChooseBoots, APressTintsButtonsButNotSlots) {
    GameStage stage;
    ChooseBootsScene* screen = openScreen(stage, 20000);
    ASSERT_NE(screen, nullptr);
    engine::Sprite* cube = screen->getBoostButton(PICK_HYPER_CUBE);
    engine::Vec2 onCube = GameStage::centreOf(cube);

    // Pressed: gray with its icon; moved off: white, forgotten, and the release chooses nothing.
    stage.driver.press(onCube);
    EXPECT_EQ(screen->getPressedNode(), cube);
    EXPECT_TRUE(sameColour(cube->getColor(), engine::Color3B::GRAY));
    // The tint has to reach the icon as well, which is a child node with a colour of its own.
    EXPECT_TRUE(sameColour(cube->getChildren().at(0)->getColor(), engine::Color3B::GRAY));
    stage.driver.move(GameStage::centreOf(screen->getPlayButton()));
    EXPECT_EQ(screen->getPressedNode(), nullptr);
    EXPECT_TRUE(sameColour(cube->getColor(), engine::Color3B::WHITE));
    // The finger comes up over Play, yet Play doesn't start: a node has to be pressed first for a
    // release on it to count.
    stage.driver.release(GameStage::centreOf(screen->getPlayButton()));
    EXPECT_EQ(screen->getSelectedCost(), 0);
    EXPECT_EQ(stage.running<ChooseBootsScene>(), screen);

    // A filled slot keeps its white while pressed; an empty one its gray after a release.
    stage.tap(cube);
    EXPECT_TRUE(sameColour(cube->getColor(), engine::Color3B::WHITE));
    stage.driver.press(GameStage::centreOf(screen->getSlot(0)));
    EXPECT_EQ(screen->getPressedNode(), screen->getSlot(0));
    EXPECT_TRUE(sameColour(screen->getSlot(0)->getColor(), engine::Color3B::WHITE));
    stage.driver.release(GameStage::centreOf(screen->getSlot(0)));
    // Releasing on the filled slot gave the cube back, so it is gray because it is empty, not
    // because it is pressed.
    EXPECT_TRUE(sameColour(screen->getSlot(0)->getColor(), engine::Color3B::GRAY));
    EXPECT_EQ(screen->getPressedNode(), nullptr);

    // Touches between the nodes are claimed and do nothing.
    stage.driver.tap({2, 300});
    EXPECT_EQ(screen->getPressedNode(), nullptr);
    EXPECT_EQ(screen->getSelectedCost(), 0);
}

// The lookups are redirected after the stage has loaded its assets, so both file paths and sprite
// frames have to be cleared before the scene is made.
TEST(ChooseBoots, WithoutItsPicturesTheScreenStillOpens) {
    GameStage stage;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots({stage.folder.path()});
    files->setSearchPaths({});
    // Paths found earlier are remembered; without the purge the pictures could still be found
    // under the old roots.
    files->purgeCachedEntries();
    // Frames already in this cache would be served without touching a file.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // Drops what was logged during setup, so the counts below belong to this screen.
    stage.driver.clearLog();
    CommonConstant::totalCoin = 20000;
    engine::Scene* scene = ChooseBootsScene::createScene();
    ASSERT_NE(scene, nullptr);
    stage.driver.run(scene);
    stage.driver.advance(1);
    // Each missing picture is reported once, although several slots and buttons are on the screen.
    EXPECT_EQ(stage.driver.countLogLines("O_BOOTS_LON.png"), 1u);
    EXPECT_EQ(stage.driver.countLogLines("O_BOOTS_NHO.png"), 1u);
    stage.driver.tap({160, 284});
    // The tap in the middle of the 320 x 568 screen must neither crash nor select a boost.
    EXPECT_EQ(stage.running<ChooseBootsScene>()->getSelectedCost(), 0);
}

// Checks the drawn frame by how many different colours a slot shows, which doesn't depend on the
// exact look of the icons.
TEST(ChooseBootsDrawing, TwoBoostsChosen) {
    GameStage stage(nullptr, true);
    ASSERT_TRUE(stage.drawing) << "the headless GL context is needed";
    ChooseBootsScene* screen = openScreen(stage, 20000);
    ASSERT_NE(screen, nullptr);
    choose(stage, screen, {PICK_HYPER_CUBE, PICK_STAR_GEM});
    engine::PixelBuffer pixels = stage.driver.drawFrame();
    engine::Image* shot = engine::Image::createWithPixels(pixels, true);
    EXPECT_TRUE(shot->saveToFile(std::string(CLASSIC_BUILD_DIR) + "/screenshot_choose_boosts.png"));

    // The filled slots hold their icons; the empty one is a plain gray frame.
    auto coloursIn = [&](const engine::Node* node) {
        // Samples every second unit, 4 units in from the edges to keep the border out. Design
        // units become pixels at twice the scale with y turned over, as image rows count from the
        // top.
        engine::Rect box = node->getBoundingBox();
        std::set<std::uint32_t> colours;
        for (float y = box.getMinY() + 4; y < box.getMaxY() - 4; y += 2)
            for (float x = box.getMinX() + 4; x < box.getMaxX() - 4; x += 2) {
                engine::Color4B c =
                    pixels.at(static_cast<int>(x * 2), static_cast<int>((568 - y) * 2));
                // Each channel keeps its upper 5 bits, so small differences in shade merge: 200
                // and 207 both become 25, while 208 becomes 26. The three parts are packed into
                // one number, white giving 32767, for the set to count.
                colours.insert(
                    static_cast<std::uint32_t>(c.r >> 3 << 10 | c.g >> 3 << 5 | c.b >> 3));
            }
        return colours.size();
    };
    std::size_t filled = coloursIn(screen->getSlot(0));
    std::size_t empty = coloursIn(screen->getSlot(2));
    EXPECT_GT(filled, 2 * empty);
    // The ratio alone would accept 3 colours against 1, so a filled slot must also show more than
    // 20.
    EXPECT_GT(filled, 20u);
}
