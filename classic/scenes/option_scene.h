#pragma once
// The classic options screen: the sound-effect and background-brightness sliders, the
// auto-hint switch, a preview board dimmed by the brightness, and the More, Done and Help
// buttons. Done stores the settings and goes back to where the screen was opened from.
#include <memory>

#include "classic/scenes/cx_game_base_layer.h"
#include "engine/base/geometry.h"

namespace engine {
class MenuItemToggle;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

class ButtonPress;

namespace Corundex {

class OptionScene : public CXGameBaseLayer {
public:
    enum class Slider { NONE, SOUND, MUSIC, BRIGHTNESS };

    static constexpr int HEADER_TAG = 21;
    static constexpr int SOUND_LABEL_TAG = 1;
    static constexpr int SOUND_BAR_TAG = 3;
    static constexpr int SOUND_KNOB_TAG = 4;
    static constexpr int PREVIEW_TAG = 13;
    static constexpr int PREVIEW_ROWS = 4;
    static constexpr int PREVIEW_COLUMNS = 8;
    static constexpr float SCENE_FADE_SECONDS = 0.5f;

    // User-default keys of the stored settings.
    static constexpr const char* KEY_SOUND_VALUE = "SoundValue";
    static constexpr const char* KEY_MUSIC_VALUE = "MusicValue";
    static constexpr const char* KEY_BRIGHTNESS_VALUE = "BrightnessValue";

    // A scene holding the options; null when a picture is missing (logged). From the main
    // menu Done replaces the scene with the menu; otherwise the options were pushed and pop.
    static engine::Scene* createScene(bool fromMainMenu);
    using CXGameBaseLayer::init;
    bool init(bool fromMainMenu);
    ~OptionScene() override;

    void buttonAutoHintClicked();
    void buttonMoreClicked();
    void buttonDoneClicked();
    void buttonHelpClicked();

    // Moves the grabbed slider (grabbing one first) to a point in the layer's space.
    void updateProgresses(engine::Vec2 point);
    // The point lies within 1.5 knob widths of the knob on both axes.
    bool isTouchForControlNode(engine::Vec2 point, engine::Node* knob) const;

    bool isFromMainMenu() const { return _fromMainMenu; }
    Slider getGrabbedSlider() const { return _grabbed; }
    engine::Sprite* getSoundFrame() const { return _soundFrame; }
    engine::ProgressTimer* getSoundBar() const { return _soundBar; }
    engine::Sprite* getSoundKnob() const { return _soundKnob; }
    engine::Sprite* getBrightnessFrame() const { return _brightnessFrame; }
    engine::ProgressTimer* getBrightnessBar() const { return _brightnessBar; }
    engine::Sprite* getBrightnessKnob() const { return _brightnessKnob; }
    engine::MenuItemToggle* getAutoHintToggle() const { return _autoHintToggle; }
    engine::Sprite* getPreview() const { return _preview; }
    engine::Sprite* getMoreButton() const { return _moreButton; }
    engine::Sprite* getDoneButton() const { return _doneButton; }
    engine::Sprite* getHelpButton() const { return _helpButton; }
    // The sliders' band in the layer's space: its left end and its width.
    float getSliderLeft() const { return _sliderLeft; }
    float getSliderWidth() const { return _sliderWidth; }

private:
    // `top`: how far below the top of the screen the rows' fractions of the height count from.
    bool buildSliders(float w, float h, float top);
    bool buildAutoHint(float w, float h, float top);
    bool buildPreview(float w, float h, float top);
    bool buildButtons(float w);
    void onButtonReleased(engine::Node* button);
    // The slider's new value (0..100) at x, its knob and bar moved to it.
    float moveSlider(engine::ProgressTimer* bar, engine::Sprite* knob, float x);

    bool _fromMainMenu = false;
    // Children.
    engine::Sprite* _soundFrame = nullptr;
    engine::ProgressTimer* _soundBar = nullptr;
    engine::Sprite* _soundKnob = nullptr;
    engine::Sprite* _brightnessFrame = nullptr;
    engine::ProgressTimer* _brightnessBar = nullptr;
    engine::Sprite* _brightnessKnob = nullptr;
    engine::MenuItemToggle* _autoHintToggle = nullptr;
    engine::Sprite* _preview = nullptr;
    engine::Sprite* _moreButton = nullptr;
    engine::Sprite* _doneButton = nullptr;
    engine::Sprite* _helpButton = nullptr;
    std::unique_ptr<ButtonPress> _press;
    Slider _grabbed = Slider::NONE;
    float _sliderLeft = 0;
    float _sliderWidth = 0;
};

}  // namespace Corundex
