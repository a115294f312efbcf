#pragma once
// The coin shop: the coin balance, one row per package the platform store offers (its picture
// and its price, either of which buys it) and OK back to the main menu. The store is asked for
// its packages once per process; once it has answered, later visits build the rows at once.
#include <string>
#include <vector>

#include "classic/scenes/cx_game_base_layer.h"
#include "engine/ui/widget.h"

namespace engine {
class Label;
class Ref;
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

namespace Corundex {

class ShoppingScene : public CXGameBaseLayer {
public:
    static constexpr float SCENE_FADE_SECONDS = 0.5f;
    static constexpr int PANEL_CONTENT_Z = 1;

    // Set once the platform store has answered a package query; false at process start.
    static bool isSuccessGetInAppInfo;

    // Null when the panel or the OK button picture is missing (logged).
    static engine::Scene* createScene();
    static ShoppingScene* create();
    bool init() override;

    // One row per package the store offers, in list order, replacing rows built before.
    void createInAppGUI();
    // Either button of a package row: buys the package named by the button.
    void touchInAppButtonEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    // The OK button: back to the main menu.
    void touchButtonEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onSuccessGetInAppInfo(const char* text) override;
    void onSuccessBuyInApp(const char* text) override;
    void onCoinBalanceRead() override;

    engine::Label* getCoinLabel() const { return _coinLabel; }
    engine::Sprite* getPanel() const { return _panel; }
    engine::ui::Button* getOkButton() const { return _okButton; }
    // The rows' buttons in the order built: each package's picture button, then its price.
    const std::vector<engine::ui::Button*>& getInAppButtons() const { return _inAppButtons; }

private:
    void buildCoinPlate(float pw, float ph);
    bool buildOkButton(float pw, float ph);
    engine::ui::Button* addInAppButton(const std::string& picture, const std::string& name, float x,
                                       float y);

    // Children.
    engine::Label* _coinLabel = nullptr;
    engine::Sprite* _panel = nullptr;
    engine::ui::Button* _okButton = nullptr;
    std::vector<engine::ui::Button*> _inAppButtons;
    bool _leaving = false;
};

}  // namespace Corundex
