#pragma once
// The boost selection before a Speed game: up to three of the five boosts bought with coins,
// shown in three slots; tapping a filled slot gives its boost back. Coins are taken only when
// Play starts the game.
#include <array>
#include <memory>
#include <vector>

#include "classic/board/boost_info.h"
#include "classic/board/diamond_types.h"
#include "frame/ui/button_press.h"
#include "classic/scenes/cx_game_base_layer.h"
#include "engine/base/geometry.h"

namespace engine {
class Label;
class Node;
class Scene;
class Sprite;
}  // namespace engine

namespace Corundex {

class ChooseBootsScene : public CXGameBaseLayer {
public:
    static constexpr int SLOT_COUNT = 3;
    static constexpr int MESSAGE_Z_ORDER = 10;
    static constexpr float SCENE_FADE_SECONDS = 0.5f;

    static engine::Scene* createScene();
    static ChooseBootsScene* create();
    bool init() override;
    ~ChooseBootsScene() override;
    void onEnterTransitionDidFinish() override;
    void onCoinBalanceRead() override { updateCoinValues(); }

    // A boost button (tag: catalogue index) chooses its boost into the first empty slot.
    void buttonAddBoostClicked(engine::Node* button);
    // A filled slot gives its boost back; the slot stays empty until the next choice.
    void buttonRemoveBoostClicked(engine::Node* slot);
    void buttonPlayClicked(engine::Sprite* button);
    void buttonBackToMenuClicked(engine::Sprite* button);
    void buttonSettingClicked(engine::Sprite* button);
    void agreeAddMoreCoin();
    void notAgreeAddMoreCoin();
    // The answer of the information boxes.
    void buttonCloseMessageDialog();
    // The cost label and the coins left after the selection.
    void updateCoinValues();

    BOOST_TYPE getSelectedBoost(int slot) const { return _listSelectedBoost.at(slot); }
    int getSelectedCost() const { return _selectedCost; }
    const BoostInfo* getBoostInfo(int index) const { return _listBoostInfo.at(index); }
    engine::Sprite* getSlot(int slot) const { return _slots.at(slot); }
    engine::Sprite* getBoostButton(int index) const { return _boostButtons.at(index); }
    engine::Sprite* getMenuButton() const { return _menuButton; }
    engine::Sprite* getSettingButton() const { return _settingButton; }
    engine::Sprite* getPlayButton() const { return _playButton; }
    engine::Label* getCoinLabel() const { return _coinLabel; }
    engine::Label* getCostLabel() const { return _costLabel; }
    engine::Label* getDescriptionLabel() const { return _descriptionLabel; }
    // The node under the current touch, or null.
    engine::Node* getPressedNode() const { return _buttons->getPressed(); }
    // Slots, boost buttons, Menu, Setting, Play: the hit-test order.
    const std::vector<engine::Node*>& getTouchNodes() const { return _touchNodes; }

private:
    void buildScreen();
    void installTouches();
    bool isSlot(const engine::Node* node) const;
    // Tints the pressed node white (slots keep their own tint) and forgets it.
    void onReleased(engine::Node* node);
    void showInformation(const char* key, const char* fallback);

    std::array<BoostInfo*, BoostInfo::BOOST_COUNT> _listBoostInfo{};  // owned
    std::array<BOOST_TYPE, SLOT_COUNT> _listSelectedBoost{BOOST_NONE, BOOST_NONE, BOOST_NONE};
    int _selectedCost = 0;
    engine::Size _slotSize;
    // Children.
    std::array<engine::Sprite*, SLOT_COUNT> _slots{};
    std::array<engine::Sprite*, BoostInfo::BOOST_COUNT> _boostButtons{};
    engine::Sprite* _menuButton = nullptr;
    engine::Sprite* _settingButton = nullptr;
    engine::Sprite* _playButton = nullptr;
    engine::Label* _coinLabel = nullptr;
    engine::Label* _costLabel = nullptr;
    engine::Label* _descriptionLabel = nullptr;
    std::vector<engine::Node*> _touchNodes;
    std::unique_ptr<ButtonPress> _buttons;
};

}  // namespace Corundex
