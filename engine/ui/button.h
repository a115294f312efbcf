#pragma once
// A push button: a normal, a pressed and a disabled picture (files or sprite frames) and an
// optional title label centred on it. The normal picture sets the content size; the pressed
// picture shows while a claimed touch is over the button, the disabled one (or the normal
// picture tinted grey) while it is disabled. Touch is on from creation.
#include <string>

#include "engine/ui/widget.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace engine::ui {

class Button : public Widget {
public:
    // Empty names leave a picture out. Null when the normal picture cannot be loaded; a
    // missing pressed or disabled picture is left out. Each missing picture logs one line.
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normalImage, const std::string& pressedImage,
              const std::string& disabledImage, TextureResType type);

    // False (and the current picture kept) when the picture cannot be loaded; an empty name
    // removes the picture.
    bool loadTextures(const std::string& normalImage, const std::string& pressedImage,
                      const std::string& disabledImage,
                      TextureResType type = TextureResType::LOCAL);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // Null when the picture is not loaded.
    Sprite* getNormalSprite() const { return _normal; }
    Sprite* getPressedSprite() const { return _pressed; }
    Sprite* getDisabledSprite() const { return _disabled; }

    // While pressed, the pictures and the title zoom to 1 + zoom scale over 0.05 s (and back
    // when released); off by default.
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    // The title is a label at the centre, made on first use in the system font "Arial" at 14.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    // A name ending in ".ttf" is a font file, anything else a system font name.
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return _titleColor; }
    // Null until a title is set.
    Label* getTitleLabel() const { return _title; }

    void setContentSize(const Size& size) override;

    static constexpr int ZOOM_ACTION_TAG = 0x5a00;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    enum class Slot { Normal, Pressed, Disabled };

    bool loadPicture(Slot slot, const std::string& name, TextureResType type);
    Sprite*& slotSprite(Slot slot);
    Label* titleLabel();
    void applyTitleFont();
    void centreRenderers();
    void zoom(Node* node, float scale);
    void applyCurrentLook();

    Sprite* _normal = nullptr;  // children, not retained
    Sprite* _pressed = nullptr;
    Sprite* _disabled = nullptr;
    Label* _title = nullptr;
    std::string _titleFontName = "Arial";
    float _titleFontSize = 14;
    Color3B _titleColor = Color3B::WHITE;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
};

}  // namespace engine::ui
